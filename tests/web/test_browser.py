"""End-to-end tests of the browser build in headless Chromium: the page draws,
a level is played by real mouse and touch events, the board's looks show in
the dump and on the screen, progress survives a reload, and the page plays on
when local storage refuses to save.

SUMWEAVE_WEB_SITE names the built page's folder (build/<dir>/site).
"""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Site  # noqa: E402

SITE = os.environ.get("SUMWEAVE_WEB_SITE", "")
SOURCE_DIR = os.environ.get("SUMWEAVE_SOURCE_DIR", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CARRY_OFFSET = 100  # a carried cell floats this many canvas pixels above the finger


def centre(rect):
    return rect["x"] + rect["width"] / 2, rect["y"] + rect["height"] / 2


def holder(dump, x, y):
    for h in dump["holders"]:
        if h["coordinate"] == {"x": x, "y": y}:
            return h
    raise AssertionError(f"no holder ({x},{y}) in the dump")


def blanks(dump):
    return [h for h in dump["holders"] if h["active"] and not h["fixed"]]


def button(dump, name):
    for b in dump["pressable"]:
        if b["name"] == name:
            return b
    return None


def greenish(rgb):
    r, g, b = rgb
    return g > r + 10 and g > b + 10


class PageTest(unittest.TestCase):
    site = None

    @classmethod
    def setUpClass(cls):
        if not SITE:
            raise RuntimeError("SUMWEAVE_WEB_SITE is not set: it names the built page's folder")
        cls.site = Site(SITE)

    @classmethod
    def tearDownClass(cls):
        if cls.site:
            cls.site.close()

    def open_browser(self, **kwargs):
        browser = Browser(**kwargs)
        self.addCleanup(browser.close)
        return browser

    def start(self, browser, query="?seed=7"):
        return browser.open(self.site.url + query)

    # Past the first start's consent question and tutorial, by clicks on their buttons.
    def reach_game_by_clicks(self, browser, touch=False):
        browser.wait_game_seconds(1.5)
        for name in ["Consent", "Skip tutorial"]:
            b = button(browser.dump(), name)
            if b:
                x, y = centre(b["rect"])
                (browser.touch_canvas if touch else browser.click_canvas)(x, y)
                browser.wait_game_seconds(0.6)
        browser.wait_game_seconds(1.0)
        dump = browser.dump()
        self.assertEqual(dump["scene"], "Main", "the game screen after the first start's questions")
        return dump

    def errors(self, browser):
        return [e["message"] for e in browser.console() if e.get("level") == "SEVERE"]


class FirstFrameTest(PageTest):
    def test_page_draws_its_first_frame_letterboxed(self):
        # A window wider than the canvas: bars at the sides, the canvas centred.
        browser = self.open_browser(width=800, height=960)
        first = self.start(browser)
        self.assertGreater(first, 0)
        print(f"\nfirst frame after {first:.0f} ms of page time", file=sys.stderr)
        picture = browser.screenshot()
        left, top = browser.to_client(0, 0)
        right, _ = browser.to_client(1080, 1920)
        self.assertAlmostEqual(left, (800 - 540) / 2, delta=1)
        self.assertAlmostEqual(top, 0, delta=1)
        self.assertAlmostEqual(right, 800 - (800 - 540) / 2, delta=1)
        self.assertEqual(picture.at(20, 480), (0, 0, 0), "bars beside the canvas are black")
        background = browser.canvas_pixel(picture, 40, 40)
        self.assertGreater(sum(background), 600, f"the canvas shows the light background, not {background}")
        self.assertEqual(self.errors(browser), [])

    def test_high_density_screen_draws_at_device_pixels_and_taps_land(self):
        browser = self.open_browser()
        browser.cdp("Emulation.setDeviceMetricsOverride", {"width": 540, "height": 960, "deviceScaleFactor": 2,
                                                           "mobile": False})
        self.start(browser)
        size = browser.driver.execute_script(
            "const c = document.getElementById('canvas'); return [c.width, c.height, c.clientWidth, c.clientHeight]")
        self.assertEqual(size, [1080, 1920, 540, 960])
        self.reach_game_by_clicks(browser)


class PlayTest(PageTest):
    def test_level_one_by_taps_and_level_two_by_a_drag(self):
        browser = self.open_browser()
        self.start(browser)
        dump = self.reach_game_by_clicks(browser)
        self.assertEqual(dump["level"], 1)
        (blank,) = blanks(dump)
        bx, by = blank["coordinate"]["x"], blank["coordinate"]["y"]
        picture = browser.screenshot()
        empty = browser.canvas_pixel(picture, blank["rect"]["x"] + 20, blank["rect"]["y"] + 20)

        browser.click_canvas(*centre(blank["rect"]))
        browser.wait_game_seconds(0.2)
        self.assertTrue(holder(browser.dump(), bx, by)["highlighted"], "a tapped blank takes the focus")

        browser.click_canvas(*centre(dump["pool"][0]["rect"]))
        browser.wait_game_seconds(1.0)
        dump = browser.dump()
        placed = holder(dump, bx, by)
        self.assertEqual(placed["value"], "3")
        self.assertEqual(placed["look"], "RIGHT_FREE")
        self.assertEqual(dump["levelState"], "complete")
        fixed = [h for h in dump["holders"] if h["active"] and h["fixed"]]
        self.assertTrue(all(h["look"] == "SATISFY_FIXED" for h in fixed), [h["look"] for h in fixed])

        # On the screen: the placed cell is green where the blank was not, and
        # stronger than the fixed cells of the satisfied equation.
        picture = browser.screenshot()
        corner = lambda h: browser.canvas_pixel(picture, h["rect"]["x"] + 20, h["rect"]["y"] + 20)
        right, satisfied = corner(placed), corner(fixed[0])
        self.assertFalse(greenish(empty), f"the blank before: {empty}")
        self.assertTrue(greenish(right), f"the placed cell: {right}")
        self.assertTrue(greenish(satisfied), f"a satisfied fixed cell: {satisfied}")
        self.assertGreater((right[1] - right[0]) - (satisfied[1] - satisfied[0]), 10,
                           f"the right cell {right} stands out from the satisfied ones {satisfied}")

        # The next level comes by itself; its blank is filled by a drag.
        browser.wait_game_seconds(2.5)
        dump = browser.dump()
        self.assertEqual(dump["level"], 2)
        self.assertEqual(dump["completedLevel"], 1)
        (blank,) = blanks(dump)
        hx, hy = centre(blank["rect"])
        px, py = centre(dump["pool"][0]["rect"])
        browser.drag_canvas(px, py, hx, hy + CARRY_OFFSET)
        browser.wait_game_seconds(1.0)
        dump = browser.dump()
        self.assertEqual(holder(dump, blank["coordinate"]["x"], blank["coordinate"]["y"])["look"], "RIGHT_FREE")
        self.assertEqual(dump["levelState"], "complete")
        self.assertEqual(self.errors(browser), [])

    def test_touch_taps_play_in_a_touch_browser(self):
        browser = self.open_browser(mobile=True)
        self.start(browser)
        self.assertTrue(browser.driver.execute_script("return navigator.maxTouchPoints > 0"))
        dump = self.reach_game_by_clicks(browser, touch=True)
        (blank,) = blanks(dump)
        browser.touch_canvas(*centre(blank["rect"]))
        browser.wait_game_seconds(0.2)
        self.assertTrue(holder(browser.dump(), blank["coordinate"]["x"], blank["coordinate"]["y"])["highlighted"])
        browser.touch_canvas(*centre(dump["pool"][0]["rect"]))
        browser.wait_game_seconds(1.0)
        self.assertEqual(browser.dump()["levelState"], "complete", "one touch is one tap (no second, made-up click)")


class DevicesTest(PageTest):
    def test_sounds_are_decoded_and_the_music_plays_through_webaudio(self):
        browser = self.open_browser()
        self.start(browser)
        script = browser.driver.execute_script
        self.reach_game_by_clicks(browser)  # the clicks resume a suspended context
        self.assertEqual(script("return sumweave.audioState()"), "running")
        sounds = os.listdir(os.path.join(SOURCE_DIR, "data", "Sounds"))
        self.assertEqual(script("return sumweave.decodedSounds()"), len(sounds))
        self.assertGreaterEqual(script("return sumweave.audioSources()"), 1, "the music is a live source")

    def test_typed_keys_edit_a_field(self):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        browser = self.open_browser()
        self.start(browser, "?seed=7&dev=1")
        self.reach_game_by_clicks(browser)
        browser.must_run("tap @button(Edit)")
        browser.wait_game_seconds(2.0)
        dump = browser.dump()
        self.assertEqual(dump["scene"], "Editor")
        field = button(dump, "Equation Count")
        self.assertIsNotNone(field, "the editor's field is pressable")
        browser.click_canvas(*centre(field["rect"]))
        ActionChains(browser.driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).perform()
        browser.wait_frames()
        ActionChains(browser.driver).send_keys("37").perform()
        browser.wait_frames()
        ActionChains(browser.driver).send_keys(Keys.BACKSPACE).perform()
        browser.wait_frames()
        ActionChains(browser.driver).send_keys(Keys.ENTER).perform()
        browser.wait_game_seconds(0.2)
        self.assertEqual(browser.dump()["editor"]["fields"]["Equation Count"], "3")


class ProgressTest(PageTest):
    SOLVE_LEVEL_ONE = ["wait 1.5", "tap? @button(Consent)", "wait 0.5", "tap? @button(Skip tutorial)", "wait 1.0",
                       "tap @holder(2,0)", "tap @pool(0)", "wait 3.5"]

    def test_progress_survives_a_reload(self):
        browser = self.open_browser()
        self.start(browser)
        for line in self.SOLVE_LEVEL_ONE:
            browser.must_run(line)
        before = browser.dump()
        self.assertEqual((before["level"], before["completedLevel"]), (2, 1))
        stored = browser.driver.execute_script("return localStorage.getItem('sumweave.preferences')")
        self.assertIn('"CompletedLevel":{"int":1}', stored)

        browser.reload()
        browser.wait_game_seconds(2.0)
        after = browser.dump()
        self.assertEqual(after["scene"], "Main", "a returning player skips the tutorial")
        self.assertEqual((after["level"], after["completedLevel"]), (2, 1))
        self.assertEqual(after["preferences"], before["preferences"])

    def test_unreadable_saved_preferences_are_kept_aside_and_play_starts_afresh(self):
        browser = self.open_browser()
        self.start(browser)
        browser.driver.execute_script("localStorage.setItem('sumweave.preferences', '{\"CompletedLevel\": {\"int\"')")
        browser.reload()
        browser.wait_game_seconds(0.5)
        dump = browser.dump()
        self.assertNotIn("CompletedLevel", dump["preferences"])
        self.assertEqual(browser.driver.execute_script("return localStorage.getItem('sumweave.preferences.corrupt')"),
                         '{"CompletedLevel": {"int"')
        warned = [e["message"] for e in browser.console() if "could not be read" in e["message"]]
        self.assertEqual(len(warned), 1, warned)

    def test_play_goes_on_when_local_storage_refuses_to_save(self):
        browser = self.open_browser()
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": """
            Storage.prototype.setItem = function () {
                throw new DOMException('the quota has been exceeded', 'QuotaExceededError');
            };"""})
        self.start(browser)
        for line in self.SOLVE_LEVEL_ONE:
            browser.must_run(line)
        dump = browser.dump()
        self.assertEqual((dump["level"], dump["completedLevel"]), (2, 1), "progress is kept in memory")
        self.assertEqual(dump["preferences"]["CompletedLevel"], {"int": 1})
        told = [e["message"] for e in browser.console() if "cannot be saved" in e["message"]]
        self.assertEqual(len(told), 2, f"one warning and one notice, told once: {told}")
        notice = browser.driver.execute_script("return document.getElementById('notice').textContent")
        self.assertIn("cannot be saved", notice)


class AutomationTest(PageTest):
    def test_run_reports_each_outcome_and_goes_on_after_a_failure(self):
        browser = self.open_browser()
        self.start(browser)
        cases = [
            ("wait 0.1", True, ""),
            ("fly to the moon", False, "unknown command"),
            ("tap @button(NoSuchButton)", False, "no such target"),
            ("tap? @button(NoSuchButton)", True, ""),
            ("# a comment", True, ""),
            ("frames 2", True, ""),
        ]
        for line, ok, error in cases:
            with self.subTest(line=line):
                outcome = browser.run(line)
                self.assertEqual(outcome["ok"], ok, outcome)
                self.assertIn(error, outcome["error"])
        outcome = browser.run("dump")
        self.assertTrue(outcome["ok"], outcome)
        self.assertIn('"scene"', outcome["output"])
        self.assertEqual(browser.dump()["scene"], browser.driver.execute_script("return sumweave.dump().scene"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
