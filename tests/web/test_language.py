"""The page in the player's language: a browser whose languages are Russian
first shows the game in Russian with no choice made, and the page's
?lang= outranks the browser's list.

SUMWEAVE_WEB_SITE names the built page's folder, SUMWEAVE_SOURCE_DIR the
source tree (for the catalogues).
"""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Site  # noqa: E402

REACH_GAME = [
    "frames 1", "wait 1.5",
    "tap? @button(Consent)", "wait 0.5",
    "tap? @button(Skip tutorial)", "wait 1.0",
]


def texts(code):
    with open(os.path.join(os.environ["SUMWEAVE_SOURCE_DIR"], "data", "Languages", f"{code}.json"),
              encoding="utf-8") as f:
        return json.load(f)["texts"]


def label(dump, path):
    for item in dump["labels"]:
        if item["path"] == path:
            return item["text"]
    return None


class LanguageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = Site(os.environ["SUMWEAVE_WEB_SITE"])

    @classmethod
    def tearDownClass(cls):
        cls.site.close()

    def open_with_languages(self, languages, query=""):
        browser = Browser(width=540, height=960)
        self.addCleanup(browser.close)
        # The browser's own list, as a Russian system would give it, before any script of the page runs.
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source":
            "Object.defineProperty(navigator, 'languages', {get: () => %s});"
            "Object.defineProperty(navigator, 'language', {get: () => %s});"
            % (json.dumps(languages), json.dumps(languages[0]))})
        browser.open(self.site.url + "?seed=7" + query)
        browser.run_all(REACH_GAME)
        return browser

    def test_a_russian_browser_shows_russian_captions(self):
        browser = self.open_with_languages(["ru-RU", "ru", "en-US"])
        dump = browser.dump()
        ru = texts("ru")
        self.assertEqual(label(dump, "Canvas/GamePlayPanel/LevelCaption"),
                         ru["LEVEL_CAPTION_FORMAT"].replace("{0}", "1"))
        self.assertEqual(label(dump, "Canvas/GamePlayPanel/BottomBar/Hint/Text"), ru["BUTTON_HINT"])
        self.assertEqual(label(dump, "Canvas/GamePlayPanel/BottomBar/More/Text"), ru["BUTTON_MORE"])
        # Nothing was chosen, so nothing is stored: the browser's list decides each time.
        self.assertNotIn("Language", dump["preferences"])
        browser.run_all(["tap @button(More)", "wait 0.6", "tap @button(Settings)", "wait 0.8"])
        self.assertEqual(browser.dump()["settings"]["language"], "ru")

    def test_the_pages_lang_outranks_the_browsers_list(self):
        browser = self.open_with_languages(["ru-RU", "ru"], "&lang=de")
        dump = browser.dump()
        self.assertEqual(label(dump, "Canvas/GamePlayPanel/BottomBar/Hint/Text"), texts("de")["BUTTON_HINT"])


if __name__ == "__main__":
    unittest.main()
