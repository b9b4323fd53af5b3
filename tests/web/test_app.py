"""The page as a phone's app, in headless Chromium: installable (a valid web
app manifest and a service worker), playable offline after one visit, a
first visit under 1.5 MB over the wire, a new build replacing the old files
while the saves stay, and the game inside a phone's safe area at phone and
tablet sizes, with nothing to scroll or zoom, paused while hidden.

SUMWEAVE_WEB_SITE names the built page's folder (build/<dir>/site).
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Picture, Site  # noqa: E402
from test_browser import PageTest, SOURCE_DIR, SITE, blanks, centre, holder, solved  # noqa: E402

FIRST_VISIT_LIMIT = 1_500_000  # bytes over the wire
KEPT_FILES = ["./", "index.html", "index.js", "index.wasm", "index.data", "manifest.webmanifest",
              "icon-192.png", "icon-512.png", "icon-maskable-192.png", "icon-maskable-512.png"]


def preset(table, key):
    with open(os.path.join(SOURCE_DIR, "data", "Presets", table), encoding="utf-8") as f:
        return next(e["value"] for e in json.load(f)["keyAndValues"] if e["key"] == key)


class InstallTest(PageTest):
    def installed(self, browser):
        """Waits until the service worker controls the page and its cache holds every kept file."""
        browser.wait_script("navigator.serviceWorker.controller !== null", "the service worker controls the page")
        return browser.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            navigator.serviceWorker.ready.then(() => caches.keys()).then(keys => Promise.all(keys.map(
                k => caches.open(k).then(c => c.keys()).then(r => [k, r.map(q => new URL(q.url).pathname)]))))
              .then(done);""")

    def test_manifest_is_valid_and_the_page_installable(self):
        browser = self.open_browser(mobile=True)
        self.start(browser)
        self.installed(browser)
        manifest = browser.cdp("Page.getAppManifest")
        self.assertEqual(manifest["errors"], [], manifest)
        self.assertTrue(manifest["url"].endswith("/manifest.webmanifest"))
        data = json.loads(manifest["data"])
        self.assertEqual((data["name"], data["short_name"], data["orientation"], data["display"]),
                         ("Sumweave", "Sumweave", "portrait", "standalone"))
        self.assertEqual(data["background_color"], "#" + preset("ColorPresets.json", "UI_LOADING_BG")[1:7].lower())
        gradient = preset("GradientPresets.json", "BACKGROUND")["colorKeys"]
        self.assertEqual(data["theme_color"], "#" + max(gradient, key=lambda k: k["time"])["color"][1:7].lower())
        icons = {(i["sizes"], i["purpose"]) for i in data["icons"]}
        self.assertEqual(icons, {(s, p) for s in ("192x192", "512x512") for p in ("any", "maskable")})
        for icon in data["icons"]:
            with self.subTest(icon=icon["src"]):
                with open(os.path.join(SITE, icon["src"]), "rb") as f:
                    picture = Picture.from_png(f.read())
                self.assertEqual(f"{picture.width}x{picture.height}", icon["sizes"])
                if icon["purpose"] == "maskable":
                    # A mask may cut anything outside the middle circle: the ground fills the
                    # square (opaque corners) and the board stays inside the circle.
                    corner = picture.rows[0][:4]
                    self.assertEqual(corner[3], 255, "opaque corners")
                    w = picture.width
                    ground = picture.at(0, 0)
                    for x, y in [(int(w * 0.5 + w * 0.4 * c), int(w * 0.5 + w * 0.4 * s))
                                 for c, s in [(1, 0), (0.707, 0.707), (0, 1), (-0.707, 0.707), (-1, 0), (0, -1)]]:
                        self.assertEqual(picture.at(min(x, w - 1), min(y, w - 1)), ground, (x, y))
        self.assertEqual(browser.cdp("Page.getInstallabilityErrors")["installabilityErrors"], [])
        theme = browser.driver.execute_script("return document.querySelector('meta[name=theme-color]').content")
        self.assertEqual(theme, data["theme_color"])
        self.assertEqual(self.errors(browser), [])

    def test_after_one_visit_the_game_plays_offline(self):
        site = Site(SITE)  # its own server, to be shut down
        self.addCleanup(site.close)
        browser = self.open_browser()
        browser.open(site.url + "?seed=7")
        caches = self.installed(browser)
        self.assertEqual(len(caches), 1, caches)
        self.assertEqual(sorted(caches[0][1]), sorted("/" + f.lstrip("./") for f in KEPT_FILES))

        site.close()
        browser.cdp("Network.enable")
        browser.cdp("Network.emulateNetworkConditions",
                    {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        browser.reload()
        self.assertFalse(browser.driver.execute_script("return navigator.onLine"))
        dump = self.reach_game_by_clicks(browser)
        (blank,) = blanks(dump)
        browser.click_canvas(*centre(blank["rect"]))
        bx, by = blank["coordinate"]["x"], blank["coordinate"]["y"]
        browser.wait_until(lambda d: holder(d, bx, by)["highlighted"], "offline: the tapped blank has focus")
        browser.click_canvas(*centre(dump["pool"][0]["rect"]))
        browser.capture_when(solved(1))

    def test_first_visit_is_small(self):
        site = Site(SITE)
        self.addCleanup(site.close)
        browser = self.open_browser()
        browser.open(site.url + "?seed=7")
        self.installed(browser)  # the service worker's own fetches count too
        sent = site.sent
        print(f"\nfirst visit: {sent} bytes over the wire", file=sys.stderr)
        self.assertLess(sent, FIRST_VISIT_LIMIT)
        encodings = browser.driver.execute_script(
            "return performance.getEntriesByType('resource').map(e => [e.name, e.encodedBodySize, e.decodedBodySize])")
        big = [e for e in encodings if e[2] > 10000]
        self.assertTrue(big and all(e[1] < e[2] for e in big), f"large files come compressed: {big}")

    def test_a_new_build_replaces_the_kept_files_and_the_saves_stay(self):
        folder = tempfile.mkdtemp(prefix="sumweave-site-")
        self.addCleanup(shutil.rmtree, folder, True)
        copy = os.path.join(folder, "site")
        shutil.copytree(SITE, copy)
        site = Site(copy)
        self.addCleanup(site.close)
        browser = self.open_browser()
        browser.open(site.url + "?seed=7")
        for line in ["wait 1.5", "tap? @button(Consent)", "wait 0.5", "tap? @button(Skip tutorial)", "wait 1.0"]:
            browser.must_run(line)
        (blank,) = blanks(browser.dump())
        for line in ["tap @holder(%d,%d)" % (blank["coordinate"]["x"], blank["coordinate"]["y"]), "tap @pool(0)",
                     "wait 3.5"]:
            browser.must_run(line)
        self.assertEqual(browser.dump()["completedLevel"], 1)
        (old_cache, _), = self.installed(browser)

        # The next build: another page, finished by the same step as the real build.
        page = os.path.join(copy, "index.html")
        with open(page, encoding="utf-8") as f:
            text = f.read()
        with open(page, "w", encoding="utf-8") as f:
            f.write(text.replace("<title>", '<meta name="build" content="next"><title>'))
        subprocess.run([sys.executable, os.path.join(SOURCE_DIR, "tools", "pack_site.py"), copy, SOURCE_DIR],
                       check=True, stdout=subprocess.DEVNULL)
        browser.driver.execute_script("navigator.serviceWorker.getRegistration().then(r => r.update())")
        # The new worker fills its cache and drops the old one.
        caches = browser.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const old = arguments[0];
            (function look() {
                caches.keys().then(keys => {
                    if (keys.length === 1 && keys[0] !== old) done(keys); else setTimeout(look, 50);
                });
            })();""", old_cache)
        self.assertNotEqual(caches[0], old_cache)
        browser.reload()
        self.assertTrue(browser.driver.execute_script("return !!document.querySelector('meta[name=build]')"),
                        "the page of the new build")
        browser.wait_game_seconds(1.0)
        self.assertEqual(browser.dump()["completedLevel"], 1, "progress survives the update")


class PhoneTest(PageTest):
    # Portrait phones from small to large, and a tablet on its side.
    SIZES = [(360, 640, 2), (390, 844, 3), (430, 932, 3), (1180, 820, 2)]
    INSETS = {"top": 47, "bottom": 34, "left": 0, "right": 0}

    def open_phone(self, width, height, scale):
        browser = self.open_browser(width=width, height=height, mobile=True)
        browser.cdp("Emulation.setDeviceMetricsOverride",
                    {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": True})
        return browser

    def test_the_game_fits_the_safe_area_and_nothing_scrolls_or_zooms(self):
        for width, height, scale in self.SIZES:
            with self.subTest(size=f"{width}x{height}"):
                browser = self.open_phone(width, height, scale)
                insets = dict(self.INSETS) if height > width else {"top": 0, "bottom": 20, "left": 44, "right": 44}
                browser.cdp("Emulation.setSafeAreaInsetsOverride", {"insets": insets})
                self.start(browser)
                dump = self.reach_game_by_clicks(browser, touch=True)
                safe = (insets["left"], insets["top"], width - insets["right"], height - insets["bottom"])
                rects = [("button " + b["name"], b["rect"]) for b in dump["pressable"]]
                rects += [("holder", h["rect"]) for h in dump["holders"] if h["active"]]
                rects += [("pool", p["rect"]) for p in dump["pool"]]
                self.assertGreater(len(rects), 5)
                for what, r in rects:
                    x0, y0 = browser.to_client(r["x"], r["y"])
                    x1, y1 = browser.to_client(r["x"] + r["width"], r["y"] + r["height"])
                    self.assertTrue(safe[0] - 0.5 <= x0 and x1 <= safe[2] + 0.5 and safe[1] - 0.5 <= y0
                                    and y1 <= safe[3] + 0.5, f"{what} {(x0, y0, x1, y1)} outside {safe}")
                # A pinch and a double tap leave the page as it was.
                cx, cy = width / 2, height * 0.15
                browser.cdp("Input.synthesizePinchGesture", {"x": cx, "y": cy, "scaleFactor": 2.5,
                                                             "gestureSourceType": "touch"})
                browser.cdp("Input.synthesizeTapGesture", {"x": cx, "y": cy, "tapCount": 2,
                                                           "gestureSourceType": "touch"})
                browser.wait_frames()
                view = browser.driver.execute_script(
                    "return [visualViewport.scale, scrollX, scrollY, document.documentElement.scrollWidth,"
                    " document.documentElement.scrollHeight, innerWidth, innerHeight]")
                self.assertEqual(view[:3], [1, 0, 0], f"zoom and scroll after a pinch and a double tap: {view}")
                self.assertLessEqual(view[3], view[5])
                self.assertLessEqual(view[4], view[6])
                self.assertEqual(self.errors(browser), [])
                browser.close()

    def test_hidden_page_pauses_and_a_closing_page_saves(self):
        browser = self.open_phone(390, 844, 3)
        self.start(browser)
        self.reach_game_by_clicks(browser, touch=True)
        script = browser.driver.execute_script
        self.assertEqual(script("return sumweave.audioState()"), "running")
        hide = """Object.defineProperty(document, 'visibilityState', {value: arguments[0], configurable: true});
                  Object.defineProperty(document, 'hidden', {value: arguments[0] === 'hidden', configurable: true});
                  document.dispatchEvent(new Event('visibilitychange'));"""
        script(hide, "hidden")
        browser.wait_script("sumweave.audioState() === 'suspended'", "the music stops while hidden")
        # The page's own animation frames go on; the game's do not.
        frames = script("return sumweave.frames()")
        script("window.__ticks = 0; (function t() { if (++window.__ticks < 30) requestAnimationFrame(t); })();")
        browser.wait_script("window.__ticks >= 30", "thirty animation frames")
        self.assertEqual(script("return sumweave.frames()"), frames, "no game frame while hidden")
        script(hide, "visible")
        browser.wait_frames()
        browser.wait_script("sumweave.audioState() === 'running'", "the music is back")

        # Every change is written at once; leaving the page writes it all again.
        self.assertIn("IsFirstTime", script("return localStorage.getItem('sumweave.preferences')"))
        script("localStorage.removeItem('sumweave.preferences'); window.dispatchEvent(new Event('pagehide'));")
        stored = script("return localStorage.getItem('sumweave.preferences')")
        self.assertIsNotNone(stored, "written when the page is left")
        self.assertEqual(json.loads(stored), browser.dump()["preferences"])


class SoundFallbackTest(PageTest):
    def test_a_browser_without_ogg_vorbis_plays_the_wav_copies(self):
        browser = self.open_browser()
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": """
            const decode = AudioContext.prototype.decodeAudioData;
            AudioContext.prototype.decodeAudioData = function (data) {
                const head = new Uint8Array(data, 0, 4);
                if (String.fromCharCode(...head) === 'OggS') return Promise.reject(new DOMException('no Vorbis', 'EncodingError'));
                return decode.call(this, data);
            };"""})
        self.start(browser)
        self.reach_game_by_clicks(browser)
        sounds = [n for n in os.listdir(os.path.join(SOURCE_DIR, "data", "Sounds")) if n.endswith(".ogg")]
        browser.wait_script(f"sumweave.decodedSounds() >= {len(sounds)}", "every clip decoded from its WAV copy")
        self.assertGreaterEqual(browser.driver.execute_script("return sumweave.audioSources()"), 1)
        self.assertEqual(self.errors(browser), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
