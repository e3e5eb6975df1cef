#!/usr/bin/env python3
"""Lays out the demo source's JSON files one row per line.

A list of plain values (a rectangle, a map row, a conduct) stands on one line; so does any list
or object that fits in the width; larger ones put each member on a line of its own. Values are
written back as they were read.
  scripts/format_json.py            rewrite every data/**/*.json that is not laid out so
  scripts/format_json.py --check    only name them, and fail if there are any
"""
import json
import pathlib
import sys

WIDTH = 120
INDENT = "  "


def plain(v):
    return not isinstance(v, (list, dict))


def one_line(v):
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))


def layout(v, depth, lead):
    """v laid out, its first line starting after `lead` characters at nesting `depth`."""
    if plain(v):
        return one_line(v)
    flat = one_line(v)
    if (isinstance(v, list) and all(plain(x) for x in v)) or lead + len(flat) <= WIDTH:
        return flat
    pad = INDENT * (depth + 1)
    if isinstance(v, list):
        items = [pad + layout(x, depth + 1, len(pad)) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + INDENT * depth + "]"
    items = []
    for k, x in v.items():
        key = pad + json.dumps(k, ensure_ascii=False) + ": "
        items.append(key + layout(x, depth + 1, len(key)))
    return "{\n" + ",\n".join(items) + "\n" + INDENT * depth + "}"


def main(argv):
    check = "--check" in argv[1:]
    root = pathlib.Path(__file__).resolve().parent.parent / "data"
    off = []
    for path in sorted(root.rglob("*.json")):
        text = path.read_text(encoding="utf-8")
        laid = layout(json.loads(text), 0, 0) + "\n"
        if laid != text:
            off.append(path.relative_to(root.parent))
            if not check:
                path.write_text(laid, encoding="utf-8")
    if check and off:
        print("not laid out one row per line (scripts/format_json.py writes them):", file=sys.stderr)
        for p in off:
            print("  " + str(p), file=sys.stderr)
        return 1
    print(("checked" if check else "laid out") + f": {len(off) if not check else 0} of "
          f"{len(list(root.rglob('*.json')))} data files " + ("off" if check else "rewritten"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
