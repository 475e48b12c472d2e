#!/usr/bin/env python3
"""The board as a league uses it: `zeb --board DIR FOLDER` with standard
input at its end writes the board once and ends.

- board.json holds exactly the store that a `pdb` listing of the same session
  shows (place, racer, time, lap), with the sectors this test computes itself
  from the splits it put into the replays, and each lap's conditions and date
  as this test reads them from the flags, bytes and file times it gave;
- hostile racer names come out of board.json as the bytes read as
  Windows-1252, and no page holds them as markup;
- board.json is byte for byte the committed board_expected.json, on Linux and
  under Wine alike;
- a racer's page names the racer and gives each place as "N of M"; every
  ranking has its overlay, whose data block holds its entries as board.json;
- a del that empties a ranking removes its page and its overlay at the end
  of the session, and nothing else in the folder;
- a folder that cannot be made gives one line on standard error and status 2,
  before anything loads; so do --board and --title given twice;
- SIGTERM at random moments of a start-up load over a board leaves the folder
  byte for byte as it was (ZEB_BOARD_KILLS tries, 4 unless told);
- links named like zeb's files and folders, pointing outside, change nothing
  outside; a second zeb on the folder ends with status 2, the first unharmed;
- racers/ and the whole folder removed under the watcher come back whole at
  the next arrival; a one-shot on a full disk (a tiny tmpfs) ends with status 1.

Usage: board_files.py ZEB MAKE_REPLAY
"""
import datetime
import json
import os
import random
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "folders"))
from folder_vs_lines import make_tree  # noqa: E402

EMULATOR = shlex.split(os.environ.get("ZEB_EMULATOR", ""))
HERE = os.path.dirname(os.path.abspath(__file__))


def board_names(folder):
    """The names in a board folder but the spares that hold each page's last version."""
    return sorted(n for n in os.listdir(folder) if not n.endswith(".zeb-spare"))

# (file, racer bytes, layout code, track, car, [split times], lap time), each
# time as (minutes, seconds, hundredths, thousandths).
REPLAYS = [
    ("a.spr", b"alpha", "BL1", "Blackwood", "XR GT TURBO", [(0, 28, 50, 0), (0, 57, 10, 5)], (1, 22, 0, 0)),
    ("b.spr", b"beta", "BL1", "Blackwood", "XR GT TURBO", [(0, 28, 10, 0), (0, 57, 50, 5)], (1, 21, 90, 0)),
    ("c.spr", b"<script>alert(1)</script>", "BL1", "Blackwood", "XR GT TURBO",
     [(0, 29, 0, 0), (0, 56, 0, 0)], (1, 23, 0, 0)),
    ("d.spr", b"\"><img src=x onerror=alert(2)>", "BL1", "Blackwood", "XR GT TURBO",
     [(0, 70, 0, 0), (0, 56, 0, 0)], (1, 24, 0, 0)),  # a split that is no time
    ("e.spr", b"../../x", "AS3R", "Aston", "FXO TURBO", [], (2, 5, 31, 0)),
    ("f.spr", b"\x80\xe9t\xe9\x9f CON", "AS3R", "Aston", "FXO TURBO", [], (2, 6, 0, 0)),
    ("g.spr", b"A" * 32, "FE2R", "Fern Bay", "RB4 GT", [(0, 40, 0, 0)], (1, 10, 20, 0)),
]

# Each file's conditions (make_replay's fields) and its modification time:
# together they set every player flag bit and condition byte the board names.
CONDITIONS = {
    "a.spr": ["controller=mouse", "aids=auto-gears,brake-help", "abs=1"],
    "b.spr": ["controller=keyboard", "aids=shifter,axis-clutch", "hotlap=2", "mass=20", "intake=25"],
    "c.spr": ["controller=stabilised", "aids=auto-clutch", "hotlap=3", "version=0.7F"],
    "d.spr": ['version=0.7"<\\'],
    "e.spr": ["intake=45", "abs=200"],
    "f.spr": ["flags=32772", "version=12345678"],  # bits the board does not name; a full slot
    "g.spr": ["flags=6872"],  # every aid, both keyboards: the plain one counts
}
MODIFIED = {name: 1765000000 + 86400 * k + 3661 * k for k, name in enumerate(sorted(CONDITIONS))}


