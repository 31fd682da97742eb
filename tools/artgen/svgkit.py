"""Small helpers for writing the game's SVG art by code: one cartoon look everywhere
(dark warm outline, flat colours, a lighter highlight and a darker shade band)."""

import math
import os

OUTLINE = "#3a2418"   # the outline colour shared with the UI art
OUTLINE_W = 3.5

FONT = "NanumSquareRound, NanumSquare, NanumGothic"


def f(v):
    """Compact number for SVG text."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{f(v) if isinstance(v, (int, float)) else v}"')
    return " ".join(out)


def el(tag, body=None, **kw):
    a = attrs(**kw)
    if body is None:
        return f"<{tag} {a}/>"
    return f"<{tag} {a}>{body}</{tag}>"


def group(children, **kw):
    return el("g", "".join(children), **kw)


def path_d(points, closed=True, smooth=False):
    """Path through points; smooth=True draws a closed Catmull-Rom curve through them."""
    if not smooth:
        d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in points)
        return d + (" Z" if closed else "")
    n = len(points)
    d = f"M{f(points[0][0])},{f(points[0][1])}"
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{f(c1[0])},{f(c1[1])} {f(c2[0])},{f(c2[1])} {f(p2[0])},{f(p2[1])}"
    return d + (" Z" if closed else "")


def shape(d, fill, stroke=OUTLINE, sw=OUTLINE_W, **kw):
    return el("path", d=d, fill=fill, stroke=stroke if sw else "none", stroke_width=sw if sw else None,
              stroke_linejoin="round", stroke_linecap="round", **kw)


def blob(points, fill, stroke=OUTLINE, sw=OUTLINE_W, **kw):
    return shape(path_d(points, True, True), fill, stroke, sw, **kw)


def poly(points, fill, stroke=OUTLINE, sw=OUTLINE_W, **kw):
    return shape(path_d(points, True, False), fill, stroke, sw, **kw)


def circle(cx, cy, r, fill, stroke=OUTLINE, sw=OUTLINE_W, **kw):
    return el("circle", cx=cx, cy=cy, r=r, fill=fill, stroke=stroke if sw else "none",
              stroke_width=sw if sw else None, **kw)


def ellipse(cx, cy, rx, ry, fill, stroke=OUTLINE, sw=OUTLINE_W, rotate=0, **kw):
    t = f"rotate({f(rotate)} {f(cx)} {f(cy)})" if rotate else None
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=stroke if sw else "none",
              stroke_width=sw if sw else None, transform=t, **kw)


def rrect(x, y, w, h, r, fill, stroke=OUTLINE, sw=OUTLINE_W, **kw):
    return el("rect", x=x, y=y, width=w, height=h, rx=r, fill=fill, stroke=stroke if sw else "none",
              stroke_width=sw if sw else None, **kw)


def line(points, color, width, **kw):
    return el("path", d=path_d(points, False), fill="none", stroke=color, stroke_width=width,
              stroke_linecap="round", stroke_linejoin="round", **kw)


def curve(points, color, width, **kw):
    return el("path", d=path_d(points, False, True), fill="none", stroke=color, stroke_width=width,
              stroke_linecap="round", stroke_linejoin="round", **kw)


def limb(points, width, fill, outline=OUTLINE, ow=OUTLINE_W, smooth=True):
    """A rounded limb along a polyline: the outline stroke, then the colour inside it."""
    d = path_d(points, False, smooth and len(points) > 2)
    return (el("path", d=d, fill="none", stroke=outline, stroke_width=width + 2 * ow,
               stroke_linecap="round", stroke_linejoin="round")
            + el("path", d=d, fill="none", stroke=fill, stroke_width=width,
                 stroke_linecap="round", stroke_linejoin="round"))


def text(x, y, s, size, fill="#ffffff", stroke=OUTLINE, sw=7, anchor="middle", weight="bold", **kw):
    return el("text", s, x=x, y=y, font_family=FONT, font_weight=weight, font_size=size, text_anchor=anchor,
              fill=fill, stroke=stroke if sw else None, stroke_width=sw if sw else None,
              stroke_linejoin="round" if sw else None, paint_order="stroke" if sw else None, **kw)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def shade(hex_colour, k):
    """k > 0 mixes toward white, k < 0 toward black."""
    c = hex_colour.lstrip("#")
    r, g, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    if k >= 0:
        r, g, b = (round(v + (255 - v) * k) for v in (r, g, b))
    else:
        r, g, b = (round(v * (1 + k)) for v in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"


def document(width, height, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{d}{body}\n</svg>\n')


def write(root, rel_path, svg):
    path = os.path.join(root, rel_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(svg)


def rot(p, deg, about=(0, 0)):
    a = math.radians(deg)
    x, y = p[0] - about[0], p[1] - about[1]
    return (about[0] + x * math.cos(a) - y * math.sin(a), about[1] + x * math.sin(a) + y * math.cos(a))


def cluster(circles, fill, outline=OUTLINE, ow=OUTLINE_W):
    """Overlapping circles drawn as one outlined silhouette (canopies, bushes, clouds, smoke)."""
    out = "".join(circle(x, y, r + ow, outline, sw=0) for x, y, r in circles)
    return out + "".join(circle(x, y, r, fill, sw=0) for x, y, r in circles)
