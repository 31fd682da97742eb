"""The ball and what flies or floats around it on the field: the ball, the trail particle, the
ball pick-up frames, the hit splash frames, the floating labels, the stun swirl, the shield and
the hit-point bar."""

import math
import random

from svgkit import (FONT, OUTLINE, blob, circle, cluster, curve, document, el, ellipse, f, group, line, poly, rrect,
                    shade, star_points, text)

TEAM_COLOURS = {"red": "#ee3b3b", "green": "#5cc23f", "yellow": "#f7c21f", "blue": "#3f8cf0"}


def tissue_ball(cx, cy, r, sw=3.0):
    """A crumpled tissue: a lumpy white ball with soft grey folds."""
    rng = random.Random(5)
    pts = []
    for k in range(9):
        a = math.radians(k * 40 + 10)
        rr = r * (0.9 + 0.12 * rng.random())
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    out = blob(pts, "#ffffff", sw=sw)
    out += blob([(cx + r * 0.1, cy + r * 0.2), (cx + r * 0.75, cy - r * 0.1), (cx + r * 0.7, cy + r * 0.55),
                 (cx + r * 0.2, cy + r * 0.85), (cx - r * 0.4, cy + r * 0.7)], "#dfe5ee", sw=0)
    out += curve([(cx - r * 0.55, cy - r * 0.1), (cx - r * 0.15, cy + r * 0.05), (cx + r * 0.1, cy - r * 0.35)],
                  "#b8c2d2", max(1.2, r * 0.1))
    out += curve([(cx - r * 0.1, cy + r * 0.45), (cx + r * 0.25, cy + r * 0.2), (cx + r * 0.55, cy + r * 0.3)],
                  "#b8c2d2", max(1.2, r * 0.09))
    out += curve([(cx + r * 0.05, cy - r * 0.7), (cx + r * 0.3, cy - r * 0.4)], "#c6cfdc", max(1.0, r * 0.08))
    out += ellipse(cx - r * 0.38, cy - r * 0.42, r * 0.22, r * 0.14, "#ffffff", sw=0, rotate=-30)
    return out


def ball():
    return document(40, 40, tissue_ball(20, 20, 16))


