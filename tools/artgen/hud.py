"""The battle display: the corner atlas "tissueball_ui" (gauge, ball counter, item buttons), the
time-attack plates, the pause button, the ready and go banners and the digit maps.

Every frame of the corner atlas is one 260x260 canvas that the game places with its lower-left
corner at screen (5, -15), so the pieces line up by themselves. Positions below are given in
screen points (origin bottom-left, y up) and turned into canvas pixels by C()."""

import math

from svgkit import (FONT, OUTLINE, blob, circle, curve, document, el, ellipse, f, group, line, poly, rrect, shade,
                    star_points, text)
from items import tissue_ball
from texts import picture_words

CANVAS = 260
ORIGIN = (5, -15)          # the canvas's lower-left corner on screen

COUNTER = (135, 115)       # centre of the ball counter (its touch area is (87, 70, 92, 91))
GAUGE_INNER, GAUGE_OUTER = 58, 84
GAUGE_FROM, GAUGE_TO = -52.0, 100.0   # degrees (screen, counter-clockwise), segment 1 first
GAP = 2.6

BUTTONS = [   # frame, touch area (x, y, w, h), count position, colour, icon
    ("gage_button_01", (40, 159, 67, 67), (76, 170), "#ff9b2a", "bolt"),
    ("gage_button_02", (2, 105, 69, 69), (38, 116), "#3f8cf0", "shield"),
    ("gage_button_03", (3, 41, 69, 69), (38, 53), "#ee3b3b", "man"),
]

SEGMENT_COLOURS = ["#57d93b", "#7fe03a", "#a9e536", "#d4e52f", "#ffe02a", "#ffc326", "#ffa023", "#ff7c22",
                   "#ff5a24", "#f23a2e"]
NAVY = "#263256"


def C(x, y):
    """Screen point to canvas pixel."""
    return (x - ORIGIN[0], CANVAS - (y - ORIGIN[1]))


def polar(r, deg):
    a = math.radians(deg)
    return C(COUNTER[0] + r * math.cos(a), COUNTER[1] + r * math.sin(a))


def sector(r1, r2, a1, a2, steps=10):
    """An annular sector as a closed path (points along both arcs)."""
    outer = [polar(r2, a1 + (a2 - a1) * k / steps) for k in range(steps + 1)]
    inner = [polar(r1, a2 - (a2 - a1) * k / steps) for k in range(steps + 1)]
    pts = outer + inner
    return "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts) + " Z"


def segment_angles(k):
    step = (GAUGE_TO - GAUGE_FROM) / 10
    return GAUGE_FROM + k * step, GAUGE_FROM + (k + 1) * step


def canvas(body, defs=""):
    return document(CANVAS, CANVAS, body, defs)


# --- gauge --------------------------------------------------------------------------------------

def gauge_segment(k, colour=None):
    a1, a2 = segment_angles(k)
    c = colour or SEGMENT_COLOURS[k]
    # a little larger than the window it shows through
    out = el("path", d=sector(GAUGE_INNER - 3, GAUGE_OUTER + 3, a1 + GAP / 2 - 1.5, a2 - GAP / 2 + 1.5), fill=c)
    out += el("path", d=sector(GAUGE_OUTER - 9, GAUGE_OUTER - 3, a1 + GAP / 2, a2 - GAP / 2), fill="#ffffff",
              opacity=0.45)
    out += el("path", d=sector(GAUGE_INNER, GAUGE_INNER + 6, a1 + GAP / 2, a2 - GAP / 2), fill="#000000", opacity=0.12)
    return out


def gauge_back():
    """The frame over the segments: a dark arc with ten glass windows, and the counter's plate."""
    frame = sector(GAUGE_INNER - 7, GAUGE_OUTER + 7, GAUGE_FROM - 4, GAUGE_TO + 4, 40)
    windows = " ".join(sector(GAUGE_INNER, GAUGE_OUTER, *(a + d for a, d in zip(segment_angles(k), (GAP / 2, -GAP / 2))))
                       for k in range(10))
    out = el("path", d=frame + " " + windows, fill=NAVY, fill_rule="evenodd", stroke=OUTLINE, stroke_width=3.5,
             stroke_linejoin="round")
    for k in range(10):
        a1, a2 = segment_angles(k)
        out += el("path", d=sector(GAUGE_INNER, GAUGE_OUTER, a1 + GAP / 2, a2 - GAP / 2), fill="#c8d8ff",
                  fill_opacity=0.16, stroke="#0f1630", stroke_width=1.5)
        out += el("path", d=sector(GAUGE_OUTER - 6, GAUGE_OUTER - 2, a1 + GAP / 2 + 1, a2 - GAP / 2 - 1),
                  fill="#ffffff", opacity=0.3)
    # the arc's rim highlight
    rim = [polar(GAUGE_OUTER + 4.5, GAUGE_FROM - 2 + (GAUGE_TO - GAUGE_FROM + 4) * k / 30) for k in range(31)]
    out += el("path", d="M" + " L".join(f"{f(x)},{f(y)}" for x, y in rim), fill="none", stroke="#4b5d94",
              stroke_width=2.5, stroke_linecap="round")
    # the counter's round plate
    cx, cy = C(*COUNTER)
    out += circle(cx, cy, 50, NAVY, sw=3.5)
    out += circle(cx, cy, 44, "none", stroke="#4b5d94", sw=3)
    return canvas(out)


