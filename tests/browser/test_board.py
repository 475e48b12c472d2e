"""The board in a real browser: the index and the ranking pages of a folder
load, the racers' views, hostile racer names, and a live board that shows
an arriving replay without a reload."""
import json
import os
import signal
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.support.select import Select

from browser_session import (SCREENSHOT, ZEB, BoardTest, PipedZeb, axe_source, console_time,
                             is_windows, make_replays, replay_fields, run_zeb)

# Blackwood with the XR GT TURBO, three sectors each; delta's first split
# does not read as a time (61 seconds), so its sectors are unknown.
LAPS = {
    "alpha": (80053, (25100, 52300)),
    "beta": (81000, (24900, 53000)),
    "gamma": (82500, (26000, 52000)),
    "delta": (83000, None),
}
OTHERS = [
    ("r/aston/alpha.spr",
     replay_fields("alpha", 61111, track="Aston", code="AS1", car="BMW SAUBER")),
    ("r/aston/epsilon.spr",
     replay_fields("epsilon", 62000, track="Aston", code="AS1", car="BMW SAUBER")),
    ("r/fern/zeta.spr",
     replay_fields("zeta", 70500, track="Fern Bay", code="FE2R", car="FZ50 GTR")),
]


def blackwood_replays():
    specs = []
    for racer, (ms, splits) in LAPS.items():
        fields = replay_fields(racer, ms, splits or (20000, 50000))
        if splits is None:
            fields["split1"] = 61 << 8
        specs.append((f"r/{racer}.spr", fields))
    return specs


def sectors(racer):
    ms, splits = LAPS[racer]
    if splits is None:
        return None
    return [end - start for start, end in zip([0, *splits], [*splits, ms])]


BEST = [min(sectors(r)[k] for r in LAPS if sectors(r)) for k in range(3)]


def shown_times(ms):
    """The ways a page may write a time or a gap: seconds, or minutes and seconds."""
    seconds = f"{ms // 1000}.{ms % 1000:03}"
    short = f"{ms // 60000}:{ms // 1000 % 60:02}.{ms % 1000:03}"
    return {t for shown in (seconds, short, console_time(ms)) for t in (shown, "+" + shown)}


