"""End-to-end tests of the browser build in headless Chromium: the page draws,
a level is played by real mouse and touch events, the board's looks show in
the dump and on the screen, progress survives a reload, and the page plays on
when local storage refuses to save.

SUMWEAVE_WEB_SITE names the built page's folder (build/<dir>/site).
"""
import os
import sys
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

    # Past the first start's consent question and tutorial, by taps on their buttons.
    def reach_game_by_clicks(self, browser, touch=False):
        tap = browser.touch_canvas if touch else browser.click_canvas
        browser.wait_game_seconds(1.5)
        for name in ["Consent", "Skip tutorial"]:
            dump = browser.wait_until(lambda d: button(d, name) or d["scene"] == "Main" and d["levelState"] == "playing",
                                      f"the '{name}' button or the game screen")
            b = button(dump, name)
            if b:
                tap(*centre(b["rect"]))
                browser.wait_until(lambda d: not button(d, name), f"'{name}' answered by a tap")
        dump = browser.wait_until(lambda d: d["scene"] == "Main" and d["levelState"] == "playing",
                                  "the game screen after the first start's questions")
        # The board settles (its cells come in) before a test taps them.
        browser.wait_game_seconds(1.0)
        return browser.dump()

    def errors(self, browser):
        return [e["message"] for e in browser.console() if e.get("level") == "SEVERE"]


# Keeps the canvas as the game's first frame left it: this runs before the
# game's own callback in every animation frame, so the first time it sees a
# frame counted the canvas still shows that frame.
KEEP_FIRST_FRAME = """
(function look() {
    if (window.sumweave && sumweave.frames() > 0) {
        window.firstFramePng = document.getElementById('canvas').toDataURL('image/png');
        return;
    }
    requestAnimationFrame(look);
})();"""


class FirstFrameTest(PageTest):
    def test_page_draws_its_first_frame_letterboxed(self):
        import base64
        from browser import Picture
        # A window wider than the canvas: bars at the sides, the canvas centred.
        browser = self.open_browser(width=800, height=960)
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": KEEP_FIRST_FRAME})
        first = self.start(browser)
        self.assertGreater(first, 0)
        print(f"\nfirst frame after {first:.0f} ms of page time", file=sys.stderr)
        left, top = browser.to_client(0, 0)
        right, _ = browser.to_client(1080, 1920)
        self.assertAlmostEqual(left, (800 - 540) / 2, delta=1)
        self.assertAlmostEqual(top, 0, delta=1)
        self.assertAlmostEqual(right, 800 - (800 - 540) / 2, delta=1)
        png = browser.wait_script("window.firstFramePng", "the first frame kept")
        picture = Picture.from_png(base64.b64decode(png[png.index(",") + 1:]))
        self.assertEqual((picture.width, picture.height), (800, 960))
        # The room beside the canvas takes the background's colour, not black.
        self.assertGreater(sum(picture.at(20, 480)), 600, f"the bar beside the canvas is {picture.at(20, 480)}")
        # The first frame paints the whole canvas (whichever screen comes first);
        # on the game screen the light background shows.
        for x, y in [(40, 40), (1040, 40), (40, 1880), (1040, 1880)]:
            self.assertNotEqual(browser.backing_pixel(picture, x, y), (0, 0, 0), f"the canvas at ({x}, {y})")
        self.reach_game_by_clicks(browser)
        _, picture = browser.capture_when("d.scene === 'Main'")
        self.assertGreater(sum(picture.at(20, 480)), 600, f"the bar beside the game is {picture.at(20, 480)}")
        background = browser.backing_pixel(picture, 40, 40)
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


def solved(level):
    """In-page condition: `level` is on the board and solved (a passing state: the next level follows)."""
    return f"d.level === {level} && d.levelState === 'complete'"