def fire_particle():
    """The trail's particle, tinted by the emitter: a soft glowing ring. Its clear middle keeps
    the ball visible under the newest particles, which are born right on it."""
    defs = ('<radialGradient id="g" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.03"/>'
            '<stop offset="0.5" stop-color="#ffffff" stop-opacity="0.08"/>'
            '<stop offset="0.75" stop-color="#ffffff" stop-opacity="0.5"/>'
            '<stop offset="0.9" stop-color="#ffffff" stop-opacity="0.25"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    return document(64, 64, circle(32, 32, 32, "url(#g)", sw=0), defs)

# --- ball pick-up -------------------------------------------------------------------------------

def sparkle(cx, cy, r, colour="#ffffff", sw=0):
    return el("polygon", points=" ".join(f"{f(x)},{f(y)}" for x, y in star_points(cx, cy, r, r * 0.28, 4, -90)),
              fill=colour, stroke=OUTLINE if sw else "none", stroke_width=sw if sw else None, stroke_linejoin="round")


def glow_defs(colour="#ffe27a"):
    return (f'<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="{colour}" '
            f'stop-opacity="0.95"/><stop offset="0.6" stop-color="{colour}" stop-opacity="0.45"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>')


def regen_frame(n):
    """Frames 01..09: a sparkle, a burst, the ball growing in, then three resting frames whose
    glow and sparkles differ a little (the twinkle runs 09, 08, 07, 08)."""
    c = 24
    out = ""
    if n == 1:
        out += circle(c, c, 8, "url(#glow)", sw=0) + sparkle(c, c, 6, "#fff7c0")
    elif n == 2:
        out += circle(c, c, 16, "url(#glow)", sw=0) + sparkle(c, c, 13, "#ffffff") + sparkle(c, c, 6, "#ffe27a")
    elif n == 3:
        out += circle(c, c, 20, "url(#glow)", sw=0)
        out += circle(c, c, 17, "none", stroke="#fff4b0", sw=3)
        out += sparkle(c, c, 10, "#ffffff")
    else:
        scale = {4: 0.4, 5: 0.65, 6: 0.9, 7: 0.85, 8: 0.85, 9: 0.85}[n]
        glow = {4: 14, 5: 18, 6: 22, 7: 20, 8: 22, 9: 24}[n]
        out += ellipse(c, c + 14, 18 * min(1, scale / 0.85), 5 * min(1, scale / 0.85), "#000000", sw=0, opacity=0.2)
        out += circle(c, c, glow, "url(#glow)", sw=0)
        out += tissue_ball(c, c - 1, 19 * scale, sw=2.8)
        spots = {6: [(8, 10, 4)], 7: [(9, 9, 5), (39, 31, 3)], 8: [(38, 10, 5), (10, 34, 3.5)],
                 9: [(9, 11, 6), (39, 14, 4), (36, 38, 3)]}
        for x, y, r in spots.get(n, []):
            out += sparkle(x, y, r, "#fff8c8")
    return document(48, 48, out, glow_defs())


# --- hit splash ---------------------------------------------------------------------------------

def splash_frame(team, n):
    """Six frames (0.08 s each) of a tissue ball bursting on a man, in the thrower's colour."""
    colour = TEAM_COLOURS[team]
    light = shade(colour, 0.45)
    size = 120
    c = size / 2
    out = ""
    rng = random.Random(40 + n)
    if n == 1:
        out += el("polygon", points=" ".join(f"{f(x)},{f(y)}" for x, y in star_points(c, c, 18, 8, 8)), fill="#ffffff",
                  stroke=OUTLINE, stroke_width=2.5, stroke_linejoin="round")
        out += circle(c, c, 6, light, sw=0)
    elif n == 2:
        out += el("polygon", points=" ".join(f"{f(x)},{f(y)}" for x, y in star_points(c, c, 42, 18, 8, -70)),
                  fill=colour, stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
        out += el("polygon", points=" ".join(f"{f(x)},{f(y)}" for x, y in star_points(c, c, 26, 12, 8, -70)),
                  fill="#ffffff", stroke="none")
    elif n == 3:
        out += circle(c, c, 40, "none", stroke=colour, sw=7)
        out += el("polygon", points=" ".join(f"{f(x)},{f(y)}" for x, y in star_points(c, c, 30, 14, 8, -50)),
                  fill=light, stroke=OUTLINE, stroke_width=2.5, stroke_linejoin="round")
        out += circle(c, c, 10, "#ffffff", sw=0)
    # tissue scraps and colour drops flying out from frame 3 on
    if n >= 3:
        spread = {3: 34, 4: 44, 5: 52, 6: 56}[n]
        fade = {3: 1.0, 4: 1.0, 5: 0.8, 6: 0.5}[n]
        for k in range(8):
            a = math.radians(k * 45 + 20 + rng.uniform(-10, 10))
            d = spread * (0.85 + 0.3 * rng.random())
            x, y = c + d * math.cos(a), c + d * math.sin(a)
            r = {3: 7, 4: 6.5, 5: 5.5, 6: 4}[n]
            if k % 2 == 0:
                out += blob([(x - r, y - r * 0.4), (x + r * 0.3, y - r), (x + r, y + r * 0.2), (x - r * 0.2, y + r)],
                            "#ffffff", sw=2.2, opacity=fade)
            else:
                out += circle(x, y, r * 0.8, colour, sw=2, opacity=fade)
    if n in (4, 5):
        out += circle(c, c, {4: 48, 5: 54}[n], "none", stroke=light, sw={4: 5, 5: 3}[n], opacity={4: 0.9, 5: 0.6}[n])
        out += cluster([(c - 8, c, 12), (c + 8, c - 4, 10), (c + 2, c + 8, 10)], "#ffffff", ow=2.5) if n == 4 else ""
    if n == 5:
        out += cluster([(c - 6, c + 2, 8), (c + 6, c - 2, 7)], "#ffffff", ow=0)
    return document(size, size, out)


# --- floating labels, swirl, shield ---------------------------------------------------------------

def heart(cx, cy, s, fill="#ff4d6a"):
    d = (f"M{f(cx)},{f(cy + 9 * s)} C{f(cx - 14 * s)},{f(cy)} {f(cx - 10 * s)},{f(cy - 12 * s)} {f(cx)},{f(cy - 5 * s)} "
         f"C{f(cx + 10 * s)},{f(cy - 12 * s)} {f(cx + 14 * s)},{f(cy)} {f(cx)},{f(cy + 9 * s)} Z")
    out = el("path", d=d, fill=fill, stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
    out += ellipse(cx - 5 * s, cy - 4 * s, 2.6 * s, 1.8 * s, "#ffffff", sw=0, rotate=-30, opacity=0.9)
    return out


def number_label(value, icon):
    w, h = 84, 44
    out = text(30, 35, f"-{value}", 34, fill="#ff5252", stroke="#ffffff", sw=8)
    out += text(30, 35, f"-{value}", 34, fill="#ff5252", stroke=OUTLINE, sw=3)
    if icon == "heart":
        out += heart(66, 22, 1.25)
    else:
        out += tissue_ball(66, 22, 13, sw=2.6)
    return document(w, h, out)


def hold_swirl():
    size = 64
    c = size / 2
    out = el("ellipse", cx=c, cy=c, rx=24, ry=24, fill="none", stroke="#ffffff", stroke_width=3,
             stroke_dasharray="7 6", opacity=0.9)
    for k in range(3):
        a = math.radians(k * 120 - 90)
        x, y = c + 24 * math.cos(a), c + 24 * math.sin(a)
        out += el("polygon", points=" ".join(f"{f(px)},{f(py)}" for px, py in star_points(x, y, 9, 4)),
                  fill="#ffe14d", stroke=OUTLINE, stroke_width=2.5, stroke_linejoin="round")
    out += el("path", d=f"M{f(c)},{f(c)} m-6,0 a6,6 0 1,1 12,0 a4,4 0 1,1 -8,0 a2,2 0 1,1 4,0", fill="none",
              stroke="#ffffff", stroke_width=2.4, opacity=0.9)
    return document(size, size, out)


def shield():
    w, h = 64, 74
    d = f"M32,6 C42,12 52,13 58,12 C58,40 50,58 32,68 C14,58 6,40 6,12 C12,13 22,12 32,6 Z"
    defs = ('<linearGradient id="s" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#9fd4ff"/>'
            '<stop offset="1" stop-color="#2f74d8"/></linearGradient>')
    out = el("path", d=d, fill="url(#s)", stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round")
    out += el("path", d="M32,13 C40,18 47,19 51,18 C51,40 45,53 32,61 C19,53 13,40 13,18 C17,19 24,18 32,13 Z",
              fill="none", stroke="#e8f6ff", stroke_width=3)
    out += el("polygon", points=" ".join(f"{f(x)},{f(y)}" for x, y in star_points(32, 35, 13, 6)), fill="#ffe14d",
              stroke=OUTLINE, stroke_width=2.5, stroke_linejoin="round")
    out += el("path", d="M17,20 C21,22 25,21 29,18", fill="none", stroke="#ffffff", stroke_width=3,
              stroke_linecap="round")
    return document(w, h, out, defs)


# --- hit-point bar --------------------------------------------------------------------------------

def hp_bar():
    """One pixel wide: the game stretches it to 50 times its width for a full bar."""
    rows = ["#b6ff8f", "#86f05e", "#5fdc3e", "#4fcc34", "#43bb2c", "#38a725", "#2e9120", "#257a1a"]
    return document(1, 8, "".join(el("rect", x=0, y=k, width=1, height=1, fill=c) for k, c in enumerate(rows)))


def hp_back():
    """The frame over the bar: its window (5..55, 3..11) is where the 50-pixel bar shows."""
    w, h = 60, 14
    outer = "M4,0.5 L56,0.5 Q59.5,0.5 59.5,4 L59.5,10 Q59.5,13.5 56,13.5 L4,13.5 Q0.5,13.5 0.5,10 L0.5,4 Q0.5,0.5 4,0.5 Z"
    window = "M5,3 L55,3 L55,11 L5,11 Z"
    out = el("path", d=outer + " " + window, fill="#fff6e0", fill_rule="evenodd", stroke="none")
    out += el("path", d=outer, fill="none", stroke=OUTLINE, stroke_width=1.6)
    out += el("path", d=window, fill="#000000", fill_opacity=0.22, stroke=OUTLINE, stroke_width=1.2)
    return document(w, h, out)


def generate(write):
    write("img/ball.svg", ball())
    write("img/fire.svg", fire_particle())
    for n in range(1, 10):
        write(f"atlas/regen/regen_{n:02d}.svg", regen_frame(n))
    for team in TEAM_COLOURS:
        for n in range(1, 7):
            write(f"atlas/eff_attacked_{team}/eff_attacked_{team}_{n:02d}.svg", splash_frame(team, n))
    write("img/eff_1hp.svg", number_label(1, "heart"))
    write("img/eff_2hp.svg", number_label(2, "heart"))
    write("img/eff_1ball.svg", number_label(1, "ball"))
    write("img/eff_hold.svg", hold_swirl())
    write("img/eff_shield.svg", shield())
    write("img/hp_bar.svg", hp_bar())
    write("img/hp_back.svg", hp_back())