def expected_conditions(name):
    """An entry's conditions and date as board.json should carry them."""
    fields = dict(a.split("=", 1) for a in CONDITIONS[name])
    flags = int(fields.get("flags", 0))
    flags |= {"mouse": 1024, "keyboard": 2048, "stabilised": 4096}.get(fields.get("controller"), 0)
    aid_bits = {"auto-gears": 8, "shifter": 16, "brake-help": 64, "axis-clutch": 128, "auto-clutch": 512}
    for aid in filter(None, fields.get("aids", "").split(",")):
        flags |= aid_bits[aid]
    controller = ("mouse" if flags & 1024 else "keyboard" if flags & 2048 else
                  "keyboard stabilised" if flags & 4096 else "wheel")
    mass, intake, abs_on = int(fields.get("mass", 0)), int(fields.get("intake", 0)), fields.get("abs", "0") != "0"
    mode = int(fields.get("hotlap", 1))
    date = datetime.datetime.fromtimestamp(MODIFIED[name], datetime.timezone.utc)
    return {"controller": controller, "auto_gears": bool(flags & 8), "shifter": bool(flags & 16),
            "auto_clutch": bool(flags & 512), "axis_clutch": bool(flags & 128),
            "brake_help": bool(flags & 64), "abs": abs_on, "added_mass": mass,
            "intake_restriction": intake, "hotlap_mode": mode,
            "clean": mode == 1 and not flags & 64 and not abs_on and mass == 0 and intake == 0,
            "game_version": fields.get("version", "0.6T"), "player_flags": flags,
            "date": date.strftime("%Y-%m-%dT%H:%M:%SZ")}


def ms(t):
    return t[0] * 60000 + t[1] * 1000 + t[2] * 10 + t[3]


def split_value(t):
    return t[0] | t[1] << 8 | t[2] << 16 | t[3] << 24


def make_replays(make_replay, folder):
    os.makedirs(folder)
    for name, racer, code, track, car, splits, lap in REPLAYS:
        args = [os.path.join(folder, name), "racer=" + racer.decode("latin-1"), "code=" + code,
                "track=" + track, "car=" + car, "splits=%d" % (len(splits) + 1),
                "time=%d,%d,%d,%d" % lap]
        args += ["split%d=%d" % (k + 1, split_value(s)) for k, s in enumerate(splits)]
        args += CONDITIONS[name] + ["modified=%d" % MODIFIED[name]]
        # Racer bytes above 127 go through as Latin-1 text: make_replay takes
        # its arguments' bytes as they are.
        subprocess.run(EMULATOR + [make_replay] + [a.encode("latin-1") for a in args], check=True)


def expected_sectors(splits, lap):
    times = [ms(s) for s in splits] + [ms(lap)]
    for s in splits + [lap]:
        if s[1] > 59 or s[2] > 99 or s[3] > 9:
            return None
    before, sectors = 0, []
    for t in times:
        if t <= before:
            return None
        sectors.append(t - before)
        before = t
    return sectors


def cp1252_bytes(text):
    """The bytes a board.json text was read from: Windows-1252, whose five
    undefined bytes stand for themselves."""
    out = b""
    for c in text:
        out += bytes([ord(c)]) if ord(c) in (0x81, 0x8D, 0x8F, 0x90, 0x9D) else c.encode("cp1252")
    return out


def pdb_rows(stdout):
    rows = set()
    for line in stdout.split(b"\n"):
        line = line.removeprefix(b"ZEB> ")
        parts = line.split(b"\t")
        if len(parts) == 6 and parts[0].isdigit():
            time, lap = parts[5].split(b" (")
            rows.add((int(parts[0]), parts[1], parts[3].decode(), time.decode(), int(lap[:-1])))
    return rows


def folder_state(folder):
    """Every name below the folder with its kind, bytes and time."""
    state = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            info = os.lstat(path)
            data = open(path, "rb").read() if os.path.isfile(path) and not os.path.islink(path) else None
            state[os.path.relpath(path, folder)] = (info.st_mode, info.st_mtime_ns, data)
    return state


STOPPED = b"zeb: stopped before the start-up loads ended; the board in site was left as it was\n"