class FolderLoad(BoardTest):
    """zeb --board site r </dev/null: the board written once."""

    def setUp(self):
        super().setUp()
        self.replays(blackwood_replays() + OTHERS)
        self.out, status = run_zeb(["--board", "site", "r"], self.folder, "pdb\n")
        self.assertEqual(status, 0, self.out)
        self.assertIn("r: 7 replay files, 7 filed", self.out)

    def test_the_index_lists_every_ranking_and_filters_as_you_type(self):
        b = self.browser
        b.open(self.served("index.html"))
        text = b.text()
        for track, car, count, leader, ms in [("Blackwood", "XR GT TURBO", 4, "alpha", 80053),
                                              ("Aston", "BMW SAUBER", 2, "alpha", 61111),
                                              ("Fern Bay", "FZ50 GTR", 1, "zeta", 70500)]:
            self.assertIn(track, text)
            rows = [[c for c, _ in r] for r in b.rows() if car in [c for c, _ in r]]
            self.assertEqual(len(rows), 1, rows)
            for shown in (leader, console_time(ms), str(count)):
                self.assertIn(shown, rows[0])
        b.type_into("input", "epsil")
        b.wait_for_text("BMW SAUBER", 1)
        self.assertNotIn("FZ50 GTR", b.text())
        self.assertNotIn("XR GT TURBO", b.text())
        b.type_into("input", "fern")
        self.assertNotIn("BMW SAUBER", b.text())
        self.assertIn("FZ50 GTR", b.text())
        self.assertNothingRan()

    def ranking_rows(self):
        """The ranking's rows by racer: each cell's text and class."""
        return {r[1][0]: r for r in self.browser.rows() if len(r) > 1 and r[1][0] in LAPS}

    def test_a_ranking_shows_places_gaps_sectors_and_the_ideal_lap(self):
        b = self.browser
        b.open(self.served("index.html"))
        b.open(next(href for text, href in b.links() if text == "XR GT TURBO"))
        rows = self.ranking_rows()
        leader = ahead = LAPS["alpha"][0]
        for place, (racer, (ms, _)) in enumerate(LAPS.items(), start=1):
            row = [c for c, _ in rows[racer]]
            self.assertEqual(row[0], str(place), row)
            self.assertIn(console_time(ms), row)
            if place > 1:  # to the leader and to the car ahead
                self.assertTrue(shown_times(ms - leader) & set(row), (racer, row))
                self.assertTrue(shown_times(ms - ahead) & set(row), (racer, row))
            ahead = ms
            if sectors(racer) is None:
                self.assertEqual(row[-3:], ["-", "-", "-"])
        # The sectors close each row; the best of each is marked, and only that one.
        for k in range(3):
            # A sector's text, then its loss to the best for screen readers.
            column = {r: (rows[r][k - 3][0].split("\n")[0], rows[r][k - 3][1])
                      for r in LAPS if sectors(r)}
            for r, (shown, _) in column.items():
                self.assertIn(shown, shown_times(sectors(r)[k]), (r, k))
            best = {cls for r, (_, cls) in column.items() if sectors(r)[k] == BEST[k]}
            others = {cls for r, (_, cls) in column.items() if sectors(r)[k] != BEST[k]}
            self.assertEqual(len(best), 1, (k, best))
            self.assertFalse(best & others, (k, best, others))
        # The ideal lap: the sum of the best sectors, with who holds each.
        ideal = [[c for c, _ in r] for r in b.rows()]
        for k, holder in enumerate(["beta", "gamma", "alpha"]):
            self.assertTrue([r for r in ideal if holder in r and shown_times(BEST[k]) & set(r)],
                            (k, holder, ideal))
        self.assertTrue([r for r in ideal if any("Ideal" in c for c in r) and
                         shown_times(sum(BEST)) & set(r)], ideal)
        self.assertNothingRan()

    def test_a_racers_name_leads_to_each_of_their_entries(self):
        b = self.browser
        b.open(self.served("index.html"))
        b.open(next(href for text, href in b.links() if text == "XR GT TURBO"))
        b.open(next(href for text, href in b.links() if text == "alpha"))
        text = b.text()
        for shown in ("XR GT TURBO", "BMW SAUBER", console_time(80053), console_time(61111)):
            self.assertIn(shown, text)
        self.assertNotIn("FZ50 GTR", text)
        self.assertNotIn("epsilon", text)
        self.assertNothingRan()


