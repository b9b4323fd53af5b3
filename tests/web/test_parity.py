"""Parity of the browser build with the desktop build: one script runs on the
desktop game headless and, line by line, in the page; after every step the two
dumps must agree on what the player sees (board positions, looks, level
state, panels, stored progress), and at the settled steps the screen's pixels
on the board agree too. A data file broken the same way in both gives the
same error lines (the page's in its console) and the same game.

SUMWEAVE_WEB_SITE names the built page's folder, SUMWEAVE_GAME_BINARY the
desktop game, SUMWEAVE_SOURCE_DIR the source tree (for its data folder).
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Picture, Site  # noqa: E402

SEED = 7

# Steps of (action, settle): the dump is taken once the settle time has passed.
STEPS = [
    ("frames 1", "wait 1.5"),
    ("tap? @button(Consent)", "wait 0.5"),
    ("tap? @button(Skip tutorial)", "wait 1.0"),
    ("tap @holder(2,0)", "wait 0.3"),
    ("tap @pool(0)", "wait 1.0"),
    ("frames 1", "wait 2.5"),
    ("tap @holder(0,0)", "wait 0.3"),
    ("tap @button(Hint)", "wait 1.5"),
    ("tap @button(More)", "wait 1.0"),
]
# Steps whose screen is compared too (nothing moves on the board there).
PIXEL_STEPS = {2, 4, 5}


def rounded(rect):
    return {k: round(v) for k, v in rect.items()} if rect else rect


# Stored records that carry play times: those follow each build's own frame clock.
CLOCK_FIELDS = {"seconds", "totalSeconds", "fastestSeconds", "fastestLevel"}


def without_clocks(value):
    if isinstance(value, dict):
        return {k: without_clocks(v) for k, v in value.items() if k not in CLOCK_FIELDS}
    if isinstance(value, list):
        return [without_clocks(v) for v in value]
    if isinstance(value, str) and value[:1] in "{[":
        try:
            return without_clocks(json.loads(value))
        except ValueError:
            return value
    return value


def comparable(dump):
    """What both builds must agree on; clocks, frame counts and sound timing are left out."""
    return {
        "scene": dump["scene"],
        "level": dump.get("level"),
        "levelState": dump.get("levelState"),
        "completedLevel": dump.get("completedLevel"),
        "hints": dump.get("hints"),
        "holders": [{"coordinate": h["coordinate"], "value": h["value"], "look": h["look"],
                     "holderLook": h["holderLook"], "highlighted": h["highlighted"], "active": h["active"],
                     "rect": rounded(h["rect"])} for h in dump.get("holders") or []],
        "pool": [{"value": p["value"], "present": p["present"], "rect": rounded(p["rect"])}
                 for p in dump.get("pool") or []],
        "panels": dump.get("panels"),
        "popup": dump.get("popup"),
        # Buttons may pulse, so their sizes depend on the moment: names only here, centres below.
        "pressable": [b["name"] for b in dump.get("pressable") or []],
        "preferences": without_clocks(dump.get("preferences")),
    }


def centre(rect):
    return rect["x"] + rect["width"] / 2, rect["y"] + rect["height"] / 2


def board_points(dump):
    """Canvas points inside the board's cells, clear of their digits."""
    return [(h["rect"]["x"] + 18, h["rect"]["y"] + 18) for h in dump.get("holders") or [] if h["active"]]


class ParityTest(unittest.TestCase):
    maxDiff = None

    def test_desktop_and_browser_agree_step_by_step(self):
        for name in ["SUMWEAVE_WEB_SITE", "SUMWEAVE_GAME_BINARY", "SUMWEAVE_SOURCE_DIR"]:
            self.assertTrue(os.environ.get(name), f"{name} is not set")
        desktop = self.run_desktop()

        site = Site(os.environ["SUMWEAVE_WEB_SITE"])
        self.addCleanup(site.close)
        browser = Browser(width=540, height=960)
        self.addCleanup(browser.close)
        browser.open(site.url + f"?seed={SEED}")
        # The whole script is queued at once, so no time passes in the page
        # between its lines that the desktop run does not see.
        lines, dump_at, shot_at = [], {}, {}
        for i, (action, settle) in enumerate(STEPS):
            lines += [action, settle]
            dump_at[i] = len(lines)
            lines.append("dump")
            if i in PIXEL_STEPS:
                shot_at[i] = f"/tmp/step{i}.png"
                lines.append(f"screenshot {shot_at[i]}")
        outcomes = browser.run_all(lines)
        for line, outcome in zip(lines, outcomes):
            self.assertTrue(outcome["ok"], f"'{line}': {outcome['error']}")
        for i, (action, _) in enumerate(STEPS):
            page = json.loads(outcomes[dump_at[i]]["output"])
            want = desktop["dumps"][i]
            with self.subTest(step=i, action=action):
                self.assertEqual(comparable(page), comparable(want), f"after step {i} ({action})")
                for a, b in zip(page["pressable"], want["pressable"]):
                    (ax, ay), (bx, by) = centre(a["rect"]), centre(b["rect"])
                    self.assertLessEqual(max(abs(ax - bx), abs(ay - by)), 2, f"step {i}: button {a['name']}")
                if i in PIXEL_STEPS:
                    shot = Picture.from_png(browser.page_file(shot_at[i]))
                    for x, y in board_points(want):
                        a = desktop["shots"][i].at(int(x), int(y))
                        cx, cy = browser.to_client(x, y)
                        b = shot.at(int(cx), int(cy))
                        self.assertLessEqual(max(abs(p - q) for p, q in zip(a, b)), 24,
                                             f"step {i}: canvas pixel ({x:.0f},{y:.0f}) desktop {a}, browser {b}")

    def run_desktop(self):
        work = tempfile.mkdtemp(prefix="sumweave-parity-")
        self.addCleanup(shutil.rmtree, work, True)
        lines = []
        for i, (action, settle) in enumerate(STEPS):
            lines += [action, settle, f"dump {work}/step{i}.json"]
            if i in PIXEL_STEPS:
                lines.append(f"screenshot {work}/step{i}.png")
        lines.append("quit")
        script = os.path.join(work, "script.txt")
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        data = os.path.join(os.environ["SUMWEAVE_SOURCE_DIR"], "data")
        run = subprocess.run([os.environ["SUMWEAVE_GAME_BINARY"], "--headless", "--data", data, "--save-dir",
                              os.path.join(work, "save"), "--seed", str(SEED), "--script", script],
                             capture_output=True, text=True, timeout=600)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        dumps = {}
        shots = {}
        for i in range(len(STEPS)):
            with open(os.path.join(work, f"step{i}.json")) as f:
                dumps[i] = json.load(f)
            if i in PIXEL_STEPS:
                with open(os.path.join(work, f"step{i}.png"), "rb") as f:
                    shots[i] = Picture.from_png(f.read())
        return {"dumps": dumps, "shots": shots}


