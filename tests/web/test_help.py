"""The help a player asks for, played in the page by taps on its canvas:
"Where to look?" marks the sum to settle and spends nothing, and the hint
that follows says why its number belongs there.

SUMWEAVE_WEB_SITE names the built page's folder (build/<dir>/site).
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_browser import PageTest, blanks, button, centre  # noqa: E402


def marked(dump):
    return {(c["x"], c["y"]) for c in dump["helpLine"]["marked"]}


class HelpTest(PageTest):
    def test_a_nudge_then_an_explained_hint_by_taps(self):
        browser = self.open_browser()
        self.start(browser)
        dump = self.reach_game_by_clicks(browser)
        self.assertEqual(dump["level"], 1)
        (blank,) = blanks(dump)
        hints, pool = dump["hints"], [slot["value"] for slot in dump["pool"]]

        browser.click_canvas(*centre(button(dump, "Nudge")["rect"]))
        dump = browser.wait_until(lambda d: d["helpLine"]["showing"], "the line of help after a tap on Nudge")
        self.assertEqual(dump["explain"]["nudge"]["technique"], "single")
        self.assertIn((blank["coordinate"]["x"], blank["coordinate"]["y"]), marked(dump))
        self.assertEqual(len(marked(dump)), 5, "one sum of five cells is marked")
        self.assertEqual(dump["hints"], hints, "a nudge spends no hint")
        self.assertEqual([slot["value"] for slot in dump["pool"]], pool)
        self.assertTrue(all(h["value"] is None for h in blanks(dump)), "a nudge places nothing")
        self.assertEqual(dump["statistics"]["nudges"], 1)

        browser.click_canvas(*centre(button(dump, "Hint")["rect"]))
        dump = browser.wait_until(lambda d: d["explain"]["hint"] is not None, "the reason of the hint")
        said = dump["explain"]["hint"]
        self.assertEqual(said["technique"], "single")
        self.assertIn("so \u25a1 is " + pool[0], said["text"])
        self.assertEqual(dump["helpLine"]["text"], said["text"])
        dump = browser.wait_until(lambda d: d["levelState"] == "complete" or d["level"] == 2, "the hinted level done")
        self.assertEqual(dump["statistics"]["hintsExplained"], 1)
        self.assertEqual(dump["statistics"]["hintsUsed"], 1)
        self.assertEqual(self.errors(browser), [])


if __name__ == "__main__":
    unittest.main()