class PlayTest(PageTest):
    def test_level_one_by_taps_and_level_two_by_a_drag(self):
        browser = self.open_browser()
        self.start(browser)
        dump = self.reach_game_by_clicks(browser)
        self.assertEqual(dump["level"], 1)
        (blank,) = blanks(dump)
        bx, by = blank["coordinate"]["x"], blank["coordinate"]["y"]
        _, picture = browser.capture_when("true")
        empty = browser.backing_pixel(picture, blank["rect"]["x"] + 20, blank["rect"]["y"] + 20)

        browser.click_canvas(*centre(blank["rect"]))
        browser.wait_until(lambda d: holder(d, bx, by)["highlighted"], "a tapped blank takes the focus")

        answer = dump["pool"][0]["value"]
        browser.click_canvas(*centre(dump["pool"][0]["rect"]))
        dump, picture = browser.capture_when(solved(1), settle=0.5)
        placed = holder(dump, bx, by)
        self.assertEqual(placed["value"], answer)
        self.assertEqual(placed["look"], "RIGHT_FREE")
        fixed = [h for h in dump["holders"] if h["active"] and h["fixed"]]
        self.assertTrue(all(h["look"] == "SATISFY_FIXED" for h in fixed), [h["look"] for h in fixed])

        # On the screen: the placed cell is green where the blank was not, and
        # stronger than the fixed cells of the satisfied equation.
        corner = lambda h: browser.backing_pixel(picture, h["rect"]["x"] + 20, h["rect"]["y"] + 20)
        right, satisfied = corner(placed), corner(fixed[0])
        self.assertFalse(greenish(empty), f"the blank before: {empty}")
        self.assertTrue(greenish(right), f"the placed cell: {right}")
        self.assertTrue(greenish(satisfied), f"a satisfied fixed cell: {satisfied}")
        self.assertGreater((right[1] - right[0]) - (satisfied[1] - satisfied[0]), 10,
                           f"the right cell {right} stands out from the satisfied ones {satisfied}")

        # The next level comes by itself; its blank is filled by a drag.
        browser.wait_until(lambda d: d["level"] == 2 and d["levelState"] == "playing", "level 2 on the board")
        browser.wait_game_seconds(1.0)
        dump = browser.dump()
        self.assertEqual(dump["completedLevel"], 1)
        (blank,) = blanks(dump)
        hx, hy = centre(blank["rect"])
        px, py = centre(dump["pool"][0]["rect"])
        browser.drag_canvas(px, py, hx, hy + CARRY_OFFSET)
        dump, _ = browser.capture_when(solved(2))
        self.assertEqual(holder(dump, blank["coordinate"]["x"], blank["coordinate"]["y"])["look"], "RIGHT_FREE")
        self.assertEqual(self.errors(browser), [])

    def test_frames_drawn_in_part_leave_the_picture_a_whole_frame_draws(self):
        """A frame draws only where its calls differ from the shown frame's: a cell
        carried over the board, drawn in part frame by frame, leaves the canvas
        with the same pixels as one frame drawn whole."""
        browser = self.open_browser()
        browser.cdp("Emulation.setDeviceMetricsOverride",
                    {"width": 540, "height": 960, "deviceScaleFactor": 2, "mobile": False})
        self.start(browser)
        dump = self.reach_game_by_clicks(browser)
        px, py = centre(dump["pool"][0]["rect"])
        # A cell carried over the board and held still there: the frames on its
        # way were drawn in part, each where it left and where it came.
        parts = browser.driver.execute_script("return sumweave.partFrames()")
        ax, ay = browser.to_client(px, py)
        bx, by = browser.to_client(200, 400)
        browser._mouse("mouseMoved", ax, ay)
        browser._mouse("mousePressed", ax, ay)
        browser.wait_frames()
        for i in range(1, 25):
            t = i / 24
            browser.cdp("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": ax + (bx - ax) * t,
                                                     "y": ay + (by - ay) * t, "button": "left", "buttons": 1})
            browser.wait_frames(1)
        browser.wait_game_seconds(1.0)
        self.assertGreater(browser.driver.execute_script("return sumweave.partFrames()") - parts, 10,
                           "the carried cell's frames are drawn in part")
        pictures = browser.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const canvas = document.getElementById('canvas');
            const before = canvas.toDataURL('image/png');
            const from = sumweave.frames();
            sumweave.redrawWhole();
            (function look() {
                if (sumweave.frames() >= from + 2) done([before, canvas.toDataURL('image/png')]);
                else requestAnimationFrame(look);
            })();""")
        import base64
        from browser import Picture
        parts, whole = (Picture.from_png(base64.b64decode(p[p.index(",") + 1:])) for p in pictures)
        self.assertEqual((parts.width, parts.height), (whole.width, whole.height))
        self.assertEqual((whole.width, whole.height), (1080, 1920))
        # Shapes cut by the frame's limit may blend an edge pixel a few levels
        # apart; what a stale part of the picture would leave is far more.
        differ = [(x, y) for y in range(0, whole.height, 2) for x in range(0, whole.width, 2)
                  if max(abs(a - b) for a, b in zip(parts.at(x, y), whole.at(x, y))) > 24]
        self.assertEqual(differ[:20], [], f"{len(differ)} sampled pixels differ from a whole frame: " + str([(x, y, parts.at(x, y), whole.at(x, y)) for x, y in differ[:8]]))
        browser._mouse("mouseReleased", bx, by)
        browser.wait_until(lambda d: d["pool"][0]["present"], "the cell back in the pool")
        self.assertEqual(self.errors(browser), [])

    def test_touch_taps_play_in_a_touch_browser(self):
        browser = self.open_browser(mobile=True)
        self.start(browser)
        self.assertTrue(browser.driver.execute_script("return navigator.maxTouchPoints > 0"))
        dump = self.reach_game_by_clicks(browser, touch=True)
        (blank,) = blanks(dump)
        bx, by = blank["coordinate"]["x"], blank["coordinate"]["y"]
        browser.touch_canvas(*centre(blank["rect"]))
        browser.wait_until(lambda d: holder(d, bx, by)["highlighted"], "a touched blank takes the focus")
        answer = dump["pool"][0]["value"]
        browser.touch_canvas(*centre(dump["pool"][0]["rect"]))
        dump, _ = browser.capture_when(solved(1))
        self.assertEqual(holder(dump, bx, by)["value"], answer, "one touch is one tap (no second, made-up click)")


# Counts, per tap, whether the page got its press and release between the same two frames.
COUNT_TAPS = """
window.tapFrames = [];
for (const [down, up] of [['mousedown', 'mouseup'], ['touchstart', 'touchend']]) {
    window.addEventListener(down, () => tapFrames.push([sumweave.frames(), null]), true);
    window.addEventListener(up, () => { if (tapFrames.length) tapFrames[tapFrames.length - 1][1] = sumweave.frames(); }, true);
}"""


# A long task on the page's thread just before a tap: the browser's tap (press,
# then release 50 ms later) waits behind it, so both tend to arrive together.
LONG_TASK = "setTimeout(() => { const t = performance.now(); while (performance.now() - t < 400); }, 0);"


class SlowPageTest(PageTest):
    """A phone too slow for its frames: the page's processor slowed six times,
    and a long task before every tap. Quick taps (50 ms) then arrive between
    the same two frames, or are carried by frames far apart; none is lost."""

    def test_a_slowed_page_loses_no_tap(self):
        browser = self.open_browser(mobile=True)
        self.start(browser)
        browser.driver.execute_script(COUNT_TAPS)
        browser.cdp("Emulation.setCPUThrottlingRate", {"rate": 6})
        dump = self.reach_game_by_clicks(browser, touch=True)
        for level, tap in [(1, browser.touch_canvas), (2, browser.click_canvas)]:
            dump = browser.wait_until(lambda d: d["level"] == level and d["levelState"] == "playing",
                                      f"level {level} on the board")
            browser.wait_game_seconds(1.0)
            dump = browser.dump()
            (blank,) = blanks(dump)
            bx, by = blank["coordinate"]["x"], blank["coordinate"]["y"]
            browser.driver.execute_script(LONG_TASK)
            tap(*centre(blank["rect"]))
            browser.wait_until(lambda d: holder(d, bx, by)["highlighted"], f"level {level}: the tapped blank has focus")
            browser.driver.execute_script(LONG_TASK)
            tap(*centre(dump["pool"][0]["rect"]))
            dump, _ = browser.capture_when(solved(level))
            self.assertEqual(holder(dump, bx, by)["look"], "RIGHT_FREE")
        taps = browser.driver.execute_script("return tapFrames")
        together = sum(1 for down, up in taps if down == up)
        print(f"\n{len(taps)} taps on the slowed page, {together} with press and release between the same two frames",
              file=sys.stderr)
        self.assertEqual(self.errors(browser), [])


class DevicesTest(PageTest):
    def test_sounds_are_decoded_and_the_music_plays_through_webaudio(self):
        browser = self.open_browser()
        self.start(browser)
        script = browser.driver.execute_script
        self.reach_game_by_clicks(browser)  # the clicks resume a suspended context
        self.assertEqual(script("return sumweave.audioState()"), "running")
        sounds = os.listdir(os.path.join(SOURCE_DIR, "data", "Sounds"))
        browser.wait_script(f"sumweave.decodedSounds() >= {len(sounds)}", "every clip decoded")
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


    def test_keys_play_level_one_and_the_wheel_scrolls_the_map(self):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        browser = self.open_browser()
        self.start(browser)
        self.reach_game_by_clicks(browser)
        # An arrow chooses the blank, the digit sends the pool's number to it.
        ActionChains(browser.driver).send_keys(Keys.ARROW_RIGHT).perform()
        browser.wait_until(lambda d: d["keyboard"]["selected"] is not None, "a blank chosen by the arrow")
        value = next(p["value"] for p in browser.dump()["pool"] if p["present"])
        ActionChains(browser.driver).send_keys(value).perform()
        browser.wait_until(lambda d: d["completedLevel"] >= 1, "level one solved by keys")
        browser.wait_until(lambda d: d["level"] == 2 and d["levelState"] == "playing" and not d["levelCompleteSequence"],
                           "level two, the level-complete panel gone")
        browser.wait_game_seconds(0.5)
        # Shift+Tab puts the ring on the bottom row's last live button; Enter presses it.
        ActionChains(browser.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
        browser.wait_until(lambda d: d["keyboard"]["focus"] is not None and d["keyboard"]["focus"]["name"] == "More",
                           "the ring on More")
        ActionChains(browser.driver).send_keys(Keys.ENTER).perform()
        browser.wait_until(lambda d: any(p["name"] == "MorePanel" for p in d["panels"]), "the options by Enter")
        ActionChains(browser.driver).send_keys(Keys.ESCAPE).perform()
        browser.wait_until(lambda d: not any(p["name"] == "MorePanel" for p in d["panels"]), "the options closed")
        browser.must_run("tap @button(LevelCaption)")
        before = browser.wait_until(lambda d: d["levelMap"]["open"], "the level map")["levelMap"]["offset"]
        x, y = browser.to_client(540, 900)
        browser.driver.execute_script(
            "document.getElementById('canvas').dispatchEvent(new WheelEvent('wheel',"
            " {deltaY: 300, deltaMode: 0, clientX: arguments[0], clientY: arguments[1], bubbles: true, cancelable: true}))",
            x, y)
        after = browser.wait_until(lambda d: d["levelMap"]["offset"] > before, "the map scrolled by the wheel")
        self.assertGreater(after["levelMap"]["offset"], before)
        self.assertEqual(self.errors(browser), [])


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
        # Written as the next page starts: the page being left writes its own save.
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": """
            localStorage.setItem('sumweave.preferences', '{"CompletedLevel": {"int"');"""})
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