# A data file broken the same way in both builds: the page's package gets the
# same bytes in place (so its index stays valid), the desktop a copy of data/.
BROKEN_ASSET = "AudioSettings.json"


def broken_bytes(length):
    text = b'{"broken": '
    return (text + b" " * length)[:length]


def error_lines(text, data_dir):
    lines = []
    for line in text.splitlines():
        line = line.strip().strip('"').replace('\\"', '"')
        at = line.find("error: ")
        if at >= 0:
            lines.append(line[at:].replace(data_dir.rstrip("/") + "/", "data/"))
    return lines


class BrokenDataTest(unittest.TestCase):
    maxDiff = None

    def test_a_broken_data_file_gives_the_same_error_lines_and_play_goes_on(self):
        work = tempfile.mkdtemp(prefix="sumweave-broken-")
        self.addCleanup(shutil.rmtree, work, True)
        site_dir = os.path.join(work, "site")
        shutil.copytree(os.environ["SUMWEAVE_WEB_SITE"], site_dir)
        with open(os.path.join(site_dir, "index.js")) as f:
            found = re.search(r'"filename":\s*"/data/%s",\s*"start":\s*(\d+),\s*"end":\s*(\d+)' % re.escape(BROKEN_ASSET),
                              f.read())
        self.assertIsNotNone(found, f"{BROKEN_ASSET} is not in the page's package")
        start, end = int(found.group(1)), int(found.group(2))
        with open(os.path.join(site_dir, "index.data"), "r+b") as f:
            f.seek(start)
            f.write(broken_bytes(end - start))

        data_dir = os.path.join(work, "data")
        shutil.copytree(os.path.join(os.environ["SUMWEAVE_SOURCE_DIR"], "data"), data_dir)
        with open(os.path.join(data_dir, BROKEN_ASSET), "r+b") as f:
            f.write(broken_bytes(os.path.getsize(os.path.join(data_dir, BROKEN_ASSET))))
        script = os.path.join(work, "script.txt")
        with open(script, "w") as f:
            f.write("wait 1.5\ntap? @button(Consent)\nwait 0.5\ntap? @button(Skip tutorial)\nwait 1.0\n"
                    f"dump {work}/desktop.json\nquit\n")
        run = subprocess.run([os.environ["SUMWEAVE_GAME_BINARY"], "--headless", "--data", data_dir, "--save-dir",
                              os.path.join(work, "save"), "--seed", str(SEED), "--script", script],
                             capture_output=True, text=True, timeout=600)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        desktop_errors = error_lines(run.stderr, data_dir)
        self.assertTrue(any(BROKEN_ASSET in line for line in desktop_errors), run.stderr)
        with open(os.path.join(work, "desktop.json")) as f:
            desktop = json.load(f)

        site = Site(site_dir)
        self.addCleanup(site.close)
        browser = Browser()
        self.addCleanup(browser.close)
        browser.open(site.url + f"?seed={SEED}")
        outcomes = browser.run_all(["wait 1.5", "tap? @button(Consent)", "wait 0.5", "tap? @button(Skip tutorial)",
                                    "wait 1.0", "dump"])
        self.assertTrue(all(o["ok"] for o in outcomes), outcomes)
        page = json.loads(outcomes[-1]["output"])
        self.assertEqual(error_lines(browser.console_text(), "/data"), desktop_errors)
        self.assertEqual(comparable(page), comparable(desktop), "the same fallbacks, the same game")


if __name__ == "__main__":
    unittest.main(verbosity=2)