def kills_during_loads(zeb, make_replay, top, problems):
    """SIGTERM while a start-up load runs: the board in site stays as it was."""
    os.makedirs(os.path.join(top, "big"))
    make_tree(os.path.join(top, "big"), 20000, make_replay)
    started = time.monotonic()
    subprocess.run([zeb, "--board", "site", "big"], cwd=top, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, check=True, timeout=120)
    took = time.monotonic() - started
    before, stopped = folder_state(os.path.join(top, "site")), 0
    for attempt in range(int(os.environ.get("ZEB_BOARD_KILLS", "4"))):
        watch = attempt % 2 == 0
        run = subprocess.Popen([zeb, "--board", "site"] + ["--watch"] * watch + ["big"], cwd=top,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        time.sleep(random.uniform(0.01, took / 2))
        run.send_signal(signal.SIGTERM)
        err = run.communicate(timeout=60)[1]
        if run.returncode == -signal.SIGTERM and not err:  # before main() on a busy machine
            if folder_state(os.path.join(top, "site")) != before:
                problems.append("kill %d before zeb began: the board changed" % attempt)
        elif err == STOPPED:
            stopped += 1
            if run.returncode != (0 if watch else 1) or folder_state(os.path.join(top, "site")) != before:
                problems.append("kill %d: status %d, the board changed" % (attempt, run.returncode))
        else:  # the loads had ended: a whole board, as at the end of input, is the one to keep
            if err or run.returncode != 0:
                problems.append("kill %d after the loads: status %d, %r" % (attempt, run.returncode, err))
            before = folder_state(os.path.join(top, "site"))
    if stopped == 0:
        problems.append("no kill came during a start-up load (%.2f s)" % took)


def links_lead_nowhere(zeb, top, problems):
    """Links named like zeb's files and folders, pointing outside: outside stays as it was."""
    site, outside = os.path.join(top, "linked"), os.path.join(top, "outside")
    os.makedirs(os.path.join(outside, "racers"))
    os.makedirs(site)
    for name in ("index.html", "board.json", "version.txt", "board.js", "bl1-xrt.html", ".zeb-lock",
                 ".index.html.zeb-spare", ".board.json.1.zeb-new"):
        with open(os.path.join(outside, name), "w") as f:
            f.write("12345\n")
        os.symlink(os.path.join(outside, name), os.path.join(site, name))
    os.symlink(os.path.join(outside, "racers"), os.path.join(site, "racers"))
    os.symlink(os.path.join(outside, "nothing"), os.path.join(site, "as3r-fxo.html"))
    before = folder_state(outside)
    run = subprocess.run([zeb, "--board", "linked", "r"], cwd=top, stdin=subprocess.DEVNULL,
                         capture_output=True, timeout=120)
    links = [n for n in os.listdir(site) if os.path.islink(os.path.join(site, n))]
    if run.returncode != 0 or folder_state(outside) != before or links:
        problems.append("links: status %d, links left %r, outside %r" % (run.returncode, links, sorted(folder_state(outside))))
    if open(os.path.join(site, "version.txt")).read() != "1\n":  # not read through its link
        problems.append("links: version.txt %r" % open(os.path.join(site, "version.txt")).read())


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while not condition() and time.monotonic() < deadline:
        time.sleep(0.1)
    return condition()


def removed_under_the_watcher(zeb, make_replay, top, problems):
    """One writer at a time, and a folder removed under the watcher comes back whole."""
    os.makedirs(os.path.join(top, "arrivals"))
    site = os.path.join(top, "watched")
    watcher = subprocess.Popen(EMULATOR + [zeb, "--board", "watched", "--watch", "arrivals", "r"], cwd=top,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    patience = 60 if EMULATOR else 15

    def version():
        try:
            return int(open(os.path.join(site, "version.txt")).read())
        except (OSError, ValueError):
            return 0

    def shows(racer, after=0):
        # version.txt is written last: once it is past `after`, that write has ended.
        def whole():
            try:
                return (version() > after and racer in open(os.path.join(site, "board.json"), "rb").read()
                        and len(board_names(os.path.join(site, "racers"))) == 256)
            except OSError:
                return False
        return whole

    try:
        if not wait_for(shows(b"alpha"), patience):
            problems.append("watcher: no board")
            return
        before = folder_state(site)
        second = subprocess.run(EMULATOR + [zeb, "--board", "watched", "r"], cwd=top,
                                stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        if (second.returncode != 2 or second.stdout or
                second.stderr != b"zeb: the board in watched is being written by another zeb\n" or
                folder_state(site) != before):
            problems.append("second zeb: status %d, %r, %r" % (second.returncode, second.stdout, second.stderr))
        for k, gone in enumerate(["racers", ""]):
            last = version()
            shutil.rmtree(os.path.join(site, gone))
            racer = "late%d" % k
            subprocess.run(EMULATOR + [make_replay, os.path.join(top, "arrivals", racer + ".spr"),
                                       "racer=" + racer, "time=0,50,%d,0" % k], check=True)
            if not wait_for(shows(racer.encode(), 0 if gone == "" else last), patience):
                problems.append("watcher: %s/ removed, the next arrival did not write it all again" % gone)
        lock_taken = subprocess.run(EMULATOR + [zeb, "--board", "watched"], cwd=top,
                                    stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        if lock_taken.returncode != 2:
            problems.append("watcher: no lock in the folder made again")
        if watcher.poll() is not None:
            problems.append("watcher ended: %r" % watcher.stderr.read())
    finally:
        watcher.kill()
        watcher.wait()


def full_disk(zeb, top, problems):
    """A one-shot whose board fills the disk after its first pages: status 1."""
    tiny = os.path.join(top, "tiny")
    os.makedirs(tiny)
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", tiny],
                      capture_output=True).returncode != 0:
        print("full disk: skipped, no tmpfs can be mounted here")
        return
    try:
        run = subprocess.run([zeb, "--board", "tiny/site", "r"], cwd=top, stdin=subprocess.DEVNULL,
                             capture_output=True, timeout=120)
        if run.returncode != 1 or not run.stderr.startswith(b"zeb: cannot write the board into tiny/site: "):
            problems.append("full disk: status %d, %r" % (run.returncode, run.stderr))
    finally:
        subprocess.run(["umount", tiny])


def main():
    zeb, make_replay = sys.argv[1], sys.argv[2]
    problems = []
    with tempfile.TemporaryDirectory() as top:
        replays = os.path.join(top, "r")
        make_replays(make_replay, replays)
        site = os.path.join(top, "site")
        os.makedirs(site)
        with open(os.path.join(site, "notes.html"), "w") as f:
            f.write("not zeb's")
        run = subprocess.run(EMULATOR + [zeb, "--board", "site", "r"], cwd=top,
                             input=b"pdb\n", capture_output=True, timeout=120)
        if run.returncode != 0 or run.stderr:
            problems.append("session: status %d, %r" % (run.returncode, run.stderr))
        raw = open(os.path.join(site, "board.json"), "rb").read()
        board = json.loads(raw)
        listed = set()
        by_racer = {r[1][:31]: r for r in REPLAYS}  # a name fills at most 31 bytes
        for ranking in board["rankings"]:
            for e in ranking["entries"]:
                racer = cp1252_bytes(e["racer"])
                listed.add((e["pos"], racer, ranking["layout"].upper(), e["time"], e["lap"]))
                source = by_racer.get(racer)
                if source is None:
                    problems.append("board.json: unknown racer %r" % e["racer"])
                    continue
                want = expected_sectors(source[5], source[6])
                if e["sectors"] != want or e["ms"] != ms(source[6]):
                    problems.append("%r: sectors %r, expected %r" % (racer, e["sectors"], want))
                conditions = expected_conditions(source[0])
                got = {k: e.get(k) for k in conditions}
                if got != conditions:
                    problems.append("%r: conditions %r, expected %r" % (racer, got, conditions))
        if listed != pdb_rows(run.stdout):
            problems.append("board.json %r differs from pdb %r" % (sorted(listed), sorted(pdb_rows(run.stdout))))
        expected = open(os.path.join(HERE, "board_expected.json"), "rb").read()
        if raw != expected:
            if "--update" in sys.argv:
                open(os.path.join(HERE, "board_expected.json"), "wb").write(raw)
            problems.append("board.json differs from board_expected.json")
        for root, _, files in os.walk(site):
            for name in (n for n in files if n.endswith(".html")):
                page = open(os.path.join(root, name), "rb").read()
                if b"<script>alert" in page or b"<img" in page:
                    problems.append("%s holds a name as markup" % name)

        # A racer's page names the racer and gives each place as "N of M";
        # every ranking has its overlay, and a page opened from disk its version.js
        # and the pages' script.
        racer_page = [open(os.path.join(site, "racers", n), "rb").read()
                      for n in board_names(os.path.join(site, "racers"))]
        beta = [p for p in racer_page if b"<title>beta - " in p]
        if len(beta) != 1 or b"<td>1 of 4</td>" not in beta[0]:
            problems.append("beta's racer page: no title with the name or no place of N")
        # An overlay's data block: per entry the name, ms, controller, clean, and
        # the time's text only where it is not the ms written out.
        for ranking in board["rankings"]:
            path = os.path.join(site, "overlay", ranking["page"])
            if not os.path.exists(path):
                problems.append("no overlay for %s" % ranking["page"])
                continue
            data = open(path, encoding="utf-8").read().split('id="rows">')[1].split("</script>")[0]
            want = [[e["racer"], e["ms"], e["controller"].split()[0], int(e["clean"])]
                    + ([e["time"]] if e["time"] != "%02d:%02d.%03d" % (e["ms"] // 60000, e["ms"] // 1000 % 60, e["ms"] % 1000) else [])
                    for e in ranking["entries"]]
            if "<" in data or json.loads(data) != want:
                problems.append("overlay %s: data %r, expected %r" % (ranking["page"], data, want))
        for name in ("version.js", "board.js"):
            if not os.path.exists(os.path.join(site, name)):
                problems.append("no " + name)

        # del empties a ranking: its page and its overlay go at the end of the session.
        before = board_names(site)
        run = subprocess.run(EMULATOR + [zeb, "--board", "site", "r"], cwd=top,
                             input=b"del -cs fxo as3r\ny\n", capture_output=True, timeout=120)
        after = board_names(site)
        if set(before) - set(after) != {"as3r-fxo.html"} or set(after) - set(before):
            problems.append("after del: %r, before: %r" % (after, before))
        if os.path.exists(os.path.join(site, "overlay", "as3r-fxo.html")):
            problems.append("after del: the emptied ranking's overlay is still there")

        # Input that stays open: a change the once-a-second limit holds back
        # is written while zeb waits for the next line, not at the end.
        waiting = subprocess.Popen(EMULATOR + [zeb, "--board", "open", "r"], cwd=top,
                                   stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
        waiting.stdin.write(b"del -cs fxo as3r\ny\n")
        waiting.stdin.flush()
        board_json, shown = os.path.join(top, "open", "board.json"), b"as3r"
        deadline = time.monotonic() + (30 if EMULATOR else 5)
        while b"as3r" in shown and time.monotonic() < deadline:
            time.sleep(0.1)
            shown = open(board_json, "rb").read() if os.path.exists(board_json) else b"as3r"
        if b"as3r" in shown:
            problems.append("a del on open input did not reach board.json while zeb waited")
        waiting.stdin.close()
        waiting.wait(timeout=120)

        # A folder that cannot be made: one line, status 2, nothing loaded.
        run = subprocess.run(EMULATOR + [zeb, "--board", "site/notes.html/x", "r"], cwd=top,
                             input=b"", capture_output=True, timeout=120)
        err = run.stderr.decode(errors="replace")
        if (run.returncode != 2 or run.stdout or err.count("\n") != 1 or
                not err.startswith("zeb: cannot write the board into site/notes.html/x: ")):
            problems.append("unwritable folder: status %d, %r, %r" % (run.returncode, run.stdout, err))
        for option in ("--board", "--title"):
            run = subprocess.run(EMULATOR + [zeb, option, "a", option, "b", "r"], cwd=top,
                                 input=b"", capture_output=True, timeout=120)
            if (run.returncode, run.stdout, run.stderr) != (2, b"", b"zeb: %s given twice\n" % option.encode()):
                problems.append("%s twice: status %d, %r" % (option, run.returncode, run.stderr))

        removed_under_the_watcher(zeb, make_replay, top, problems)
        if not EMULATOR:  # signals, links and mounts as POSIX systems have them
            links_lead_nowhere(zeb, top, problems)
            full_disk(zeb, top, problems)
            kills_during_loads(zeb, make_replay, top, problems)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
