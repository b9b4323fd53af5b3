#!/usr/bin/env python3
"""Draws docs/layers.svg, the picture of the code's layers, from the module list
in CMakeLists.txt (the `sumweave_module(NAME ... DEPS ...)` lines), so the
picture can never drift from what the linker enforces.

    tools/draw_layers.py            write docs/layers.svg
    tools/draw_layers.py --check    exit 1 if docs/layers.svg is not what it would write
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BOX_W, BOX_H, GAP_X, GAP_Y, MARGIN = 170, 34, 30, 56, 20


def read_modules(cmake_text):
    modules = {}
    for match in re.finditer(r"^\s*sumweave_module\((\w+)([^)]*)\)", cmake_text, re.M):
        words = match.group(2).split()
        deps = words[words.index("DEPS") + 1:] if "DEPS" in words else []
        folder = words[words.index("DIR") + 1] if "DIR" in words else match.group(1)
        modules[match.group(1)] = {"deps": deps, "dir": folder}
    return modules


def direct_deps(modules):
    """Each module's dependencies less those reached through another one."""
    def reach(name, seen):
        for dep in modules[name]["deps"]:
            if dep not in seen:
                seen.add(dep)
                reach(dep, seen)
        return seen

    result = {}
    for name, info in modules.items():
        through = set()
        for dep in info["deps"]:
            through |= reach(dep, set())
        result[name] = [d for d in info["deps"] if d not in through]
    return result


def levels(modules):
    depth = {}

    def level(name):
        if name not in depth:
            deps = modules[name]["deps"]
            depth[name] = 1 + max((level(d) for d in deps), default=-1)
        return depth[name]

    for name in modules:
        level(name)
    return depth


def svg(modules):
    depth = levels(modules)
    rows = {}
    for name in modules:  # CMake order within a row keeps the picture stable
        rows.setdefault(depth[name], []).append(name)
    widest = max(len(r) for r in rows.values())
    width = MARGIN * 2 + widest * BOX_W + (widest - 1) * GAP_X
    height = MARGIN * 2 + len(rows) * BOX_H + (len(rows) - 1) * GAP_Y + 46
    place = {}
    for row, names in rows.items():
        row_w = len(names) * BOX_W + (len(names) - 1) * GAP_X
        x0 = (width - row_w) / 2
        y = height - MARGIN - 46 - BOX_H - row * (BOX_H + GAP_Y)
        for i, name in enumerate(names):
            place[name] = (x0 + i * (BOX_W + GAP_X), y)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width:.0f}" height="{height:.0f}" '
           f'viewBox="0 0 {width:.0f} {height:.0f}" font-family="DejaVu Sans, sans-serif" font-size="13">',
           '<defs><marker id="a" viewBox="0 0 10 10" refX="10" refY="5" markerWidth="7" markerHeight="7" '
           'orient="auto"><path d="M0,0 L10,5 L0,10 z" fill="#667"/></marker></defs>',
           f'<rect width="{width:.0f}" height="{height:.0f}" fill="#ffffff"/>']
    for name, deps in direct_deps(modules).items():
        x, y = place[name]
        for dep in deps:
            dx, dy = place[dep]
            out.append(f'<line x1="{x + BOX_W / 2:.0f}" y1="{y + BOX_H:.0f}" x2="{dx + BOX_W / 2:.0f}" '
                       f'y2="{dy:.0f}" stroke="#667" stroke-width="1.2" marker-end="url(#a)"/>')
    for name, (x, y) in place.items():
        out.append(f'<rect x="{x:.0f}" y="{y:.0f}" width="{BOX_W}" height="{BOX_H}" rx="6" '
                   f'fill="#e8eef8" stroke="#35507a"/>')
        out.append(f'<text x="{x + BOX_W / 2:.0f}" y="{y + BOX_H / 2 + 5:.0f}" text-anchor="middle" '
                   f'fill="#1a2433">src/{modules[name]["dir"]}</text>')
    out.append(f'<text x="{MARGIN}" y="{height - MARGIN - 16:.0f}" fill="#333">An arrow: may include and link '
               f'(arrows implied by others left out).</text>')
    out.append(f'<text x="{MARGIN}" y="{height - MARGIN:.0f}" fill="#333">Drawn by tools/draw_layers.py '
               f'from the modules of CMakeLists.txt.</text>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    picture = svg(read_modules((ROOT / "CMakeLists.txt").read_text()))
    target = ROOT / "docs" / "layers.svg"
    if "--check" in sys.argv[1:]:
        if not target.exists() or target.read_text() != picture:
            print(f"{target} is not drawn from CMakeLists.txt's modules: run tools/draw_layers.py", file=sys.stderr)
            return 1
        return 0
    target.write_text(picture)
    return 0


if __name__ == "__main__":
    sys.exit(main())