class HostileNames(BoardTest):
    """Racers' names from files anyone can send: text on every page and in the JSON."""

    NAMES = ["<script>alert(1)</script>", '"><img src=x onerror=alert(2)>', "../../x",
             "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"]
    HIGH = bytes([0x80, 0x8a, 0x99, 0xe9, 0xfc, 0xff])  # Windows-1252: €Š™éüÿ

    def test_every_page_shows_the_names_as_text_and_runs_nothing(self):
        # Each name written over the field, with no NUL behind the 32-byte one.
        specs = [(f"r/{i}.spr", {**replay_fields("x", 80000 + i * 1000), "text@64": name})
                 for i, name in enumerate(self.NAMES)]
        high = replay_fields("hhhhhh", 90000)
        for k, byte in enumerate(self.HIGH):
            high[f"byte@{64 + k}"] = byte
        specs.append(("r/high.spr", high))
        self.replays(specs)
        out, status = run_zeb(["--board", "site", "r"], self.folder)
        self.assertEqual(status, 0, out)
        # A 32-byte name is kept as the console shows it: its first 31 bytes.
        names = [n[:31] for n in self.NAMES] + [self.HIGH.decode("cp1252")]
        # Written inside the board's folder only.
        self.assertEqual(sorted(os.listdir(self.folder)), ["r", "site"])
        self.assertFalse(os.path.exists(os.path.join(os.path.dirname(self.folder), "x")))
        # No page holds a name's markup as markup; the pages that show them run nothing.
        for top, _, files in os.walk(self.site):
            for name in [f for f in files if f.endswith((".html", ".js"))]:
                with open(os.path.join(top, name), "rb") as f:
                    page = f.read()
                self.assertNotIn(b"<script>alert", page, name)
                self.assertNotIn(b"<img", page, name)
        b = self.browser
        b.open(self.served("index.html"))
        b.type_into("#filter", "alert")  # the index's filter lists them from names.js
        b.wait_for_text(names[0] + ": 1 of %d, " % len(names) + names[1] + ": 2 of", 2)
        self.assertNothingRan()
        self.assertEqual(b.read("return document.images.length"), 0)
        b.open(next(href for text, href in b.links() if text == "XR GT TURBO"))
        ranking = b.driver.current_url
        text = b.text()
        for name in names:
            self.assertIn(name, text)
        for name in names:
            b.open(ranking)
            target = next(href for shown, href in b.links() if shown == name)
            self.assertTrue(target.startswith(self.served("racers/")), target)
            b.open(target)
            self.assertIn(name, b.text())
            self.assertNothingRan()
            self.assertEqual(b.read("return document.images.length"), 0)
        # The compare panel, the gap chart and the overlay show them as text too,
        # and an address's hostile values are read, never shown as markup.
        chosen = ",".join(n.encode("latin-1").hex() for n in names[:2])
        hostile = "&f=%3Cimg%20src=x%20onerror=alert(3)%3E&n=%3Cb%3E"
        for address in (ranking + "#c=" + chosen + hostile,
                        self.served("overlay/bl1-xrt.html#" + hostile[1:])):
            b.open(address)
            self.assertNothingRan()
            self.assertEqual(b.read("return document.querySelectorAll('img, b').length"), 0)
        # The overlay's rows, made from its data, and the compare boxes the
        # script puts in: the same names as text, the same ids as the ranking.
        rows = ("return Array.from(document.querySelectorAll('#ranking tbody tr'))"
                ".map(r => [r.id, r.cells[1].textContent, r.querySelector('.cmp') &&"
                " r.querySelector('.cmp').getAttribute('aria-label')])")
        b.open(self.served("overlay/bl1-xrt.html#n=150"))
        overlay = b.read(rows)
        b.open(ranking)
        self.assertEqual([[i, n, "Compare " + n] for i, n, _ in overlay], b.read(rows))
        self.assertEqual(len(overlay), len(names))
        b.open(ranking + "#c=" + chosen)
        b.drawn()
        panel = b.read("return document.getElementById('compare').innerText")
        self.assertIn(names[0] + " against " + names[1], panel)
        titles = b.read("return Array.from(document.querySelectorAll('#gaps title'))"
                        ".map(t => t.textContent).join(' ')")
        for name in names:
            self.assertIn(name, titles)
        with open(os.path.join(self.site, "board.json"), encoding="utf-8") as f:
            shown = {e["racer"] for r in json.load(f)["rankings"] for e in r["entries"]}
        self.assertEqual(shown, set(names))


