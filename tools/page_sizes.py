#!/usr/bin/env python3
"""The README's table of the page's files (raw, gzip and brotli bytes) against a
built page's folder: `--check` fails when a figure there is off by more than
3 % (or 2 KB) from the build, `--update` writes the build's figures into it.

    python3 tools/page_sizes.py SITE_FOLDER README.md --check
    python3 tools/page_sizes.py SITE_FOLDER README.md --update

The rows are found by their first cell; a row may add up several files.
"""
import os
import re
import sys

# First cell of the README's row -> the files it adds up.
ROWS = [
    ("index.wasm", ["index.wasm"]),
    ("index.data", ["index.data"]),
    ("index.js", ["index.js"]),
    ("index.html", ["index.html"]),
    ("sw.js, manifest.webmanifest", ["sw.js", "manifest.webmanifest"]),
    ("icon-192.png, icon-512.png", ["icon-192.png", "icon-512.png", "icon-maskable-192.png", "icon-maskable-512.png"]),
]
RELATIVE = 0.03
ABSOLUTE = 2048


def measured(site, files):
    """(raw, gzip, brotli) summed over `files`; None where a copy does not exist."""
    totals = [0, 0, 0]
    for name in files:
        path = os.path.join(site, name)
        totals[0] += os.path.getsize(path)
        for i, suffix in ((1, ".gz"), (2, ".br")):
            if totals[i] is not None:
                totals[i] = totals[i] + os.path.getsize(path + suffix) if os.path.exists(path + suffix) else None
    return totals


def number(cell):
    cell = cell.strip()
    return None if cell in ("-", "") else int(cell.replace(",", ""))


def cell(value):
    return "-" if value is None else f"{value:,}"


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in ("--check", "--update"):
        sys.exit(__doc__)
    site, readme, mode = sys.argv[1:]
    with open(readme, encoding="utf-8") as f:
        lines = f.read().split("\n")
    problems = []
    for first, files in ROWS:
        found = [i for i, line in enumerate(lines) if line.startswith("| " + first)]
        if len(found) != 1:
            problems.append(f"the README has {len(found)} rows for {first}")
            continue
        fields = lines[found[0]].split("|")
        # | name | raw | gzip | brotli |
        if len(fields) < 6:
            problems.append(f"the row for {first} is not | name | raw | gzip | brotli |")
            continue
        built = measured(site, files)
        if mode == "--update":
            for k in range(3):
                fields[2 + k] = " " + cell(built[k]) + " "
            lines[found[0]] = "|".join(fields)
            continue
        for k, what in enumerate(("raw", "gzip", "brotli")):
            written = number(fields[2 + k])
            if (written is None) != (built[k] is None):
                problems.append(f"{first} {what}: the README says {fields[2 + k].strip()}, the build {cell(built[k])}")
            elif written is not None and abs(written - built[k]) > max(ABSOLUTE, RELATIVE * built[k]):
                problems.append(f"{first} {what}: the README says {written:,}, the build has {built[k]:,}")
    if mode == "--update":
        with open(readme, "w", encoding="utf-8") as f:
            f.write("\n".join(lines))
        return
    if problems:
        print("The README's table of the page's files is out of date (tools/page_sizes.py SITE README.md --update):")
        for p in problems:
            print("  " + p)
        sys.exit(1)
    print(f"ok: {len(ROWS)} rows of the README's page table match the build within {RELATIVE:.0%}")


if __name__ == "__main__":
    main()
