#!/usr/bin/env python3
"""Writes the battle art's SVG sources into art/ (run after changing any of these scripts):
    python3 tools/artgen/generate.py
The SVGs are the committed sources the resource build rasterises; the scripts only spare us
drawing forty near-identical frames by hand."""

import os
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import men  # noqa: E402
from svgkit import write  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art")


def main():
    args = sys.argv[1:]
    listing = "--list" in args   # print the files it would write, relative to the repository
    only = set(a for a in args if not a.startswith("--"))
    modules = {"men": men}
    try:
        import battle  # noqa: E402
        modules["battle"] = battle
    except ImportError:
        pass
    for name, module in modules.items():
        if only and name not in only:
            continue
        if listing:
            module.generate(lambda rel, svg: print("art/" + rel))
        else:
            module.generate(lambda rel, svg: write(ROOT, rel, svg))


if __name__ == "__main__":
    main()
