#!/usr/bin/env python3
"""Finishes the browser version's folder after the link (the build runs it):

- the web app manifest, with the colours of the game's presets, and the
  home-screen icons (drawn by tools/make_icons.py);
- the service worker, with the build's version (a digest of the files it
  keeps) and the list of those files;
- WAV copies of the sound clips in sounds/, fetched only by a browser that
  cannot decode Ogg Vorbis (made with oggdec when vorbis-tools is there);
- a .gz copy of every file worth compressing, and a .br copy where Debian's
  brotli is installed, for tools/serve_site.py to send.

    python3 tools/pack_site.py SITE_FOLDER SOURCE_FOLDER

Prints the files' sizes raw and compressed.
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

NAME = "Sumweave"
# (file, pixels, purpose): the game's icon, and the same on a full ground for a phone's mask.
ICONS = [("icon-192.png", 192, "any"), ("icon-512.png", 512, "any"),
         ("icon-maskable-192.png", 192, "maskable"), ("icon-maskable-512.png", 512, "maskable")]
# The files the service worker keeps for offline play ("./" is the page itself).
KEPT = ["./", "index.html", "index.js", "index.wasm", "index.data", "manifest.webmanifest", *(i[0] for i in ICONS)]
# Already compressed, or too small to gain.
NOT_COMPRESSED = (".gz", ".br", ".png", ".ogg")
SMALLEST = 256


def preset_table(source, name):
    with open(os.path.join(source, "data", "Presets", name), encoding="utf-8") as f:
        return {e["key"]: e["value"] for e in json.load(f)["keyAndValues"]}


def css(rgba):
    return "#" + rgba.lstrip("#")[:6].lower()


def write_manifest(site, source):
    colours = preset_table(source, "ColorPresets.json")
    background = preset_table(source, "GradientPresets.json")["BACKGROUND"]
    top = max(background["colorKeys"], key=lambda k: k["time"])["color"]
    # The splash is the loading cover's colour, which the first frame shows;
    # the browser's bars take the top of the game's background.
    manifest = {
        "name": NAME,
        "short_name": NAME,
        "description": "A cross-math puzzle: fill the blanks so every sum across and down is right.",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "background_color": css(colours["UI_LOADING_BG"]),
        "theme_color": css(top),
        "icons": [{"src": icon, "sizes": f"{size}x{size}", "type": "image/png", "purpose": purpose}
                  for icon, size, purpose in ICONS],
    }
    with open(os.path.join(site, "manifest.webmanifest"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=1)
    return manifest


def fill_page(site, manifest):
    path = os.path.join(site, "index.html")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    with open(path, "w", encoding="utf-8") as f:
        f.write(text.replace("@THEME_COLOR@", manifest["theme_color"]))


def wav_fallbacks(site, source):
    sounds = os.path.join(source, "data", "Sounds")
    out = os.path.join(site, "sounds")
    shutil.rmtree(out, ignore_errors=True)
    if not shutil.which("oggdec"):
        print("pack_site: oggdec missing (vorbis-tools): no WAV copies for browsers without Ogg Vorbis")
        return
    os.makedirs(out)
    for name in sorted(os.listdir(sounds)):
        if name.endswith(".ogg"):
            subprocess.run(["oggdec", "--quiet", "-o", os.path.join(out, name[:-4] + ".wav"),
                            os.path.join(sounds, name)], check=True)


def write_worker(site, source):
    digest = hashlib.sha256()
    for name in KEPT[1:]:
        digest.update(name.encode() + b"\0")
        with open(os.path.join(site, name), "rb") as f:
            digest.update(f.read())
    version = digest.hexdigest()[:16]
    with open(os.path.join(source, "src", "platform", "web", "sw.js"), encoding="utf-8") as f:
        text = f.read()
    text = text.replace("@VERSION@", version).replace("@FILES@", json.dumps(KEPT))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(text)
    return version


def compress(site):
    brotli = shutil.which("brotli")
    sizes = []
    for folder, _, names in os.walk(site):
        for name in sorted(names):
            path = os.path.join(folder, name)
            if name.endswith((".gz", ".br")):
                if not os.path.exists(path[:-3]):
                    os.remove(path)
                continue
            raw = os.path.getsize(path)
            row = [os.path.relpath(path, site), raw, None, None]
            if not name.endswith(NOT_COMPRESSED) and raw >= SMALLEST:
                with open(path, "rb") as f:
                    data = f.read()
                with open(path + ".gz", "wb") as f:
                    f.write(gzip.compress(data, 9, mtime=0))
                row[2] = os.path.getsize(path + ".gz")
                if brotli:
                    subprocess.run([brotli, "--force", "--best", "-o", path + ".br", path], check=True)
                    # brotli gives its copy the file's time cut to whole seconds, which
                    # reads as older than the file: the server would take it for a
                    # copy left from an earlier build and never send it.
                    os.utime(path + ".br")
                    row[3] = os.path.getsize(path + ".br")
                elif os.path.exists(path + ".br"):
                    os.remove(path + ".br")
            sizes.append(row)
    return sizes


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: pack_site.py SITE_FOLDER SOURCE_FOLDER")
    site, source = sys.argv[1], sys.argv[2]
    for icon, _, _ in ICONS:
        shutil.copyfile(os.path.join(source, "src", "platform", "web", icon), os.path.join(site, icon))
    manifest = write_manifest(site, source)
    fill_page(site, manifest)
    wav_fallbacks(site, source)
    version = write_worker(site, source)
    sizes = compress(site)
    print(f"pack_site: version {version}")
    for name, raw, gz, br in sorted(sizes):
        print(f"  {name:28} {raw:>9} {gz if gz is not None else '-':>9} {br if br is not None else '-':>9}")


if __name__ == "__main__":
    main()
