#!/usr/bin/env python3
"""Pictures of the browser version on a small phone, a large phone and a
tablet on its side, in headless Chromium's mobile emulation with a notch's
safe area, into docs/screenshots/web-*.png (the README shows them).

    python3 tools/make_web_screenshots.py [build/web/site]
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
from browser import Browser, Site  # noqa: E402

OUT = os.path.join(HERE, "..", "docs", "screenshots")
# name, CSS size, device pixels per CSS pixel, safe-area insets
DEVICES = [
    ("web-phone-360x640", 360, 640, 2, {"top": 24, "bottom": 0, "left": 0, "right": 0}),
    ("web-phone-430x932", 430, 932, 3, {"top": 59, "bottom": 34, "left": 0, "right": 0}),
    ("web-tablet-1180x820", 1180, 820, 2, {"top": 0, "bottom": 20, "left": 0, "right": 0}),
]
FIRST_START = ["wait 1.5", "tap? @button(Consent)", "wait 0.5", "tap? @button(Skip tutorial)", "wait 1.5"]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "web", "site")
    site = Site(folder)
    try:
        for name, width, height, scale, insets in DEVICES:
            browser = Browser(width=width, height=height, mobile=True)
            try:
                browser.cdp("Emulation.setDeviceMetricsOverride",
                            {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": True})
                browser.cdp("Emulation.setSafeAreaInsetsOverride", {"insets": insets})
                browser.open(site.url + "?seed=7")
                for line in FIRST_START:
                    browser.must_run(line)
                # The first blank in focus, as a player about to place a number sees it.
                blank = next(h for h in browser.dump()["holders"] if h["active"] and not h["fixed"])
                browser.must_run("tap @holder(%d,%d)" % (blank["coordinate"]["x"], blank["coordinate"]["y"]))
                browser.must_run("wait 0.5")
                path = os.path.join(OUT, name + ".png")
                with open(path, "wb") as f:
                    f.write(browser.driver.get_screenshot_as_png())
                print("wrote", os.path.relpath(path))
            finally:
                browser.close()
    finally:
        site.close()


if __name__ == "__main__":
    main()
