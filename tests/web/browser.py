"""Drives the browser build in headless Chromium for the end-to-end tests.

The page's files are served from a local static server; Chromium runs through
Selenium and chromedriver from Debian's packages, headless, with a fresh
profile of its own. Chromium is the one on PATH, or the file named by
SUMWEAVE_CHROMIUM (chromedriver likewise, or SUMWEAVE_CHROMEDRIVER).
"""
import json
import os
import shutil
import struct
import sys
import tempfile
import threading
import time
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class BrowserMissing(RuntimeError):
    pass


def find_program(env, names):
    path = os.environ.get(env)
    if path:
        if not os.access(path, os.X_OK):
            raise BrowserMissing(f"{env}={path} is not an executable file")
        return path
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    raise BrowserMissing(f"none of {', '.join(names)} on PATH (set {env}); install the Debian packages "
                         "chromium and chromium-driver")


sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from serve_site import make_server  # noqa: E402


class Site:
    """The page's folder served on 127.0.0.1 at a free port, as ./run --web serves it
    (compressed copies, tags); `sent` counts the bytes that went to the browser."""

    def __init__(self, folder):
        self.server = make_server(folder)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    @property
    def sent(self):
        with self.server.lock:
            return self.server.sent

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Browser:
    """One headless Chromium with a new empty profile."""

    def __init__(self, width=540, height=960, mobile=False):
        chromium = find_program("SUMWEAVE_CHROMIUM", ["chromium", "chromium-browser", "google-chrome"])
        driver = find_program("SUMWEAVE_CHROMEDRIVER", ["chromedriver"])
        self.profile = tempfile.mkdtemp(prefix="sumweave-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = chromium
        for flag in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--disable-dev-shm-usage", "--autoplay-policy=user-gesture-required",
                     f"--user-data-dir={self.profile}", f"--window-size={width},{height}"]:
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(executable_path=driver), options=options)
        self.driver.set_script_timeout(600)
        self.width, self.height = width, height
        # The window's inner size exactly as asked, and a touch screen when wanted.
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})
        if mobile:
            self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, url, timeout=180):
        """Loads the page and waits for the game's first frame; returns its time in ms."""
        self.driver.get(url)
        return self.wait_started(timeout)

    def reload(self, timeout=180):
        self.driver.refresh()
        return self.wait_started(timeout)

    def wait_started(self, timeout=180):
        deadline = time.time() + timeout
        while time.time() < deadline:
            first = self.driver.execute_script(
                "return window.sumweave && sumweave.started() && sumweave.frames() > 0 ? sumweave.firstFrameMs() : null")
            if first is not None:
                return first
            time.sleep(0.05)
        raise TimeoutError("the game drew no frame within %ss; console:\n%s" % (timeout, self.console_text()))

    def console(self):
        return self.driver.get_log("browser")

    def console_text(self):
        return "\n".join(entry.get("message", "") for entry in self.console())

    def dump(self):
        return self.driver.execute_script("return sumweave.dump()")

    def run(self, line):
        """Carries out one script line in the page; returns its outcome {ok, error, output}."""
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1]; sumweave.run(arguments[0]).then(done);", line)

    def run_all(self, lines):
        """Queues every line at once, so they follow each other frame by frame as in a
        script file; returns their outcomes in order."""
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1]; Promise.all(arguments[0].map(l => sumweave.run(l))).then(done);",
            lines)

    def page_file(self, path):
        """A file from the page's own file system (screenshots the script wrote)."""
        import base64
        text = self.driver.execute_script(
            "const b = FS.readFile(arguments[0]); let s = ''; for (let i = 0; i < b.length; ++i) s += String.fromCharCode(b[i]);"
            " return btoa(s);", path)
        return base64.b64decode(text)

    def must_run(self, line):
        outcome = self.run(line)
        if not outcome["ok"]:
            raise AssertionError(f"'{line}' failed in the page: {outcome['error']}")
        return outcome

    def wait_game_seconds(self, seconds):
        self.must_run(f"wait {seconds}")

    def to_client(self, x, y):
        """CSS pixels on the page of a canvas pixel."""
        return self.driver.execute_script("return sumweave.toClient(arguments[0], arguments[1])", x, y)

    # --- real input, as the browser gets it from a mouse or a finger --------
    # Every wait here is on something the page does (frames drawn, a state
    # reached), with limits far beyond what a loaded machine needs, never on
    # a length of time: the game keeps running while the test looks.
    def _mouse(self, kind, x, y):
        self.cdp("Input.dispatchMouseEvent",
                 {"type": kind, "x": x, "y": y, "button": "left", "buttons": 1 if kind != "mouseReleased" else 0,
                  "clickCount": 1})

    def wait_frames(self, count=2, timeout=120):
        """Waits until the page has drawn `count` more frames, so events sent
        before and after land in different frames however slow the machine is."""
        start = self.driver.execute_script("return sumweave.frames()")
        deadline = time.time() + timeout
        while self.driver.execute_script("return sumweave.frames()") < start + count:
            if time.time() > deadline:
                raise TimeoutError("the page stopped drawing frames")
            time.sleep(0.01)

    def tap(self, x, y, source="mouse"):
        """A quick tap (50 ms between press and release, by the events' own
        time stamps) made by the browser itself in one command, so a slow
        test machine does not stretch it into a long press."""
        cx, cy = self.to_client(x, y)
        self.cdp("Input.synthesizeTapGesture", {"x": cx, "y": cy, "duration": 50, "tapCount": 1,
                                                "gestureSourceType": source})
        self.wait_frames()

    def click_canvas(self, x, y):
        self.tap(x, y, "mouse")

    def touch_canvas(self, x, y):
        self.tap(x, y, "touch")

    def drag_canvas(self, x0, y0, x1, y1, steps=12):
        ax, ay = self.to_client(x0, y0)
        bx, by = self.to_client(x1, y1)
        self._mouse("mouseMoved", ax, ay)
        self._mouse("mousePressed", ax, ay)
        self.wait_frames()
        for i in range(1, steps + 1):
            t = i / steps
            self.cdp("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": ax + (bx - ax) * t, "y": ay + (by - ay) * t,
                                                  "button": "left", "buttons": 1})
            self.wait_frames(1)
        self.wait_frames()
        self._mouse("mouseReleased", bx, by)
        self.wait_frames()

    def wait_until(self, condition, what, timeout=180):
        """Polls the state dump until `condition(dump)` holds (a state that
        stays once reached); returns that dump."""
        deadline = time.time() + timeout
        while True:
            dump = self.dump()
            if dump is not None and condition(dump):
                return dump
            if time.time() > deadline:
                raise TimeoutError(f"{what}: not reached within {timeout} s; last dump: {json.dumps(dump)[:2000]}")
            time.sleep(0.02)

    def wait_script(self, script, what, timeout=180):
        """Polls a JavaScript expression until it is truthy; returns its value."""
        deadline = time.time() + timeout
        while True:
            value = self.driver.execute_script("return " + script)
            if value:
                return value
            if time.time() > deadline:
                raise TimeoutError(f"{what}: '{script}' not true within {timeout} s (last: {value!r})")
            time.sleep(0.02)

    def capture_when(self, predicate, settle=0.0, timeout=180):
        """Waits inside the page, frame by frame, until the JavaScript
        `predicate` (an expression over `d`, the state dump) holds, lets
        `settle` more seconds of game time pass (colours and motion finish),
        and then takes the dump and the canvas in one frame: a passing state
        (a solved level before the next one comes) is seen however slowly the
        test itself runs. Returns (dump, Picture of the canvas's backing store)."""
        outcome = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const test = new Function('d', 'return (' + arguments[0] + ');');
            const settle = arguments[1];
            const deadline = performance.now() + arguments[2] * 1000;
            function take(why) {
                const d = sumweave.dump();
                if (why === '' && !test(d)) why = 'it no longer held after ' + settle + ' s of game time';
                const url = document.getElementById('canvas').toDataURL('image/png');
                done({dump: d, png: why === '' ? url.slice(url.indexOf(',') + 1) : null, why: why});
            }
            (function look() {
                const d = sumweave.dump();
                if (d && test(d)) {
                    // The outcome comes in the frame that ends the wait, before the next one.
                    if (settle > 0) sumweave.run('wait ' + settle).then(() => take(''));
                    else take('');
                } else if (performance.now() > deadline) {
                    take('it did not hold within the limit');
                } else {
                    requestAnimationFrame(look);
                }
            })();""", predicate, settle, timeout)
        if outcome["png"] is None:
            raise AssertionError(f"'{predicate}': {outcome['why']}; last dump: {json.dumps(outcome['dump'])[:2000]}")
        import base64
        return outcome["dump"], Picture.from_png(base64.b64decode(outcome["png"]))

    def canvas_size(self):
        return self.driver.execute_script(
            "const c = document.getElementById('canvas'); return [c.width, c.height]")

    def backing_pixel(self, picture, x, y, size=None):
        """The colour of canvas pixel (x, y) in a picture of the canvas's backing store."""
        w, h = size or (picture.width, picture.height)
        scale = min(w / 1080, h / 1920)
        return picture.at(int((w - 1080 * scale) / 2 + x * scale), int((h - 1920 * scale) / 2 + y * scale))

    # --- pixels ------------------------------------------------------------------
    def screenshot(self):
        return Picture.from_png(self.driver.get_screenshot_as_png())

    def canvas_pixel(self, picture, x, y):
        cx, cy = self.to_client(x, y)
        return picture.at(int(cx), int(cy))


