#!/usr/bin/python3
"""Measures the browser version as a player meets it, in headless Chromium:

- first frame: page time (ms) of the game's first drawn frame;
- first control: page time (ms) at which the first start's consent form can
  be pressed (the first control a new player uses);
- first visit: bytes over the wire until the page and its service worker
  have everything (as tools/serve_site.py serves them, brotli when asked);
- idle: main-thread busy share over 10 s on the unchanged game screen;
- drag: at device pixel ratio 2 with the processor slowed 4 times, frames a
  second, the 95th-percentile frame and the main thread's busy share while a
  pool cell is dragged around the board.

Each measure is taken in a fresh browser `--runs` times (default 5) and the
median printed with the runs. Run it on an idle machine, pinned to cores of
its own (for example `taskset -c 2,3`); `./benchmark page` runs it on the
page built in build/web.

    /usr/bin/python3 tools/bench_page.py SITE_FOLDER [--runs N] [--only first,visit,idle,drag]
"""
import argparse
import math
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
from browser import Browser, Site  # noqa: E402

# Page time at which something first holds, noted by the page itself each animation frame.
WATCH = """
window.__marks = {};
(function look() {
    if (window.sumweave && sumweave.started()) {
        var d = sumweave.dump();
        var pressable = (d && d.pressable) || [];
        if (!window.__marks.control && pressable.some(function (p) { return p.name === 'Consent'; }))
            window.__marks.control = performance.now();
        if (window.__marks.control) return;
    }
    requestAnimationFrame(look);
})();"""


def wait(browser, script, timeout=120):
    deadline = time.time() + timeout
    while time.time() < deadline:
        value = browser.driver.execute_script("return " + script)
        if value:
            return value
        time.sleep(0.02)
    raise TimeoutError(script)


def first_second(site):
    browser = Browser(width=540, height=960)
    try:
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
        start = site.sent
        first = browser.open(site.url + "?seed=7")
        control = wait(browser, "window.__marks.control")
        # Everything the first visit brings: the page's files and the service worker's copies.
        browser.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.serviceWorker.ready.then(() => done(true));")
        time.sleep(1.0)
        return {"first_frame_ms": first, "first_control_ms": control, "first_visit_bytes": site.sent - start}
    finally:
        browser.close()


PRESSABLE = "(function(){var d = sumweave.dump(); return !!d && (d.pressable || []).some(function (p) { return p.name === '%s'; });})()"


def reach_game(browser):
    for name in ["Consent", "Skip tutorial"]:
        wait(browser, PRESSABLE % name)
        browser.must_run(f"tap @button({name})")
    wait(browser, "(function(){var d = sumweave.dump(); return d && d.scene === 'Main' && d.levelState === 'playing';})()")
    browser.must_run("wait 1.5")


def busy(browser, seconds):
    """The main thread's busy share over `seconds` (CDP's task duration)."""
    def task():
        metrics = browser.cdp("Performance.getMetrics")["metrics"]
        return {m["name"]: m["value"] for m in metrics}["TaskDuration"]
    before = task()
    time.sleep(seconds)
    return (task() - before) / seconds


def idle(site):
    browser = Browser(width=540, height=960)
    try:
        browser.cdp("Performance.enable")
        browser.open(site.url + "?seed=7")
        wait(browser, "window.sumweave && sumweave.started()")
        reach_game(browser)
        time.sleep(3)
        return {"idle_busy_percent": 100 * busy(browser, 10)}
    finally:
        browser.close()


FRAMES = """
window.__frames = [];
(function tick(t) { window.__frames.push(t); requestAnimationFrame(tick); })(performance.now());"""


def drag(site):
    browser = Browser(width=540, height=960)
    try:
        browser.cdp("Performance.enable")
        browser.cdp("Emulation.setDeviceMetricsOverride",
                    {"width": 540, "height": 960, "deviceScaleFactor": 2, "mobile": False})
        browser.open(site.url + "?seed=7")
        wait(browser, "window.sumweave && sumweave.started()")
        reach_game(browser)
        dump = browser.dump()
        pool = [p for p in dump["pool"] if p.get("present")]
        rect = pool[0]["rect"]
        x0, y0 = browser.to_client(rect["x"] + rect["width"] / 2, rect["y"] + rect["height"] / 2)
        cx, cy = browser.to_client(540, 800)
        browser.cdp("Emulation.setCPUThrottlingRate", {"rate": 4})
        browser.cdp("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x0, "y": y0})
        browser.cdp("Input.dispatchMouseEvent", {"type": "mousePressed", "x": x0, "y": y0, "button": "left",
                                                 "buttons": 1, "clickCount": 1})
        browser.driver.execute_script(FRAMES)
        before = browser.cdp("Performance.getMetrics")["metrics"]
        start = time.time()
        i = 0
        while time.time() - start < 5:
            a = i / 20.0
            browser.cdp("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": cx + 120 * math.cos(a),
                                                     "y": cy + 120 * math.sin(a), "button": "left", "buttons": 1})
            i += 1
        spent = time.time() - start
        after = browser.cdp("Performance.getMetrics")["metrics"]
        frames = browser.driver.execute_script("return window.__frames")
        browser.cdp("Input.dispatchMouseEvent", {"type": "mouseReleased", "x": cx, "y": cy, "button": "left",
                                                 "buttons": 0, "clickCount": 1})
        browser.cdp("Emulation.setCPUThrottlingRate", {"rate": 1})
        gaps = sorted(b - a for a, b in zip(frames, frames[1:]))
        task = lambda m: {x["name"]: x["value"] for x in m}["TaskDuration"]
        return {"drag_fps": (len(frames) - 1) / ((frames[-1] - frames[0]) / 1000.0),
                "drag_p95_frame_ms": gaps[int(0.95 * (len(gaps) - 1))],
                "drag_busy_percent": 100 * (task(after) - task(before)) / spent,
                "drag_moves": i}
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--only", default="first,idle,drag")
    args = parser.parse_args()
    measures = {"first": first_second, "idle": idle, "drag": drag}
    site = Site(args.site)
    try:
        results = {}
        for run in range(args.runs):
            for name in args.only.split(","):
                for key, value in measures[name](site).items():
                    results.setdefault(key, []).append(value)
        for key, values in results.items():
            print(f"{key:22} median {statistics.median(values):12.1f}   runs " +
                  " ".join(f"{v:.1f}" for v in values))
    finally:
        site.close()


if __name__ == "__main__":
    main()