def gauge_glow():
    defs = '<filter id="b" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="5"/></filter>'
    band = sector(GAUGE_INNER - 8, GAUGE_OUTER + 8, GAUGE_FROM - 5, GAUGE_TO + 5, 40)
    out = el("path", d=band, fill="none", stroke="#fff27a", stroke_width=10, filter="url(#b)")
    out += el("path", d=band, fill="none", stroke="#ffffff", stroke_width=3, opacity=0.9)
    cx, cy = C(*COUNTER)
    out += circle(cx, cy, 52, "none", stroke="#fff27a", sw=8, filter="url(#b)")
    return canvas(out, defs)


def full_gauge():
    """The gauge drawn full while a full-gauge item is in force: hot gold cells with a shine."""
    out = ""
    for k in range(10):
        out += gauge_segment(k, "#ffd21f" if k % 2 == 0 else "#ffe34a")
        a1, a2 = segment_angles(k)
        mid = (a1 + a2) / 2
        x, y = polar((GAUGE_INNER + GAUGE_OUTER) / 2, mid)
        out += el("polygon", points=" ".join(f"{f(px)},{f(py)}" for px, py in star_points(x, y, 5, 2, 4)),
                  fill="#ffffff", opacity=0.9)
    return canvas(out)


def full_power_caption():
    x, y = C(200, 212)
    body = text(0, 0, picture_words("atlas/tissueball_ui/tisseuball_power_gage_02.svg")[0], 28, fill="#ffe14d", stroke=OUTLINE, sw=7)
    return canvas(group([body], transform=f"translate({f(x)} {f(y)}) rotate(-8)"))


# --- ball counter -------------------------------------------------------------------------------

def counter_icon():
    cx, cy = C(COUNTER[0], COUNTER[1] + 8)
    out = tissue_ball(cx, cy, 30, sw=3.5)
    return canvas(out)


def counter_flash():
    cx, cy = C(COUNTER[0], COUNTER[1] + 8)
    defs = ('<radialGradient id="g" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="0.55" stop-color="#fff8b0" stop-opacity="0.85"/>'
            '<stop offset="1" stop-color="#fff8b0" stop-opacity="0"/></radialGradient>')
    out = circle(cx, cy, 48, "url(#g)", sw=0)
    for dx, dy, r in [(-30, -26, 9), (32, -18, 7), (24, 30, 6)]:
        out += el("polygon", points=" ".join(f"{f(px)},{f(py)}" for px, py in star_points(cx + dx, cy + dy, r, r * 0.3, 4)),
                  fill="#ffffff")
    return canvas(out, defs)


# --- item buttons -------------------------------------------------------------------------------

