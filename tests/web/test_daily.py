"""The daily puzzle in the browser build: for a pinned date the page makes the
very board the desktop game makes (the puzzle comes from the date alone, and
the random source cuts its ranges alike on both standard libraries), plays it
to the end by taps, and marks the day on its calendar.

SUMWEAVE_WEB_SITE names the built page's folder, SUMWEAVE_GAME_BINARY the
desktop game, SUMWEAVE_SOURCE_DIR the source tree (for its data folder).
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Site  # noqa: E402

# A Monday (the easiest recipe) and a Sunday (the hardest).
DATES = ["2027-03-01", "2027-03-07"]
SEED = 7

# From the first start into the day's puzzle, each action followed by its settling time.
OPEN_DAILY = [
    "frames 1", "wait 1.5",
    "tap? @button(Consent)", "wait 0.5",
    "tap? @button(Skip tutorial)", "wait 1.0",
    "tap @button(More)", "wait 0.6",
    "tap @button(Daily puzzle)", "wait 0.8",
    "tap @button(Play today)", "wait 2.5",
]
# Every hint places one right number: enough of them finish the Monday.
HINTS = ["tap @button(Hint)", "wait 1.5"] * 3
CALENDAR = ["tap @button(More)", "wait 0.6", "tap @button(Daily puzzle)", "wait 0.8"]
# A solved daily ends on its result card; its "Back" returns to the levels.
BACK = ["tap @button(Back)", "wait 1.5"]


def board(dump):
    """The puzzle as the player gets it: every cell, the givens, and the pool in its order."""
    return {
        "holders": sorted(((h["coordinate"]["x"], h["coordinate"]["y"]), h["active"], h["fixed"], h["value"])
                          for h in dump["holders"]),
        "pool": [p["value"] for p in dump["pool"]],
    }


def day_state(dump, date):
    for day in dump["daily"]["calendar"]["days"]:
        if day["date"] == date:
            return day["state"]
    return "missing"


def taps_filling(blanks, pool):
    """Script lines that fill each (x, y, value) blank by a tap on it and one on a pool cell of its number."""
    free = list(enumerate(pool))
    lines = []
    for x, y, value in blanks:
        slot = next(i for i, v in free if v == value)
        free = [(i, v) for i, v in free if i != slot]
        lines += [f"tap @holder({x},{y})", f"tap @pool({slot})", "wait 0.6"]
    return lines


class DailyPuzzleTest(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        for name in ["SUMWEAVE_WEB_SITE", "SUMWEAVE_GAME_BINARY", "SUMWEAVE_SOURCE_DIR"]:
            if not os.environ.get(name):
                raise RuntimeError(f"{name} is not set")
        cls.site = Site(os.environ["SUMWEAVE_WEB_SITE"])

    @classmethod
    def tearDownClass(cls):
        cls.site.close()

    def run_desktop(self, date, lines):
        """Runs the lines on the desktop game headless at `date`, a dump after each 'dump'; returns the dumps."""
        work = tempfile.mkdtemp(prefix="sumweave-daily-")
        self.addCleanup(shutil.rmtree, work, True)
        script, count = [], 0
        for line in lines:
            if line == "dump":
                line = f"dump {work}/dump{count}.json"
                count += 1
            script.append(line)
        with open(os.path.join(work, "script.txt"), "w") as f:
            f.write("\n".join(script + ["quit"]) + "\n")
        data = os.path.join(os.environ["SUMWEAVE_SOURCE_DIR"], "data")
        run = subprocess.run([os.environ["SUMWEAVE_GAME_BINARY"], "--headless", "--data", data,
                              "--save-dir", os.path.join(work, "save"), "--seed", str(SEED), "--date", date,
                              "--script", os.path.join(work, "script.txt")],
                             capture_output=True, text=True, timeout=600)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        dumps = []
        for i in range(count):
            with open(os.path.join(work, f"dump{i}.json")) as f:
                dumps.append(json.load(f))
        return dumps

    def run_page(self, date, lines):
        """The same in a fresh page opened at `date`; returns the dumps."""
        browser = Browser(width=540, height=960)
        self.addCleanup(browser.close)
        browser.open(self.site.url + f"?seed={SEED}&date={date}")
        # Queued at once, so the lines follow each other frame by frame as in the desktop's script.
        outcomes = browser.run_all(lines)
        dumps = []
        for line, outcome in zip(lines, outcomes):
            self.assertTrue(outcome["ok"], f"'{line}' at {date}: {outcome['error']}")
            if line == "dump":
                dumps.append(json.loads(outcome["output"]))
        return dumps

    def test_the_page_makes_the_desktops_puzzle_of_a_pinned_date(self):
        for date in DATES:
            with self.subTest(date=date):
                desktop, = self.run_desktop(date, OPEN_DAILY + ["dump"])
                page, = self.run_page(date, OPEN_DAILY + ["dump"])
                self.assertEqual(desktop["daily"]["playing"], date)
                self.assertEqual(page["daily"]["playing"], date)
                self.assertTrue(any(not h["fixed"] for h in desktop["holders"] if h["active"]), "a puzzle with blanks")
                self.assertEqual(board(page), board(desktop))

    def test_the_days_puzzle_plays_to_its_end_in_the_page_and_is_marked(self):
        date = DATES[0]
        # The answers, from hints on the desktop: the blanks' numbers once it is solved,
        # before the finished board makes way for the next one.
        start, solved = self.run_desktop(date, OPEN_DAILY + ["dump"] + HINTS + ["dump"])
        self.assertEqual(solved["daily"]["solvedOnTime"], [date], "three hints finish the Monday on the desktop")
        givens = lambda dump: [h for h in board(dump)["holders"] if h[2]]  # noqa: E731
        self.assertEqual(givens(solved), givens(start), "still the day's board")
        values = {(h["coordinate"]["x"], h["coordinate"]["y"]): h["value"] for h in solved["holders"]}
        blanks = [(h["coordinate"]["x"], h["coordinate"]["y"], values[(h["coordinate"]["x"], h["coordinate"]["y"])])
                  for h in start["holders"] if h["active"] and not h["fixed"]]

        fill = taps_filling(blanks, [p["value"] for p in start["pool"]])
        page_start, page_solved, page_calendar = self.run_page(
            date, OPEN_DAILY + ["dump"] + fill + ["wait 4", "dump"] + BACK + CALENDAR + ["dump"])
        self.assertEqual(board(page_start), board(start))
        self.assertEqual(page_solved["daily"]["solvedOnTime"], [date])
        self.assertEqual(page_solved["daily"]["streak"], 1)
        # A daily puzzle is not a level: the level progress is untouched.
        self.assertEqual(page_solved["preferences"].get("CompletedLevel", {"int": 0}), {"int": 0})
        self.assertTrue(page_calendar["daily"]["calendar"]["open"])
        self.assertEqual(day_state(page_calendar, date), "solved")


if __name__ == "__main__":
    unittest.main()
