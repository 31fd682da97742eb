#!/usr/bin/env python3
"""Writes the English copy of every picture with words: art/<path>.svg becomes art/en/<path>.svg
with each Korean text replaced by its English one from the text table (Resources/text/texts.json,
section "pictures"), set smaller where it would run past its room. Run it after changing a
picture's words or the table:
    /usr/bin/python3 tools/artgen/localize.py           # write art/en/
    /usr/bin/python3 tools/artgen/localize.py --check   # exit 1 when art/en/ is not what it would write
A picture's room for a text is its "width" in the table, or else the picture's own width around
the text's anchor; a text inside a moved group must say its width. An "x" moves the English text. Needs python3-fonttools."""

import html
import os
import re
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import texts  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.normpath(os.path.join(HERE, "..", "..", "art"))
FONT_FILE = "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf"
LANGUAGE = "en"
MARGIN = 6            # kept free at each end of a text's room
SMALLEST = 0.5        # a text is set no smaller than this part of its Korean size
TEXT = re.compile(r"<text([^>]*)>([^<]*)</text>")
HANGUL = re.compile("[\uac00-\ud7a3\u3131-\u318e]")


class Font:
    def __init__(self, path):
        from fontTools.ttLib import TTFont
        font = TTFont(path)
        self.cmap = font.getBestCmap()
        self.advances = font["hmtx"].metrics
        self.units = font["head"].unitsPerEm

    def width(self, text, size, spacing=0.0):
        """The advance of text at size, in pixels; a character the font lacks counts as 1 em."""
        total = 0
        for ch in text:
            glyph = self.cmap.get(ord(ch))
            total += self.advances[glyph][0] if glyph else self.units
        return total * size / self.units + spacing * max(0, len(text) - 1)


def attribute(attrs, name, default=None):
    m = re.search(r'\s%s="([^"]*)"' % re.escape(name), attrs)
    return m.group(1) if m else default


def number(value):
    s = f"{value:.1f}".rstrip("0").rstrip(".")
    return s or "0"


def picture_width(svg):
    m = re.search(r'<svg[^>]*\swidth="([0-9.]+)"', svg)
    return float(m.group(1))


def in_moved_group(svg, pos):
    """Whether the text at pos sits inside a <g> with a transform."""
    depth_moved = []
    for m in re.finditer(r"<g(\s[^>]*)?>|</g>", svg[:pos]):
        if m.group(0) == "</g>":
            if depth_moved:
                depth_moved.pop()
        else:
            depth_moved.append("transform=" in (m.group(1) or ""))
    return any(depth_moved)


def room(svg, attrs, pos, entry):
    if "width" in entry:
        return float(entry["width"])
    if in_moved_group(svg, pos):
        return None
    x = float(attribute(attrs, "x", "0"))
    w = picture_width(svg)
    anchor = attribute(attrs, "text-anchor", "start")
    if anchor == "middle":
        return 2 * min(x, w - x)
    return x if anchor == "end" else w - x


def fitted_size(english, attrs, space, font):
    """The largest size, down from the Korean one in half points, at which english fits space."""
    size = float(attribute(attrs, "font-size"))
    spacing = float(attribute(attrs, "letter-spacing", "0"))
    stroke = float(attribute(attrs, "stroke-width", "0")) if attribute(attrs, "stroke") else 0.0
    space -= 2 * MARGIN + stroke
    new_size = size
    while font.width(english, new_size, spacing) > space and new_size > size * SMALLEST:
        new_size = round(new_size - 0.5, 1)
    return new_size, font.width(english, new_size, spacing) <= space, space


def localise(rel, svg, words, font, problems):
    """The picture with its words in English, or None when it has no Korean."""
    found = []  # (match, english, size)
    for m in TEXT.finditer(svg):
        attrs, body = m.group(1), html.unescape(m.group(2))
        if not HANGUL.search(body):
            continue
        entry = words.get(body)
        if not entry or not entry.get(LANGUAGE):
            problems.append(f"art/{rel}: no {LANGUAGE} text for '{body}' in the text table")
            continue
        space = room(svg, attrs, m.start(), entry)
        if space is None:
            problems.append(f"art/{rel}: '{body}' sits in a moved group: give it a width in the text table")
            continue
        size, fits, space = fitted_size(entry[LANGUAGE], attrs, space, font)
        if not fits:
            problems.append(f"art/{rel}: '{entry[LANGUAGE]}' does not fit {space:.0f} px even at {number(size)} px")
        found.append((m, entry, size))
    if not found:
        return None
    # The layers of one text (outline under fill) keep one size: the smallest any of them needs.
    def place(m):
        return html.unescape(m.group(2)), attribute(m.group(1), "x"), attribute(m.group(1), "y")
    smallest = {}
    for m, _, size in found:
        smallest[place(m)] = min(size, smallest.get(place(m), size))
    out, last = [], 0
    for m, entry, _ in found:
        size = smallest[place(m)]
        new_attrs = re.sub(r'(\sfont-size=")[^"]*(")', lambda a: a.group(1) + number(size) + a.group(2), m.group(1))
        if "x" in entry:  # the English text's own place, where the Korean one's crowds a neighbour
            new_attrs = re.sub(r'(\sx=")[^"]*(")', lambda a: a.group(1) + number(float(entry["x"])) + a.group(2),
                               new_attrs)
        out.append(svg[last:m.start()])
        out.append(f"<text{new_attrs}>{html.escape(entry[LANGUAGE], quote=False)}</text>")
        last = m.end()
    out.append(svg[last:])
    result = "".join(out)
    if HANGUL.search(result):
        problems.append(f"art/{rel}: Korean is left in the English picture")
    return result


def sources():
    for folder, dirs, files in os.walk(ART):
        rel_folder = os.path.relpath(folder, ART)
        if rel_folder == LANGUAGE or rel_folder.startswith(LANGUAGE + os.sep):
            continue
        dirs.sort()
        for name in sorted(files):
            if name.endswith(".svg"):
                yield os.path.normpath(os.path.join(rel_folder, name)).replace(os.sep, "/")


def written():
    """Every picture of the language, as {relative path: SVG}; exits on a problem."""
    table = texts.load()
    pictures = table.get("pictures", {})
    font = Font(FONT_FILE)
    problems, out = [], {}
    for rel in sources():
        with open(os.path.join(ART, rel), encoding="utf-8") as f:
            svg = f.read()
        english = localise(rel, svg, pictures.get(rel, {}), font, problems)
        if english is not None:
            out[rel] = english
    for rel in pictures:
        if rel not in out:
            problems.append(f"text table: picture {rel} has no Korean words to replace")
    if problems:
        sys.exit("localize: " + "\nlocalize: ".join(problems))
    return out


def existing():
    root = os.path.join(ART, LANGUAGE)
    found = {}
    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                found[os.path.relpath(path, root).replace(os.sep, "/")] = f.read()
    return found


def main():
    check = "--check" in sys.argv[1:]
    want, have = written(), existing()
    if check:
        stale = sorted(set(want) ^ set(have) | {rel for rel in want if have.get(rel) != want[rel]})
        if stale:
            sys.exit("localize: art/%s/ is out of date (run tools/artgen/localize.py): %s"
                     % (LANGUAGE, ", ".join(stale)))
        return
    root = os.path.join(ART, LANGUAGE)
    for rel in set(have) - set(want):
        os.remove(os.path.join(root, rel))
    for rel, svg in want.items():
        if have.get(rel) != svg:
            os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w", encoding="utf-8") as f:
                f.write(svg)


if __name__ == "__main__":
    main()