def icon(kind, cx, cy, s):
    if kind == "bolt":
        pts = [(cx + 4 * s, cy - 18 * s), (cx - 10 * s, cy + 2 * s), (cx - 1 * s, cy + 2 * s), (cx - 5 * s, cy + 18 * s),
               (cx + 10 * s, cy - 4 * s), (cx + 1 * s, cy - 4 * s)]
        return poly(pts, "#fff36b", sw=3)
    if kind == "shield":
        d = (f"M{f(cx)},{f(cy - 17 * s)} C{f(cx + 7 * s)},{f(cy - 13 * s)} {f(cx + 13 * s)},{f(cy - 13 * s)} "
             f"{f(cx + 15 * s)},{f(cy - 13 * s)} C{f(cx + 15 * s)},{f(cy + 3 * s)} {f(cx + 9 * s)},{f(cy + 12 * s)} "
             f"{f(cx)},{f(cy + 17 * s)} C{f(cx - 9 * s)},{f(cy + 12 * s)} {f(cx - 15 * s)},{f(cy + 3 * s)} "
             f"{f(cx - 15 * s)},{f(cy - 13 * s)} C{f(cx - 13 * s)},{f(cy - 13 * s)} {f(cx - 7 * s)},{f(cy - 13 * s)} "
             f"{f(cx)},{f(cy - 17 * s)} Z")
        return (el("path", d=d, fill="#e8f4ff", stroke=OUTLINE, stroke_width=3, stroke_linejoin="round") +
                el("polygon", points=" ".join(f"{f(x)},{f(y)}" for x, y in star_points(cx, cy - 1 * s, 7 * s, 3 * s)),
                   fill="#ffd21f", stroke=OUTLINE, stroke_width=1.8, stroke_linejoin="round"))
    if kind == "man":
        out = circle(cx, cy + 3 * s, 11 * s, "#f7cba4", sw=3)
        out += blob([(cx - 13 * s, cy), (cx - 11 * s, cy - 11 * s), (cx, cy - 16 * s), (cx + 11 * s, cy - 11 * s),
                     (cx + 13 * s, cy), (cx, cy - 2 * s)], "#ffffff", sw=3)
        out += blob([(cx - 2 * s, cy - 3 * s), (cx + 12 * s, cy - 5 * s), (cx + 20 * s, cy - 1 * s), (cx + 10 * s, cy + 1 * s)],
                    "#f0f0f0", sw=2.5)
        out += circle(cx - 4 * s, cy + 4 * s, 1.6 * s, OUTLINE, sw=0) + circle(cx + 4 * s, cy + 4 * s, 1.6 * s, OUTLINE, sw=0)
        out += text(cx + 15 * s, cy + 20 * s, "+", 16 * s, fill="#ffffff", sw=4)
        return out
    return ""


def item_button(area, count_at, colour, kind):
    x, y, w, h = area
    cx, cy = C(x + w / 2, y + h / 2)
    r = min(w, h) / 2 - 3
    defs = (f'<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{shade(colour, 0.25)}"/>'
            f'<stop offset="1" stop-color="{shade(colour, -0.15)}"/></linearGradient>')
    out = circle(cx, cy + 2.5, r, shade(colour, -0.45), sw=3.5)
    out += circle(cx, cy, r, "url(#g)", sw=3.5)
    out += el("path", d=f"M{f(cx - r * 0.72)},{f(cy - r * 0.2)} Q{f(cx - r * 0.7)},{f(cy - r * 0.82)} {f(cx)},{f(cy - r * 0.84)} "
                        f"Q{f(cx + r * 0.7)},{f(cy - r * 0.82)} {f(cx + r * 0.72)},{f(cy - r * 0.2)} "
                        f"Q{f(cx)},{f(cy - r * 0.42)} {f(cx - r * 0.72)},{f(cy - r * 0.2)} Z", fill="#ffffff", opacity=0.45)
    out += icon(kind, cx, cy - 5, 1.0)
    # the plate the owned count is written on (white text, size 12)
    bx, by = C(*count_at)
    out += rrect(bx - 15, by - 8, 30, 16, 8, NAVY, sw=2.5)
    return canvas(out, defs)


# --- other display pictures ---------------------------------------------------------------------

def plate(w, h):
    return rrect(2, 2, w - 4, h - 4, (h - 4) / 2, NAVY, sw=3, fill_opacity=0.82)


def time_plate():
    w, h = 150, 48
    out = plate(w, h)
    cx, cy = 26, h / 2
    out += circle(cx, cy + 1, 15, "#ffffff", sw=3)
    out += rrect(cx - 4, cy - 21, 8, 6, 2, "#ff6b4a", sw=2)
    out += line([(cx, cy + 1), (cx, cy - 8)], OUTLINE, 3)
    out += line([(cx, cy + 1), (cx + 7, cy + 4)], OUTLINE, 3)
    out += circle(cx, cy + 1, 2, "#ff6b4a", sw=0)
    return document(w, h, out)


def out_plate():
    w, h = 150, 44
    out = plate(w, h)
    cx, cy = w - 24, h / 2
    # a knocked-out head: X eyes
    out += circle(cx, cy, 14, "#f7cba4", sw=3)
    out += blob([(cx - 15, cy - 2), (cx - 12, cy - 12), (cx, cy - 17), (cx + 12, cy - 12), (cx + 15, cy - 2), (cx, cy - 6)],
                "#9aa6bd", sw=3)
    for ex in (cx - 5, cx + 5):
        out += line([(ex - 3, cy + 1), (ex + 3, cy + 7)], OUTLINE, 2.2) + line([(ex + 3, cy + 1), (ex - 3, cy + 7)], OUTLINE, 2.2)
    return document(w, h, out)