class Picture:
    """A decoded 8-bit RGB or RGBA PNG (what Chromium's screenshots are)."""

    def __init__(self, width, height, channels, rows):
        self.width, self.height, self.channels, self.rows = width, height, channels, rows

    @staticmethod
    def from_png(data):
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError("not a PNG")
        pos, idat, header = 8, b"", None
        while pos < len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            pos += 12 + length
            if kind == b"IHDR":
                header = struct.unpack(">IIBBBBB", body)
            elif kind == b"IDAT":
                idat += body
            elif kind == b"IEND":
                break
        width, height, depth, colour, _, _, interlace = header
        if depth != 8 or colour not in (2, 6) or interlace:
            raise ValueError(f"unsupported PNG (depth {depth}, colour type {colour}, interlace {interlace})")
        channels = 3 if colour == 2 else 4
        raw = zlib.decompress(idat)
        stride = width * channels
        rows, prev = [], bytearray(stride)
        for y in range(height):
            f = raw[y * (stride + 1)]
            line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = prev[i]
                c = prev[i - channels] if i >= channels else 0
                if f == 1:
                    line[i] = (line[i] + a) & 255
                elif f == 2:
                    line[i] = (line[i] + b) & 255
                elif f == 3:
                    line[i] = (line[i] + (a + b) // 2) & 255
                elif f == 4:
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            rows.append(line)
            prev = line
        return Picture(width, height, channels, rows)

    def at(self, x, y):
        x = min(max(x, 0), self.width - 1)
        y = min(max(y, 0), self.height - 1)
        i = x * self.channels
        return tuple(self.rows[y][i:i + 3])


def dumps_equal_text(a, b):
    return json.dumps(a, sort_keys=True) == json.dumps(b, sort_keys=True)
