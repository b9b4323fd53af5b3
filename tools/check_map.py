#!/usr/bin/env python3
"""Holds the walks of docs/ARCHITECTURE.md ("Follow a tap", "Follow a start",
"Where do I change…") to the code they describe, so the map cannot drift:

- every file it names (`board/Cell.cpp`, `data/Presets/...json`, `Script.h` after a
  file of the same folder) exists;
- every `Class::Member` it names is declared in that class's header;
- a name in parentheses right after a file (`flow/LevelManager.cpp` (`Start`)) is
  found in that file or its header;
- every quoted preset key in capitals ("BOX_RIGHT_FREE") is in data/ or src/;
- every float or size constant in a header or scene outside the engine layer is
  listed under "Times, sizes and speeds in code".

    tools/check_map.py          exit 1, naming each stale mention, when the map is off
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SECTIONS = ("### Follow a tap", "### Follow a start", "### Where do I change", "### Times, sizes and speeds in code")
CONSTANT_RE = re.compile(r"^\s*(?:static\s+)?constexpr\s+(?:float|double|platform::Vector2|Vector2)\s+([A-Z][A-Z0-9_]*)\s*[={]", re.M)
BASES = ("", "src", "src/platform", "data", "tools", "tests")
FILE_RE = re.compile(r"^[\w./<>*-]+\.(cpp|h|json|js|sh|py|cmake|txt|html)$|^[\w.-]+(/[\w.-]+)+/?$")


def walk_sections(text):
    parts = []
    for heading in SECTIONS:
        start = text.index(heading)
        end = text.find("\n## ", start + 1)
        nxt = text.find("\n### ", start + 1)
        end = min(x for x in (end, nxt, len(text)) if x != -1)
        parts.append(text[start:end])
    return "\n".join(parts)


def resolve(token, last_dir):
    candidates = [ROOT / base / token for base in BASES]
    if last_dir is not None:
        candidates.insert(0, last_dir / token)
    for path in candidates:
        if path.exists():
            return path
    return None


def source_files():
    return [p for p in (ROOT / "src").rglob("*") if p.suffix in (".h", ".cpp")]


def class_headers(name, sources):
    pattern = re.compile(r"\b(class|struct)\s+" + re.escape(name) + r"\b[^;]*?\{", re.S)
    return [p for p in sources if p.suffix == ".h" and pattern.search(p.read_text(errors="replace"))]


def check(text):
    problems = []
    sources = source_files()
    walks = walk_sections(text)
    last_dir = None
    last_file = None
    # Tokens in order, so a bare file name resolves against the folder named just before it.
    for match in re.finditer(r"`([^`]+)`(\s*\(`(\w+)`\))?", walks):
        token = match.group(1)
        if "::" in token:
            cls, member = token.split("::")[-2:]
            headers = class_headers(cls, sources) or [
                p for p in sources if p.suffix == ".h" and re.search(
                    r"\bnamespace\s+[\w:]*\b" + re.escape(cls) + r"\b", p.read_text(errors="replace"))]
            if not any(re.search(r"\b" + re.escape(member) + r"\b", h.read_text(errors="replace")) for h in headers):
                problems.append(f"`{token}`: no class or namespace {cls} declares {member}")
            continue
        if not FILE_RE.match(token) or "<" in token or "*" in token:
            continue
        path = resolve(token.rstrip("/"), last_dir)
        if path is None:
            problems.append(f"`{token}`: no such file or folder")
            continue
        last_dir = path if path.is_dir() else path.parent
        last_file = path if path.is_file() else None
        name = match.group(3)
        if name and last_file is not None:
            texts = [last_file.read_text(errors="replace")]
            header = last_file.with_suffix(".h")
            if header.exists():
                texts.append(header.read_text(errors="replace"))
            if not any(re.search(r"\b" + re.escape(name) + r"\b", t) for t in texts):
                problems.append(f"`{token}` (`{name}`): {name} is not in that file")
    corpus = None
    for key in sorted(set(re.findall(r'"([A-Z][A-Z0-9_]{3,})"', walks))):
        if corpus is None:
            corpus = "\n".join(p.read_text(errors="replace")
                               for folder in ("data", "src") for p in (ROOT / folder).rglob("*")
                               if p.suffix in (".json", ".h", ".cpp"))
        if f'"{key}' not in corpus and key not in corpus:
            problems.append(f'"{key}": no preset or code names it')
    listed = set(re.findall(r"`([A-Z][A-Z0-9_]*)`", walks))
    for path in sorted(sources):
        if "platform" in path.relative_to(ROOT / "src").parts[:1]:
            continue
        for name in CONSTANT_RE.findall(path.read_text(errors="replace")):
            if name not in listed:
                problems.append(f"`{name}` ({path.relative_to(ROOT)}): a time, size or speed in code "
                                "that \"Times, sizes and speeds in code\" does not list")
    return problems


def main():
    problems = check((ROOT / "docs" / "ARCHITECTURE.md").read_text())
    for problem in problems:
        print(f"docs/ARCHITECTURE.md: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
