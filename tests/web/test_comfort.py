"""The browser build keeps undo's board and the statistics in its local
storage: a level left half-way comes back after a reload with its moves (and
what undo left to redo), and the statistics of the levels played survive it too.

SUMWEAVE_WEB_SITE names the built page's folder (build/<dir>/site).
"""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402
from test_browser import PageTest  # noqa: E402

PREFERENCES = "sumweave.preferences"


def blanks(dump):
    return [h for h in dump["holders"] if h["active"] and not h["fixed"]]


def placed(dump):
    return {(h["coordinate"]["x"], h["coordinate"]["y"]): h["value"] for h in blanks(dump) if h["value"] is not None}


def tap_holder(h):
    return "tap @holder(%d,%d)" % (h["coordinate"]["x"], h["coordinate"]["y"])


class ComfortTest(PageTest):
    def stored(self, browser):
        text = browser.driver.execute_script("return localStorage.getItem(arguments[0])", PREFERENCES)
        return json.loads(text) if text else {}

    # An interstitial between levels covers the board until its countdown ends and it is closed.
    def clear_ads(self, browser):
        dump = browser.dump()
        for _ in range(30):
            if not dump["ad"]["showing"]:
                break
            browser.must_run("wait 0.5")
            browser.must_run("tap? @button(Close)")
            dump = browser.dump()
        return dump

    def test_a_level_left_half_way_and_the_statistics_survive_a_reload(self):
        browser = Browser()
        self.addCleanup(browser.close)
        browser.open(self.site.url + "?seed=7")
        for line in ["wait 1.5", "tap? @button(Consent)", "wait 0.5", "tap? @button(Skip tutorial)", "wait 1.0"]:
            browser.must_run(line)
        # Levels with one blank are solved (their one pool cell is the answer) until one has more.
        dump = self.clear_ads(browser)
        rounds = 0
        while len(blanks(dump)) == 1 and rounds < 40:
            rounds += 1
            browser.must_run(tap_holder(blanks(dump)[0]))
            browser.must_run("tap @pool(0)")
            browser.must_run("wait 3.5")
            dump = self.clear_ads(browser)
        self.assertGreaterEqual(len(blanks(dump)), 2, "a level with two blanks or more within the first 40")
        level = dump["level"]
        solved = dump["completedLevel"]
        browser.must_run(tap_holder(blanks(dump)[0]))
        browser.must_run("tap @pool(0)")
        browser.must_run("wait 0.8")
        before = browser.dump()
        self.assertEqual(len(placed(before)), 1)
        self.assertEqual(before["resume"]["levels"], [level])
        stored = self.stored(browser)
        self.assertIn("ResumeBoards", stored)
        self.assertEqual(json.loads(stored["Statistics"]["string"])["completed"], solved)

        browser.reload()
        browser.wait_game_seconds(2.0)
        after = browser.dump()
        self.assertEqual(after["level"], level)
        self.assertEqual(after["resume"]["restoredLevel"], level)
        self.assertEqual(placed(after), placed(before))
        self.assertEqual(after["statistics"]["completed"], solved)
        self.assertTrue(after["undo"]["available"])

        browser.must_run("undo")
        browser.must_run("wait 0.8")
        undone = browser.dump()
        self.assertEqual(placed(undone), {})
        self.assertFalse(undone["undo"]["available"])
        # Back at its start the level keeps its record for the move that can be redone.
        record = json.loads(self.stored(browser)["ResumeBoards"]["string"])["boards"][0]
        self.assertEqual(record["level"], level)
        self.assertEqual(record["history"], [[]])
        self.assertEqual(len(record["redo"]), 1)
        browser.must_run("redo")
        browser.must_run("wait 0.8")
        self.assertEqual(placed(browser.dump()), placed(before))


if __name__ == "__main__":
    unittest.main()