def pause_button():
    s = 66
    c = s / 2
    defs = ('<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffd75a"/>'
            '<stop offset="1" stop-color="#f29a1a"/></linearGradient>')
    out = circle(c, c + 2.5, 28, "#b8650c", sw=3.5)
    out += circle(c, c, 28, "url(#g)", sw=3.5)
    out += el("path", d=f"M{f(c - 20)},{f(c - 6)} Q{f(c - 19)},{f(c - 23)} {f(c)},{f(c - 24)} Q{f(c + 19)},{f(c - 23)} "
                        f"{f(c + 20)},{f(c - 6)} Q{f(c)},{f(c - 12)} {f(c - 20)},{f(c - 6)} Z", fill="#ffffff", opacity=0.5)
    out += rrect(c - 11, c - 12, 8, 24, 3, "#ffffff", sw=3)
    out += rrect(c + 3, c - 12, 8, 24, 3, "#ffffff", sw=3)
    return document(s, s, out, defs)


def ready_banner():
    w, h = 400, 130
    out = el("path", d="M30,38 L370,30 L392,64 L370,98 L30,106 L8,70 Z", fill=NAVY, stroke=OUTLINE, stroke_width=4,
             stroke_linejoin="round")
    out += el("path", d="M40,46 L360,39 L376,64 L360,89 L40,96 L24,70 Z", fill="none", stroke="#ffd23f",
              stroke_width=3, stroke_linejoin="round")
    word = picture_words("img/ready.svg")[0]
    out += text(w / 2, 92, word, 66, fill="#ffffff", stroke=OUTLINE, sw=10)
    out += text(w / 2, 92, word, 66, fill="#ffffff", stroke="#3f8cf0", sw=3)
    return document(w, h, out)


def go_banner():
    w, h = 320, 170
    burst = star_points(w / 2, h / 2, 150, 88, 14)
    squash = [(w / 2 + (x - w / 2), h / 2 + (y - h / 2) * 0.52) for x, y in burst]
    out = el("polygon", points=" ".join(f"{f(x)},{f(y)}" for x, y in squash), fill="#ffd23f", stroke=OUTLINE,
             stroke_width=4, stroke_linejoin="round")
    inner = [(w / 2 + (x - w / 2) * 0.8, h / 2 + (y - h / 2) * 0.8) for x, y in squash]
    out += el("polygon", points=" ".join(f"{f(x)},{f(y)}" for x, y in inner), fill="#fff3a0")
    word = picture_words("img/go.svg")[0]
    out += text(w / 2, h / 2 + 30, word, 84, fill="#ff4a3a", stroke=OUTLINE, sw=12)
    out += text(w / 2, h / 2 + 30, word, 84, fill="#ff4a3a", stroke="#ffffff", sw=4)
    return document(w, h, out)


def digits(cell_w, cell_h, size, fill, stroke, inner=None):
    """A character map: the ten digits 0..9 left to right in equal cells."""
    out = ""
    baseline = cell_h / 2 + size * 0.36
    for d in range(10):
        x = cell_w * d + cell_w / 2
        out += text(x, baseline, str(d), size, fill=fill, stroke=stroke, sw=max(5, size * 0.16))
        if inner:
            out += text(x, baseline, str(d), size, fill=fill, stroke=inner, sw=1.6)
    return document(cell_w * 10, cell_h, out)


def generate(write):
    atlas = "atlas/tissueball_ui/"
    for k in range(10):
        write(f"{atlas}tisseuball_combo_gage_{k + 1:02d}.svg", canvas(gauge_segment(k)))
    write(f"{atlas}tisseuball_power_gage_01.svg", full_gauge())
    write(f"{atlas}tisseuball_power_gage_02.svg", full_power_caption())
    write(f"{atlas}tisseuball_gage_back_01.svg", gauge_back())
    write(f"{atlas}tisseuball_gage_back_02.svg", gauge_glow())
    write(f"{atlas}tisseuball_01.svg", counter_icon())
    write(f"{atlas}tisseuball_02.svg", counter_flash())
    for name, area, count_at, colour, kind in BUTTONS:
        write(f"{atlas}{name}.svg", item_button(area, count_at, colour, kind))
    write("img/time.svg", time_plate())
    write("img/out.svg", out_plate())
    write("img/stop_button.svg", pause_button())
    write("img/ready.svg", ready_banner())
    write("img/go.svg", go_banner())
    write("img/tisseuball_num.svg", digits(34, 50, 44, "#ffffff", OUTLINE))
    write("img/medal_num.svg", digits(40, 58, 52, "#ffd21f", OUTLINE, "#fff6b0"))
    write("img/number_02.svg", digits(40, 58, 52, "#ffffff", "#263256"))
    write("img/white_bg.svg", document(1, 1, el("rect", width=1, height=1, fill="#ffffff")))
