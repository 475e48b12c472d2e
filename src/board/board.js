// The script of every board page, inline in each (zeb builds it in; lines
// that hold only a comment and the indentation are left out of the pages).
//
// body[data-page] tells the page: index, ranking, racers or overlay.
// Live updates: served over http(s), the page asks version.txt at most once a
// second while it is shown and, when the board's version changed, fetches
// itself and puts its new main#live in place, the focus, the scroll position
// and the filters kept. Opened from disk, where a page may not read files, it
// loads version.js instead (a script may be loaded) and reloads itself only
// when the version changed, keeping the same across the reload.
// Names reach the page as text only: the script sets textContent and
// attributes, never markup, and reads the address's values against known words.
(function () {
  'use strict';
  var b = document.body, page = b.dataset.page, svgNS = 'http://www.w3.org/2000/svg';
  var key = 'zeb:' + location.pathname;
  function $(id) { return document.getElementById(id); }
  function all(sel, root) { return Array.prototype.slice.call((root || document).querySelectorAll(sel)); }
  function el(tag, text, cls) {
    var e = document.createElement(tag);
    if (text !== undefined) e.textContent = text;
    if (cls) e.className = cls;
    return e;
  }
  function svg(tag, attrs) {
    var e = document.createElementNS(svgNS, tag);
    for (var k in attrs) e.setAttribute(k, attrs[k]);
    return e;
  }
  // A time as the pages write sectors and gaps: SS.mmm, or M:SS.mmm.
  function time(ms) {
    var s = Math.floor(ms / 1000), m = Math.floor(s / 60), r = ('00' + ms % 1000).slice(-3);
    return m ? m + ':' + ('0' + s % 60).slice(-2) + '.' + r : s + '.' + r;
  }
  function signed(ms) { return (ms < 0 ? '-' : '+') + time(Math.abs(ms)); }
  // Letter case and accents do not count: "zoe" finds "Zoë".
  function fold(s) { return s.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase(); }

  // The address's settings: f (filters), c (the rows compared), n (the
  // overlay's places), as in #f=wheel,clean&c=616c706861.
  function settings() {
    var s = { f: [], c: [], n: 10 };
    location.hash.slice(1).split('&').forEach(function (part) {
      var i = part.indexOf('='), name = part.slice(0, i), value = part.slice(i + 1);
      try { value = decodeURIComponent(value); } catch (e) { return; }
      var words = value.split(',');
      if (name === 'f') s.f = words.filter(function (w) { return /^(wheel|mouse|keyboard|clean)$/.test(w); });
      if (name === 'c') s.c = words.filter(function (w) { return /^([0-9a-f]{2}){1,32}$/.test(w); }).slice(0, 2);
      if (name === 'n' && /^[0-9]{1,3}$/.test(value)) s.n = Math.max(1, Math.min(150, +value));
    });
    return s;
  }
  function keep(s) {
    var parts = [];
    if (s.f.length) parts.push('f=' + s.f.join(','));
    if (s.c.length) parts.push('c=' + s.c.join(','));
    if (page === 'overlay' && s.n !== 10) parts.push('n=' + s.n);
    history.replaceState(null, '', parts.length ? '#' + parts.join('&') : location.pathname + location.search);
  }

  // A cell's text, written only when it differs: a long ranking shown as
  // written costs no layout.
  function put(e, text) { if (e && e.textContent !== text) e.textContent = text; }

  // A lap time as the console writes it: MM:SS.mmm.
  function lapTime(ms) {
    var m = Math.floor(ms / 60000);
    return (m < 10 ? '0' : '') + m + ':' + ('0' + Math.floor(ms / 1000) % 60).slice(-2) + '.' + ('00' + ms % 1000).slice(-3);
  }
  // A name's bytes as the game wrote them (Windows-1252) in hex, as the
  // rows' ids have them: the characters of the bytes 0x80-0x9F, in order.
  var high = '\u20ac\x81\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152\x8d\u017d\x8f' +
    '\x90\u2018\u2019\u201c\u201d\u2022\u2013\u2014\u02dc\u2122\u0161\u203a\u0153\x9d\u017e\u0178';
  function hexOf(text) {
    var out = '';
    for (var i = 0; i < text.length; ++i) {
      var c = text.charCodeAt(i), b = c < 0x80 || (c >= 0xa0 && c < 0x100) ? c : 0x80 + high.indexOf(text[i]);
      out += (b < 16 ? '0' : '') + b.toString(16);
    }
    return out;
  }
  // An overlay's rows, made from its data block (script#rows: per entry the
  // name, the lap time in ms, the controller, 1 for a clean lap, and the
  // time's text where it is not the lap time written out), once for each
  // copy of the page: again after a live update brought a new one.
  function overlayRows() {
    var data = $('rows'), body = document.querySelector('#ranking tbody');
    if (!data || !body || body.rows.length) return;
    var rows = document.createDocumentFragment();
    JSON.parse(data.textContent).forEach(function (e) {
      var tr = el('tr');
      tr.id = 'k-' + hexOf(e[0]);
      tr.dataset.ms = e[1];
      tr.dataset.ctl = e[2];
      if (e[3]) tr.dataset.clean = '1';
      tr.appendChild(el('td', undefined, 'n'));
      tr.appendChild(el('td', e[0], 'l'));
      tr.appendChild(el('td', e[4] || lapTime(e[1])));
      tr.appendChild(el('td', undefined, 'g'));
      rows.appendChild(tr);
    });
    body.appendChild(rows);
  }
  // A ranking page's compare boxes, one before each row's place, named by
  // the row's racer: made here, as only this script uses them.
  function compareBoxes() {
    var rows = all('#ranking tbody tr');
    if (!rows.length || rows[0].querySelector('input.cmp')) return;
    rows.forEach(function (r) {
      var box = el('input', undefined, 'cmp');
      box.type = 'checkbox';
      box.setAttribute('aria-label', 'Compare ' + name(r));
      r.cells[0].insertBefore(box, r.cells[0].firstChild);
    });
  }

  // A ranking's rows shown under the filters, renumbered among themselves.
  function filterRanking(s) {
    var control = s.f.filter(function (w) { return w !== 'clean'; })[0] || '';
    var clean = s.f.indexOf('clean') >= 0, shown = [], rows = all('#ranking tbody tr');
    rows.forEach(function (r) {
      var on = (!control || r.dataset.ctl === control) && (!clean || r.dataset.clean === '1');
      if (on && page === 'overlay' && shown.length >= s.n) on = false;
      if (r.hidden === on) r.hidden = !on;
      if (!on) return;
      var ms = +r.dataset.ms, first = shown.length ? +shown[0].dataset.ms : ms;
      var ahead = shown.length ? +shown[shown.length - 1].dataset.ms : ms;
      shown.push(r);
      put(r.querySelector('.n'), String(shown.length));
      put(r.querySelector('.g'), shown.length === 1 ? '-' : signed(ms - first));
      put(r.querySelector('.a'), shown.length === 1 ? '-' : signed(ms - ahead));
    });
    var count = $('f-count'), none = $('f-none');
    if (count) count.textContent = shown.length + ' of ' + rows.length + ' entries shown';
    if (none) none.hidden = shown.length > 0;
    return shown;
  }

  // The gap to the leader of each place shown, as bars.
  function drawGaps(shown) {
    var box = $('gaps');
    if (!box) return;
    var room = box.querySelector('.chart'), cap = box.querySelector('figcaption');
    room.textContent = '';
    if (!shown.length) { put(cap, 'Gap to the leader: no entry shown.'); return; }
    var lead = +shown[0].dataset.ms, most = +shown[shown.length - 1].dataset.ms - lead;
    var w = shown.length * 10, h = 100;
    var chart = svg('svg', { viewBox: '0 0 ' + w + ' ' + h, preserveAspectRatio: 'none', 'aria-hidden': 'true' });
    shown.forEach(function (r, i) {
      var gap = +r.dataset.ms - lead, bar = Math.max(1, gap / (most || 1) * (h - 2));
      var rect = svg('rect', { x: i * 10 + 1, y: h - bar, width: 8, height: bar, 'data-gap': gap });
      if (i === 0) rect.setAttribute('class', 'lead');
      var title = svg('title', {});
      title.textContent = (i + 1) + ' ' + name(r) + (i ? ' ' + signed(gap) : ' leader');
      rect.appendChild(title);
      chart.appendChild(rect);
    });
    // The axes: the seconds the bars span, and the places along the bottom.
    var axes = el('div', undefined, 'axes');
    axes.setAttribute('aria-hidden', 'true');
    axes.appendChild(el('span', '0 to ' + signed(most) + ' s'));
    axes.appendChild(el('span', 'place 1 to ' + shown.length, 'places'));
    // A short ranking's bars stay narrow: at most 1.5em a place.
    chart.style.maxWidth = axes.style.maxWidth = shown.length * 1.5 + 'em';
    room.appendChild(chart);
    room.appendChild(axes);
    // As the page writes it for all the entries.
    put(cap, 'Gap to the leader by place, 1 to ' + shown.length + ' from left to right; the tallest bar ' +
      signed(most) + ' s.');
  }


  function name(row) { return row.cells[1].textContent; }
  function sectors(text) { return text ? text.split(',').map(Number) : []; }
  // A signed bar: a gain to the left of the middle line, a loss to the right.
  function bar(ms, most) {
    var e = svg('svg', { viewBox: '-50 0 100 10', preserveAspectRatio: 'none', 'aria-hidden': 'true' });
    var w = Math.min(50, Math.abs(ms) / (most || 1) * 50);
    e.appendChild(svg('rect', { x: ms < 0 ? -w : 0, y: 1, width: w, height: 8, 'class': ms < 0 ? 'gain' : 'loss' }));
    e.appendChild(svg('line', { x1: 0, x2: 0, y1: 0, y2: 10 }));
    return e;
  }
  function diffCell(ms, most) {
    var td = el('td', undefined, 'd');
    if (ms === null) { td.textContent = '-'; return td; }
    td.appendChild(bar(ms, most));
    td.appendChild(document.createTextNode(' ' + signed(ms)));
    return td;
  }

  // The first row chosen against the second one, or the leader shown, and
  // against the ideal lap, sector by sector.
  function drawCompare(s, shown) {
    var box = $('compare');
    if (!box) return;
    all('#ranking input.cmp').forEach(function (c) {
      var on = s.c.indexOf(c.closest('tr').id.slice(2)) >= 0;
      if (c.checked !== on) c.checked = on;
    });
    var chosen = s.c.map(function (h) { return $('k-' + h); }).filter(function (r) { return r; });
    if (!chosen.length) {  // the page's own hint, put back after a comparison
      if (box.querySelector('table')) {
        box.textContent = '';
        box.appendChild(el('p', 'Choose a row (or two) to compare its lap, sector by sector.', 'muted'));
      }
      return;
    }
    box.textContent = '';
    // The leader chosen alone is compared with the next place shown.
    var a = chosen[0], other = chosen[1] || (shown[0] === a ? shown[1] : shown[0]) || a, ideal = $('ideal');
    var sa = sectors(a.dataset.s), so = sectors(other.dataset.s), si = sectors(ideal ? ideal.dataset.s : '');
    box.appendChild(el('h2', 'Compare'));
    box.appendChild(el('p', name(a) + ' against ' + name(other) + (other === chosen[1] ? '' : other === shown[0] ? ' (the leader)' : ' (the next place)') +
      ' and against the ideal lap: a time lost shows as +, a time gained as -.'));
    var table = el('table'), head = el('tr'), body = el('tbody');
    ['Sector', name(a), name(other), 'Difference', 'Ideal', 'To the ideal'].forEach(function (t, i) {
      var th = el('th', t);
      th.scope = 'col';
      head.appendChild(th);
    });
    var thead = el('thead');
    thead.appendChild(head);
    table.appendChild(thead);
    var rows = [], n = sa.length;
    for (var k = 0; k < n; ++k) {
      rows.push(['S' + (k + 1), sa[k], so.length === n ? so[k] : null, si.length === n ? si[k] : null]);
    }
    var sum = function (v) { return v.reduce(function (x, y) { return x + y; }, 0); };
    rows.push(['Lap', +a.dataset.ms, +other.dataset.ms, si.length === n && n ? sum(si) : null]);
    var most = 0;
    rows.forEach(function (r) {
      if (r[2] !== null) most = Math.max(most, Math.abs(r[1] - r[2]));
      if (r[3] !== null) most = Math.max(most, Math.abs(r[1] - r[3]));
    });
    rows.forEach(function (r) {
      var tr = el('tr');
      tr.appendChild(el('td', r[0]));
      tr.appendChild(el('td', time(r[1])));
      tr.appendChild(el('td', r[2] === null ? '-' : time(r[2])));
      tr.appendChild(diffCell(r[2] === null ? null : r[1] - r[2], most));
      tr.appendChild(el('td', r[3] === null ? '-' : time(r[3])));
      tr.appendChild(diffCell(r[3] === null ? null : r[1] - r[3], most));
      body.appendChild(tr);
    });
    table.appendChild(body);
    var wide = el('div', undefined, 'wide');
    wide.tabIndex = 0;  // a table that scrolls on its own can be scrolled from the keyboard
    wide.setAttribute('role', 'region');
    wide.setAttribute('aria-label', 'Comparison by sector');
    wide.appendChild(table);
    box.appendChild(wide);
  }

  // `later`: the chart and the panel in a task of their own, so that a long
  // ranking's first showing is not held up by them (their room is kept).
  function ranking(later) {
    var s = settings(), ctl = $('f-ctl'), clean = $('f-clean');
    if (ctl) ctl.value = s.f.filter(function (w) { return w !== 'clean'; })[0] || '';
    if (clean) clean.checked = s.f.indexOf('clean') >= 0;
    if (page === 'overlay') overlayRows();
    else compareBoxes();
    var shown = filterRanking(s);
    var draw = function () {
      drawGaps(shown);
      drawCompare(s, shown);
    };
    if (later) setTimeout(draw, 0);
    else draw();
  }
  function rankingInput(e) {
    var s = settings(), t = e.target;
    if (t.id === 'f-ctl' || t.id === 'f-clean') {
      s.f = [];
      if ($('f-ctl').value) s.f.push($('f-ctl').value);
      if ($('f-clean').checked) s.f.push('clean');
    } else if (t.classList.contains('cmp')) {
      var id = t.closest('tr').id.slice(2);
      s.c = s.c.filter(function (h) { return h !== id; });
      if (t.checked) s.c = s.c.concat([id]).slice(-2);
    } else {
      return;
    }
    keep(s);
    ranking();
  }

  // The index: the rankings whose words or racers hold what is typed, and
  // for a racer's name the racer's own place in each. The racers come from
  // names.js, asked for once the filter is used, so that a large board's
  // index stays small; it is asked for again when the board changed.
  var folded = new WeakMap();  // each row's text folded once
  var racersOf = {}, namesOf = null, namesAsked = null;
  window.zebNames = function (n) {
    if (namesAsked === null) return;
    racersOf = n;
    namesOf = namesAsked;
    namesAsked = null;
    folded = new WeakMap();
    index();
  };
  function askNames() {
    if (namesOf === v || namesAsked === v) return;
    namesAsked = v;
    var s = document.createElement('script');
    s.src = b.dataset.root + 'names.js?' + v;
    s.onload = function () { s.remove(); };
    s.onerror = function () { s.remove(); namesAsked = null; };
    document.head.appendChild(s);
  }
  // A row's lines: its ranking's words, then its racers, a control byte in a
  // name shown as its picture, as the pages show it.
  function linesOf(r) {
    return [r.dataset.f].concat((racersOf[r.id] || []).map(function (n) {
      return n.replace(/[\x00-\x1f\x7f]/g, function (c) {
        return String.fromCharCode(c === '\x7f' ? 0x2421 : 0x2400 + c.charCodeAt(0));
      });
    }));
  }
  function keysOf(r) {
    var k = folded.get(r);
    if (k === undefined) folded.set(r, k = linesOf(r).map(fold));
    return k;
  }
  function holds(keys, q) { return keys.some(function (k) { return k.indexOf(q) >= 0; }); }
  function index() {
    var f = $('filter');
    if (!f) return;
    var q = fold(f.value.trim()), shown = 0, rows = all('#live .rankings tr[data-f]');
    if (q) askNames();
    rows.forEach(function (r) {
      var keys = q ? keysOf(r) : [], on = !q || holds(keys, q), places = [];
      if (q && on) {
        var names = linesOf(r);
        for (var i = 1; i < keys.length; ++i) {
          if (keys[i].indexOf(q) >= 0) places.push(names[i] + ': ' + i + ' of ' + (keys.length - 1));
        }
      }
      put(r.querySelector('.m'), places.slice(0, 3).join(', ') + (places.length > 3 ? ', ...' : ''));
      if (r.hidden === on) r.hidden = !on;
      if (on) ++shown;
    });
    all('#latest tr[data-f]').forEach(function (r) { r.hidden = !!q && !holds(keysOf(r), q); });
    all('#live section').forEach(function (s) { s.hidden = !s.querySelector('tr[data-f]:not([hidden])'); });
    var none = $('f-none');
    put($('f-count'), q ? shown + ' of ' + rows.length + ' rankings match' :
      rows.length + (rows.length === 1 ? ' ranking' : ' rankings'));
    if (none) none.hidden = shown > 0 || !rows.length;
  }


  // A racer page names the racer its address shows.
  function racers() {
    var s = location.hash.length > 1 ? $(decodeURIComponent(location.hash.slice(1))) : null;
    var one = s && s.classList.contains('racer') ? s : null;
    if (!one) { var list = all('section.racer'); one = list.length === 1 ? list[0] : null; }
    if (one) document.title = one.querySelector('h2').textContent + ' - ' + b.dataset.title;
  }

  function render(later) {
    if (page === 'ranking' || page === 'overlay') ranking(later === true);
    else if (page === 'index') index();
    else if (page === 'racers') racers();
  }

  // What marks a row as changed: its lap time where it has one (a ranking's
  // rows, the latest laps: a new lap elsewhere moves their places, not
  // them), or its text.
  function marks() {
    var m = {};
    all('#live tr[id]').forEach(function (r) { m[r.id] = r.dataset.ms || r.textContent; });
    return m;
  }
  function mark(old) {
    all('#live tr[id]').forEach(function (r) {
      if (old[r.id] !== (r.dataset.ms || r.textContent)) r.classList.add('changed');
    });
    setTimeout(function () { all('#live tr.changed').forEach(function (r) { r.classList.remove('changed'); }); }, 5000);
  }
  // The element that has the focus, as its nearest id and its place among
  // what can take the focus there, to find it again in the new page.
  function focusPlace() {
    var a = document.activeElement;
    if (!a || a === b) return null;
    if (a.id) return { id: a.id, i: -1 };
    var home = a.parentElement.closest('[id]');
    if (!home) return null;
    return { id: home.id, i: all('a,input,select,button', home).indexOf(a) };
  }
  function refocus(p) {
    if (!p) return;
    var home = $(p.id), e = home && p.i >= 0 ? all('a,input,select,button', home)[p.i] : home;
    if (e && e !== document.activeElement) e.focus({ preventScroll: true });
  }

  document.addEventListener('focusin', function (e) {
    if (page === 'index' && e.target.id === 'filter') askNames();
  });
  document.addEventListener('input', function (e) {
    if (page === 'index' && e.target.id === 'filter') index();
    else if (page === 'ranking') rankingInput(e);
  });
  window.addEventListener('hashchange', render);

  var v = b.dataset.v, busy = false, last = 0;
  function fromDisk(t) {
    if (t === v) return;
    try {
      sessionStorage.setItem(key, JSON.stringify({ f: $('filter') ? $('filter').value : '', x: scrollX, y: scrollY,
        v: v, rows: marks(), focus: focusPlace() }));
    } catch (e) { /* the page reloads all the same */ }
    location.reload();
  }
  function overHttp(t) {
    if (t === v) return;
    return fetch(location.pathname, { cache: 'no-store' }).then(function (r) { return r.ok ? r.text() : null; })
      .then(function (h) {
        if (h === null) return;
        var d = new DOMParser().parseFromString(h, 'text/html'), n = d.getElementById('live');
        if (!n) return;
        var old = marks(), x = scrollX, y = scrollY, focus = focusPlace();
        $('live').replaceWith(document.adoptNode(n));
        v = b.dataset.v = d.body.dataset.v;
        render();
        refocus(focus);
        window.scrollTo(x, y);
        mark(old);
      });
  }
  function poll() {
    if (busy || document.hidden || Date.now() - last < 1000) return;
    busy = true;
    last = Date.now();
    var done = function () { busy = false; };
    if (location.protocol === 'file:') {
      var s = document.createElement('script');
      s.src = b.dataset.root + 'version.js?' + last;
      s.onload = s.onerror = function () { s.remove(); done(); };
      document.head.appendChild(s);
    } else {
      fetch(b.dataset.root + 'version.txt', { cache: 'no-store' })
        .then(function (r) { return r.ok ? r.text() : null; })
        .then(function (t) { return t === null ? null : overHttp(t.trim()); })
        .then(done, done);
    }
  }
  window.zebVersion = function (t) { fromDisk(String(t)); };

  if (location.protocol === 'file:') {
    var saved = null;
    try { saved = JSON.parse(sessionStorage.getItem(key)); sessionStorage.removeItem(key); } catch (e) { /* none */ }
    if (saved && $('filter')) $('filter').value = saved.f;
    render(true);
    if (saved) {
      window.scrollTo(saved.x, saved.y);
      refocus(saved.focus);
      if (saved.v !== v) mark(saved.rows);
    }
  } else {
    render(true);
  }
  setInterval(poll, 250);
  document.addEventListener('visibilitychange', poll);
})();