class LiveBoard(BoardTest):
    """zeb --board site --watch r </dev/null: a replay moved into r shows on
    an open page within two seconds of its load, the scroll position kept."""

    def setUp(self):
        super().setUp()
        self.replays([(f"r/{i:03}.spr", replay_fields(f"racer{i:03}", 80000 + i * 100))
                      for i in range(80)])
        self.zeb = PipedZeb(ZEB, ["--board", "site", "--watch", "r"], cwd=self.folder,
                            input_open=False)
        self.addCleanup(self.zeb.close)
        self.zeb.expect("watching r for new replays")

    def tearDown(self):
        if not is_windows(ZEB):  # Wine ends a program at SIGTERM as it sees fit
            self.zeb.process.send_signal(signal.SIGTERM)
            self.assertEqual(self.zeb.wait_for_end(), 0)

    def arrive(self, racer, ms):
        aside = os.path.join(self.folder, "aside")
        os.makedirs(aside, exist_ok=True)
        make_replays([(os.path.join(aside, racer + ".spr"), replay_fields(racer, ms))])
        os.rename(os.path.join(aside, racer + ".spr"),
                  os.path.join(self.folder, "r", racer + ".spr"))
        self.zeb.expect(f"{racer}.spr loaded!", 5)

    def shows_within_two_seconds(self, address, racer, ms):
        b = self.browser
        b.open(address)
        b.read("window.scrollTo(0, 700)")
        time.sleep(0.3)
        before = b.read("return window.scrollY")
        self.assertGreater(before, 0, "the page is too short to scroll")
        self.arrive(racer, ms)
        b.wait_for_text(racer, 2.0)
        time.sleep(0.3)  # a reload puts the scroll position back as it ends
        self.assertLessEqual(abs(b.read("return window.scrollY") - before), 2)
        self.assertNothingRan()

    def test_a_page_opened_from_disk_reloads_itself(self):
        self.shows_within_two_seconds(self.page("bl1-xrt.html"), "newcomer", 84050)

    def test_a_page_over_http_updates_in_place_and_the_index_keeps_its_filter(self):
        self.shows_within_two_seconds(self.served("bl1-xrt.html"), "visitor", 85050)
        b = self.browser
        b.open(self.served("index.html"))
        b.type_into("input", "XR GT")
        self.arrive("aardvark", 70000)
        b.wait_for_text("aardvark", 2.0)
        self.assertEqual(b.read("return document.querySelector('input').value"), "XR GT")

    # A reader's place survives an update: the focus stays on its link, only
    # the new row is marked, and an unchanged board neither reloads nor is
    # asked more than once a second.
    def keeps_the_focus(self, address, racer, ms):
        b = self.browser
        b.open(address)
        b.read("window.zebMarker = 1; document.querySelector('#k-' + arguments[0] + ' a').focus()"
               .replace("arguments[0]", repr("racer050".encode().hex())))
        time.sleep(2.5)
        self.assertEqual(b.read("return window.zebMarker"), 1)  # no reload meanwhile
        asked = b.read("return performance.getEntriesByType('resource')"
                       ".filter(e => /version\\.(txt|js)/.test(e.name)).length")
        self.assertLessEqual(asked, 4)
        self.arrive(racer, ms)
        b.wait_for_text(racer, 2.0)
        time.sleep(0.3)
        self.assertEqual(b.read("return document.activeElement.textContent"), "racer050")
        self.assertEqual(b.read("return Array.from(document.querySelectorAll('#ranking tr.changed'))"
                                ".map(r => r.id)"), ["k-" + racer.encode().hex()])
        self.assertNothingRan()

    def test_the_focus_and_the_marks_stay_over_http(self):
        self.keeps_the_focus(self.served("bl1-xrt.html"), "aaron", 70000)

    def test_the_focus_and_the_marks_stay_from_disk(self):
        self.keeps_the_focus(self.page("bl1-xrt.html"), "abel", 70500)


# One ranking of twelve laps, each driven otherwise (every player flag, byte
# and hotlap mode the board shows; a lap that is no hotlap is not filed), a day apart; and alpha elsewhere, in an
# order where track, layout, car (BL1 FXO, BL1 XRT, BL2 XFG) differs from
# track, car, layout (XFG before FXO in the game's car list).
CONDITIONS = [  # racer, fields, the badges its row shows after its controller mark
    ("wheelie", {"hotlap": 1}, []),
    ("mousey", {"controller": "mouse", "aids": "auto-gears"}, ["AG"]),
    ("keys", {"controller": "keyboard", "abs": 1}, ["ABS"]),
    ("steady", {"controller": "stabilised", "aids": "brake-help"}, ["BH"]),
    ("Zo\u00eb", {"aids": "shifter,axis-clutch"}, ["SH", "AX"]),
    ("clutchy", {"aids": "auto-clutch", "mass": 20}, ["AC", "+20 kg"]),
    ("intake", {"intake": 25}, ["25 %"]),
    ("customs", {"hotlap": 2}, ["custom"]),
    ("cheat", {"hotlap": 3}, ["invalid"]),
    ("free", {"aids": "auto-gears,auto-clutch", "intake": 10}, ["AG", "AC", "10 %"]),
    ("late", {"version": "0.7F"}, []),
    ("last", {}, []),
]
MARKS = {"wheel": "W", "mouse": "M", "keyboard": "K", "stabilised": "KS"}
DAY = 86400
START = 1765000000  # 2025-12-06T05:46:40Z


def picture_replays():
    specs = []
    for i, (racer, more, _) in enumerate(CONDITIONS):
        ms = 80000 + i * 700 + (i % 3) * 150
        s1, s2 = 25000 + (i * 37) % 400, 53000 + (i * 53) % 600
        fields = replay_fields(racer.encode("ascii", "replace").decode(), ms, (s1, s2),
                               modified=START + i * DAY, **more)
        for k, byte in enumerate(racer.encode("cp1252")):  # the name's own bytes
            fields[f"byte@{64 + k}"] = byte
        specs.append((f"r/{i:02}.spr", fields))
    specs += [("r/x1.spr", replay_fields("wheelie", 70000, code="BL2", car="XF GTI",
                                         modified=START - DAY)),
              ("r/x2.spr", replay_fields("wheelie", 71000, code="BL1", car="FXO TURBO",
                                         modified=START - DAY))]
    return specs


class LapPictures(BoardTest):
    """How and when each lap was driven, filters, the gap chart, the compare
    panel, the overlay, latest laps, a phone's width and axe-core."""

    def setUp(self):
        super().setUp()
        self.replays(picture_replays())
        out, status = run_zeb(["--board", "site", "r"], self.folder)
        self.assertEqual(status, 0, out)

    def ranking(self, address="bl1-xrt.html"):
        self.browser.open(self.served(address))
        self.browser.drawn()
        return self.browser.read(
            "return Array.from(document.querySelectorAll('#ranking tbody tr'))"
            ".filter(r => !r.hidden).map(r => ({id: r.id, ms: +r.dataset.ms,"
            " s: r.dataset.s.split(',').map(Number),"
            " cells: Array.from(r.cells).map(c => [c.innerText.split('\\n')[0], c.className,"
            " c.querySelector('time') ? c.querySelector('time').title : ''])}))")

    def test_each_row_shows_how_and_when_its_lap_was_driven(self):
        rows = {r["cells"][1][0]: r["cells"] for r in self.ranking()}
        for i, (racer, more, badges) in enumerate(CONDITIONS):
            mark = MARKS[more.get("controller", "wheel")]
            version = more.get("version", "0.6T")
            self.assertEqual(rows[racer][6][0], " ".join([mark] + badges + [version]), racer)
            when = time.gmtime(START + i * DAY)
            self.assertEqual(rows[racer][7][0], time.strftime("%Y-%m-%d", when))
            self.assertEqual(rows[racer][7][2], time.strftime("%Y-%m-%d %H:%M:%S UTC", when))

    def test_filters_renumber_places_and_gaps_and_stay_in_the_address(self):
        b = self.browser
        everyone = self.ranking()
        Select(b.driver.find_element(By.ID, "f-ctl")).select_by_visible_text("wheel")
        b.driver.find_element(By.ID, "f-clean").click()
        self.assertEqual(b.read("return location.hash"), "#f=wheel,clean")
        shown = self.ranking("bl1-xrt.html#f=wheel,clean")  # the address alone gives the view
        clean = ["wheelie", "Zo\u00eb", "late", "last"]
        self.assertEqual([r["cells"][1][0] for r in shown], clean)
        for place, r in enumerate(shown):
            gap = r["ms"] - shown[0]["ms"]
            self.assertEqual(r["cells"][0][0], str(place + 1))
            self.assertIn(r["cells"][4][0], shown_times(gap) if place else {"-"})
        self.assertIn(f"4 of {len(everyone)} entries shown", b.text())
        # The gap chart: one bar a place, in order, each as tall as its gap.
        bars = b.read("return Array.from(document.querySelectorAll('#gaps rect'))"
                      ".map(r => [+r.getAttribute('data-gap'), +r.getAttribute('height')])")
        self.assertEqual([g for g, _ in bars], [r["ms"] - shown[0]["ms"] for r in shown])
        self.assertEqual([h for _, h in bars], sorted(h for _, h in bars))
        self.assertTrue(bars[-1][1] > bars[1][1] > bars[0][1], bars)
        self.ranking("bl1-xrt.html#f=keyboard,clean")
        self.assertTrue(b.read("return !document.getElementById('f-none').hidden"))
        self.assertEqual(b.read("return document.querySelectorAll('#gaps rect').length"), 0)

    def test_sector_colours_follow_the_loss_to_the_best(self):
        scale = ["best", "s1", "s2", "s3", "s4"]
        for k in range(3):
            cells = sorted((r["s"][k], scale.index(r["cells"][8 + k][1])) for r in self.ranking())
            steps = [step for _, step in cells]
            self.assertEqual(steps, sorted(steps), k)
            self.assertEqual(steps[0], 0)
            self.assertGreater(steps[-1], 1)

    def test_a_compare_panel_sums_each_sector(self):
        rows = self.ranking()
        a, other = rows[5], rows[2]
        shown = self.ranking(f"bl1-xrt.html#c={a['id'][2:]},{other['id'][2:]}")
        ideal = [min(r["s"][k] for r in shown) for k in range(3)]
        panel = self.browser.read("return Array.from(document.querySelectorAll('#compare tbody tr'))"
                                  ".map(r => Array.from(r.cells).map(c => c.innerText.trim()))")
        want = list(zip(a["s"], other["s"], ideal)) + [(a["ms"], other["ms"], sum(ideal))]
        self.assertEqual(len(panel), 4)
        for row, (mine, theirs, best) in zip(panel, want):
            for shown_diff, diff in ((row[3], mine - theirs), (row[5], mine - best)):
                sign = "-" if diff < 0 else "+"
                self.assertIn(shown_diff, {sign + t.lstrip("+") for t in shown_times(abs(diff))})
        self.assertEqual(sum(a["s"]), a["ms"])
        self.assertEqual(self.browser.read("return document.querySelectorAll('input.cmp:checked').length"), 2)
        if SCREENSHOT:  # the README's: the chart, the compare panel and the ranking
            self.browser.driver.set_window_size(1000, 1080)
            self.addCleanup(self.browser.driver.set_window_size, 1280, 900)
            self.browser.driver.save_screenshot(SCREENSHOT)

    def test_the_overlay_shows_the_first_places(self):
        b = self.browser
        for address, count in (("overlay/bl1-xrt.html", 10), ("overlay/bl1-xrt.html#n=5", 5),
                               ("overlay/bl1-xrt.html#n=3&f=keyboard", 2)):
            b.open(self.served(address))
            rows = b.rows("#ranking tbody tr")
            self.assertEqual(len(rows), count, address)
            self.assertEqual([r[0][0] for r in rows], [str(p + 1) for p in range(count)])
        self.assertEqual(b.read("return getComputedStyle(document.body).backgroundColor"),
                         "rgba(0, 0, 0, 0)")
        self.assertNothingRan()

    def test_latest_laps_places_of_n_and_a_racers_page(self):
        b = self.browser
        b.open(self.served("index.html"))
        latest = b.rows("#latest tbody tr")
        self.assertEqual(len(latest), 12 + 2)
        self.assertEqual([r[1][0] for r in latest[:3]], ["last", "late", "free"])
        self.assertEqual(latest[-1][3][0], "lead 1 of 1")
        self.assertEqual(latest[0][3][0], "12 of 12")
        b.type_into("#filter", "ZOE")  # case and accents do not count
        b.wait_for_text("Zo\u00eb: 5 of 12", 2)  # the racers' names load once the filter is used
        self.assertIn("1 of 3 rankings match", b.text())
        b.type_into("#filter", "nobody")
        self.assertIn("No ranking matches", b.text())
        b.open(self.served("bl1-xrt.html"))
        b.open(next(href for text, href in b.links() if text == "wheelie"))
        self.assertTrue(b.driver.title.startswith("wheelie - "), b.driver.title)
        places = [[c for c, _ in r] for r in b.rows("section.racer tbody tr")]
        self.assertEqual([r[0].split(", ")[1] for r in places], ["FXO TURBO", "XR GT TURBO", "XF GTI"])
        self.assertEqual([r[1] for r in places], ["1 of 1", "1 of 12", "1 of 1"])

    def test_pages_fit_a_phone_and_axe_finds_nothing_serious(self):
        b = self.browser
        axe = axe_source()
        b.open(self.served("bl1-xrt.html"))
        racer = next(href for text, href in b.links() if text == "wheelie")
        b.driver.set_window_size(390, 844)
        self.addCleanup(b.driver.set_window_size, 1280, 900)
        for address in ("index.html", "bl1-xrt.html#c=" + "wheelie".encode().hex(), racer,
                        "overlay/bl1-xrt.html"):
            b.open(address if "://" in address else self.served(address))
            self.assertLessEqual(b.read("return document.documentElement.scrollWidth"),
                                 b.read("return document.documentElement.clientWidth"), address)
            if axe is None:
                continue
            b.read(axe)
            found = b.driver.execute_async_script(
                "var done = arguments[arguments.length - 1];"
                "axe.run(document).then(r => done(r.violations.map(v => [v.id, v.impact])))")
            self.assertEqual([v for v in found if v[1] in ("critical", "serious")], [], address)
        if axe is None:
            self.skipTest("axe-core not found (ZEB_AXE_CORE names its axe.min.js)")

