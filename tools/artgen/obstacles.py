"""Obstacles ("img/hurdle_*.png"). Each picture is drawn so that its collision boxes (below, in
the picture's own coordinates: origin bottom-left, y up, as the obstacle table wants them) match
what the player sees: the man box is the footprint on the ground, the ball box is the upright
body a flying ball would hit (widened so that it triggers when the ball's picture overlaps it)."""

import math
import random

from svgkit import (OUTLINE, blob, circle, cluster, curve, document, el, ellipse, f, line, path_d, poly, rrect,
                    shade, shape, star_points)


BALL_SIZE = 40     # "img/ball.png"
BALL_SLACK = 8     # how far outside the drawn body a ball's centre still counts as a hit


def ball_box(body):
    """The ball box that stops a ball whose centre comes within BALL_SLACK of the drawn body.
    The game tests (ball x - 20, ball y, 40, 40) against it: the box starts at the ball's centre."""
    x, y, w, h = body
    half = BALL_SIZE / 2
    return (x + half - BALL_SLACK, y + BALL_SIZE - BALL_SLACK, w - BALL_SIZE + 2 * BALL_SLACK,
            h - BALL_SIZE + 2 * BALL_SLACK)


class Obstacle:
    def __init__(self, name, w, h, man, body, draw):
        self.name, self.w, self.h, self.man, self.draw = name, w, h, man, draw
        self.body = body
        self.ball = tuple(int(v) for v in ball_box(body)) if body else None


def ground_shadow(cx, cy, rx, ry, colour="#000000", opacity=0.2):
    return ellipse(cx, cy, rx, ry, colour, sw=0, opacity=opacity)


# --- flat ones: walked over -----------------------------------------------------------------

def quicksand(w, h):
    """A sinking hole in the sand: a raised rim, a dark funnel, sand trickling round it."""
    cx, cy = w / 2, h / 2 + 2
    defs_id = "pit"
    out = el("defs", f'<radialGradient id="{defs_id}" cx="0.5" cy="0.55" r="0.5"><stop offset="0" stop-color="#8a5a26"/>'
                     f'<stop offset="0.55" stop-color="#c08a46"/><stop offset="1" stop-color="#e9c27a"/></radialGradient>')
    out += ellipse(cx, cy, w / 2 - 4, h / 2 - 6, "#f6dc9c")
    out += ellipse(cx, cy + 2, w / 2 - 16, h / 2 - 12, f"url(#{defs_id})", sw=2.5)
    for k in range(3):
        t = 0.3 + 0.22 * k
        out += el("path", d=f"M{f(cx - (w / 2 - 18) * t)},{f(cy + 2)} A{f((w / 2 - 18) * t)},{f((h / 2 - 13) * t)} 0 0,1 "
                            f"{f(cx + (w / 2 - 18) * t)},{f(cy + 2)}", fill="none", stroke="#7a4c1e", stroke_width=2,
                  opacity=0.7)
    out += ellipse(cx, cy + 4, 9, 3.5, "#5e3a16", sw=0)
    for x, y, r in [(24, cy - 8, 3), (w - 22, cy + 6, 3.5), (w / 2 + 30, cy - 14, 2.5)]:
        out += circle(x, y, r, "#c99a5c", sw=1.8)
    return out

def ice_patch(w, h):
    out = blob([(10, h / 2), (26, 14), (w / 2, 10), (w - 24, 14), (w - 8, h / 2), (w - 26, h - 10), (w / 2, h - 8),
                (24, h - 12)], "#bfe6ff", stroke="#6f9fd0", sw=3)
    out += blob([(30, h / 2 - 4), (w / 2 - 10, 18), (w / 2 + 20, 22), (w / 2 - 6, h / 2)], "#e9f7ff", sw=0)
    out += line([(w / 2 + 10, h / 2 + 4), (w / 2 + 30, h / 2 - 6)], "#ffffff", 3)
    out += line([(w / 2 + 22, h / 2 + 10), (w / 2 + 34, h / 2 + 4)], "#ffffff", 2)
    out += line([(40, h / 2 + 8), (60, h / 2 + 2), (72, h / 2 + 12)], "#8dbbe6", 2)
    return out


def stump(w, h):
    out = ground_shadow(w / 2 + 4, h - 14, 42, 11)
    bark = "#8d5b33"
    out += el("path", d=f"M14,{f(h - 50)} L14,{f(h - 16)} Q{f(w / 2)},{f(h - 2)} {f(w - 14)},{f(h - 16)} "
                        f"L{f(w - 14)},{f(h - 50)} Z", fill=bark, stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round")
    # roots
    for x, d in [(12, -1), (w - 12, 1)]:
        out += blob([(x, h - 26), (x + d * 10, h - 12), (x - d * 2, h - 14)], bark, sw=3)
    out += line([(30, h - 44), (30, h - 14)], shade(bark, -0.25), 3)
    out += line([(56, h - 40), (56, h - 9)], shade(bark, -0.25), 3)
    out += line([(w - 24, h - 46), (w - 24, h - 17)], shade(bark, 0.2), 3)
    out += ellipse(w / 2, h - 50, w / 2 - 14, 14, "#e6b877")
    out += ellipse(w / 2, h - 50, w / 2 - 26, 8, "none", stroke="#c4904f", sw=2.2)
    out += ellipse(w / 2, h - 50, 9, 3.5, "none", stroke="#c4904f", sw=2)
    # a little mushroom and leaf for charm
    out += ellipse(w - 18, h - 60, 7, 4, "#e8463f", sw=2)
    out += circle(w - 20, h - 61, 1.3, "#ffffff", sw=0)
    return out


def thorn_bush(w, h):
    out = ground_shadow(w / 2 + 4, h - 10, 48, 10, "#1d4d22", 0.3)
    lobes = [(26, h - 30, 20), (w / 2, h - 46, 26), (w - 26, h - 30, 20), (w / 2 - 18, h - 24, 18), (w / 2 + 18, h - 24, 18)]
    out += cluster(lobes, "#3c7f3a")
    out += cluster([(w / 2 - 8, h - 58, 10), (28, h - 40, 8)], "#5fa552", ow=0)
    rng = random.Random(7)
    for k in range(16):
        a = math.radians(200 + k * 140 / 15)
        r = 30 + rng.uniform(0, 8)
        x, y = w / 2 + r * 1.35 * math.cos(a), h - 36 + r * math.sin(a) * 0.9
        tip = (x + 9 * math.cos(a), y + 9 * math.sin(a))
        out += poly([(x - 3 * math.sin(a), y + 3 * math.cos(a)), tip, (x + 3 * math.sin(a), y - 3 * math.cos(a))],
                    "#f3e8c8", sw=2)
    for x, y in [(34, h - 50), (w / 2 + 16, h - 56), (w - 32, h - 36)]:
        out += circle(x, y, 4.5, "#c2264a", sw=2)
    return out


def mushroom(w, h):
    out = ground_shadow(w / 2 + 4, h - 8, 32, 8)
    out += el("path", d=f"M{f(w / 2 - 14)},{f(h - 6)} Q{f(w / 2 - 10)},{f(h - 40)} {f(w / 2 - 12)},{f(h - 58)} "
                        f"L{f(w / 2 + 12)},{f(h - 58)} Q{f(w / 2 + 10)},{f(h - 40)} {f(w / 2 + 14)},{f(h - 6)} Z",
              fill="#fff3dc", stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round")
    out += line([(w / 2 + 6, h - 14), (w / 2 + 6, h - 50)], "#ead2a8", 4)
    cap = [(4, h - 56), (10, h - 82), (w / 2, h - 106), (w - 10, h - 82), (w - 4, h - 56), (w / 2, h - 48)]
    out += blob(cap, "#e8463f")
    out += blob([(w / 2 + 14, h - 98), (w - 10, h - 78), (w - 8, h - 58), (w / 2 + 24, h - 56)], "#c3302e", sw=0)
    for x, y, r in [(w / 2 - 18, h - 84, 8), (w / 2 + 14, h - 90, 6), (w / 2 + 4, h - 68, 7), (20, h - 66, 5),
                    (w - 22, h - 68, 5)]:
        out += ellipse(x, y, r, r * 0.8, "#ffffff", sw=2)
    out += curve([(16, h - 78), (28, h - 94), (42, h - 100)], "#ff8b7d", 3)
    return out


def boulder(w, h, colour="#9aa0a8"):
    out = ground_shadow(w / 2 + 6, h - 8, 54, 10)
    body = [(6, h - 10), (4, h - 40), (18, h - 74), (48, h - 90), (82, h - 86), (108, h - 62), (w - 4, h - 30),
            (w - 10, h - 8), (w / 2, h - 4)]
    out += blob(body, colour)
    out += blob([(70, h - 84), (104, h - 60), (w - 8, h - 28), (w - 14, h - 10), (84, h - 8), (92, h - 40)],
                shade(colour, -0.2), sw=0)
    out += blob([(20, h - 66), (44, h - 84), (64, h - 80), (36, h - 66)], shade(colour, 0.35), sw=0)
    out += line([(40, h - 40), (52, h - 30), (48, h - 18)], shade(colour, -0.35), 2.5)
    out += line([(80, h - 60), (90, h - 50)], shade(colour, -0.35), 2.5)
    return out


def campfire(w, h, ground="#8a8a8a"):
    out = ground_shadow(w / 2 + 2, h - 10, 40, 9)
    # stones round the fire
    for k in range(7):
        a = math.radians(180 + k * 30)
        x, y = w / 2 + 34 * math.cos(a) * -1, h - 18 + 9 * math.sin(a) * -1
        out += ellipse(x, y, 8, 6, shade(ground, 0.1 * (k % 2)), sw=2.5)
    # logs
    out += line([(w / 2 - 28, h - 12), (w / 2 + 24, h - 28)], OUTLINE, 15)
    out += line([(w / 2 - 28, h - 12), (w / 2 + 24, h - 28)], "#8a5a34", 9)
    out += line([(w / 2 + 28, h - 12), (w / 2 - 24, h - 28)], OUTLINE, 15)
    out += line([(w / 2 + 28, h - 12), (w / 2 - 24, h - 28)], "#a06a3e", 9)
    out += flames(w / 2, h - 22, 1.0)
    return out


def flames(cx, base, s):
    outer = [(cx - 24 * s, base), (cx - 26 * s, base - 26 * s), (cx - 12 * s, base - 44 * s), (cx - 8 * s, base - 30 * s),
             (cx, base - 62 * s), (cx + 10 * s, base - 34 * s), (cx + 16 * s, base - 48 * s), (cx + 26 * s, base - 24 * s),
             (cx + 22 * s, base)]
    out = blob(outer, "#ff7a2a")
    mid = [(cx - 15 * s, base), (cx - 14 * s, base - 20 * s), (cx - 4 * s, base - 40 * s), (cx + 4 * s, base - 24 * s),
           (cx + 12 * s, base - 34 * s), (cx + 16 * s, base - 14 * s), (cx + 12 * s, base)]
    out += blob(mid, "#ffc23a", sw=0)
    inner = [(cx - 7 * s, base), (cx - 6 * s, base - 12 * s), (cx + 1 * s, base - 24 * s), (cx + 7 * s, base - 10 * s),
             (cx + 6 * s, base)]
    out += blob(inner, "#fff3b0", sw=0)
    for dx, dy in [(-20, -58), (18, -62), (4, -74)]:
        out += circle(cx + dx * s, base + dy * s, 2.5 * s, "#ffb13a", sw=0)
    return out


def cactus(w, h):
    out = ground_shadow(w / 2 + 4, h - 8, 30, 7)
    g = "#4aa14a"
    out += limb_path([(w / 2 - 8, h - 50), (18, h - 52), (18, h - 82)], 15, g)
    out += limb_path([(w / 2 + 8, h - 64), (w - 16, h - 66), (w - 16, h - 96)], 15, g)
    out += rrect(w / 2 - 14, 6, 28, h - 12, 14, g)
    out += line([(w / 2 - 5, 16), (w / 2 - 5, h - 12)], "#7acb6a", 4)
    out += line([(w / 2 + 6, 20), (w / 2 + 6, h - 14)], "#3a8a3e", 3)
    rng = random.Random(11)
    for k in range(18):
        x = w / 2 + rng.choice([-15, 15])
        y = 14 + k * (h - 30) / 18
        d = 1 if x > w / 2 else -1
        out += line([(x, y), (x + d * 6, y - 2)], "#fff6d8", 2)
    for x, y in [(18, h - 82), (w - 16, h - 96)]:
        for k in range(3):
            out += line([(x - 8 + k * 8, y), (x - 10 + k * 10, y - 6)], "#fff6d8", 2)
    out += circle(w / 2, 8, 6, "#ff7aa8", sw=2)
    out += circle(w / 2 + 5, 10, 4, "#ffd23f", sw=1.5)
    return out


def limb_path(points, width, colour):
    d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in points)
    return (el("path", d=d, fill="none", stroke=OUTLINE, stroke_width=width + 7, stroke_linecap="round",
               stroke_linejoin="round") +
            el("path", d=d, fill="none", stroke=colour, stroke_width=width, stroke_linecap="round",
               stroke_linejoin="round"))


def sandstone(w, h):
    """A big red sandstone boulder with layered bands."""
    c = "#d9894c"
    out = ground_shadow(w / 2 + 6, h - 8, 56, 10)
    body = [(8, h - 8), (6, h - 44), (16, h - 84), (46, h - 104), (84, h - 100), (110, h - 74), (w - 4, h - 36),
            (w - 8, h - 8), (w / 2, h - 4)]
    out += blob(body, c)
    out += blob([(78, h - 98), (108, h - 72), (w - 6, h - 34), (w - 10, h - 10), (88, h - 8), (96, h - 50)],
                shade(c, -0.18), sw=0)
    for y, x1, x2 in ((h - 30, 10, w - 8), (h - 58, 10, w - 10), (h - 84, 20, 108)):
        out += curve([(x1, y), ((x1 + x2) / 2, y + 4), (x2, y - 1)], "#b56a35", 3)
    out += blob([(22, h - 82), (44, h - 100), (66, h - 98), (40, h - 84)], "#f2a766", sw=0)
    return out

def fire_barrel(w, h):
    out = ground_shadow(w / 2 + 4, h - 8, 34, 8)
    c = "#b8532f"
    out += el("path", d=f"M12,{f(h - 66)} Q8,{f(h - 38)} 14,{f(h - 12)} Q{f(w / 2)},{f(h - 2)} {f(w - 14)},{f(h - 12)} "
                        f"Q{f(w - 8)},{f(h - 38)} {f(w - 12)},{f(h - 66)} Z", fill=c, stroke=OUTLINE, stroke_width=3.5,
              stroke_linejoin="round")
    for y in (h - 56, h - 24):
        out += el("path", d=f"M11,{f(y)} Q{f(w / 2)},{f(y + 9)} {f(w - 11)},{f(y)}", fill="none", stroke="#6b6b72",
                  stroke_width=5)
    out += line([(24, h - 62), (22, h - 16)], shade(c, 0.3), 3)
    out += ellipse(w / 2, h - 66, w / 2 - 12, 9, "#5a2a1a")
    out += flames(w / 2, h - 68, 0.75)
    return out


def icicles(w, h):
    out = ground_shadow(w / 2 + 4, h - 8, 48, 9, "#4a70a8", 0.3)
    spikes = [(14, 40), (32, 62), (52, 74), (70, 58), (88, 46), (42, 36), (64, 34)]
    for k, (x, tall) in enumerate(spikes):
        base = h - 12 - (k % 2) * 6
        out += poly([(x - 12, base), (x, base - tall), (x + 12, base)], "#bfe6ff", stroke="#5f8fc4", sw=3)
        out += poly([(x - 6, base - 3), (x - 1, base - tall + 12), (x + 1, base - 4)], "#ffffff", sw=0)
    out += cluster([(20, h - 10, 9), (44, h - 8, 10), (70, h - 9, 10), (92, h - 10, 8)], "#ffffff",
                   outline="#8fb0da", ow=2.5)
    return out


def snowman(w, h):
    out = ground_shadow(w / 2 + 4, h - 8, 36, 8, "#4a70a8", 0.3)
    out += circle(w / 2, h - 36, 32, "#ffffff", stroke="#7f9fcc")
    out += circle(w / 2, h - 84, 24, "#ffffff", stroke="#7f9fcc")
    out += ellipse(w / 2 + 10, h - 28, 18, 22, "#dce9f8", sw=0)
    out += ellipse(w / 2 + 8, h - 80, 12, 16, "#dce9f8", sw=0)
    # scarf, face, buttons, hat
    out += blob([(w / 2 - 24, h - 68), (w / 2 + 24, h - 68), (w / 2 + 22, h - 60), (w / 2 - 22, h - 60)], "#3b7fe3", sw=3)
    out += blob([(w / 2 + 8, h - 64), (w / 2 + 18, h - 40), (w / 2 + 8, h - 40), (w / 2 + 2, h - 62)], "#3b7fe3", sw=3)
    out += circle(w / 2 - 8, h - 90, 3, OUTLINE, sw=0)
    out += circle(w / 2 + 8, h - 90, 3, OUTLINE, sw=0)
    out += poly([(w / 2 - 2, h - 84), (w / 2 + 16, h - 80), (w / 2 - 2, h - 78)], "#ff8a2a", sw=2)
    out += curve([(w / 2 - 9, h - 71), (w / 2, h - 74), (w / 2 + 9, h - 71)], OUTLINE, 2.5)
    for y in (h - 46, h - 30):
        out += circle(w / 2, y, 3.5, OUTLINE, sw=0)
    out += rrect(w / 2 - 16, h - 126, 32, 22, 3, "#35354a")
    out += rrect(w / 2 - 24, h - 108, 48, 7, 3, "#35354a")
    out += line([(w / 2 - 15, h - 112), (w / 2 + 15, h - 112)], "#e8463f", 4)
    # stick arms
    out += line([(w / 2 - 28, h - 52), (6, h - 72)], "#7a4f33", 4)
    out += line([(w / 2 + 28, h - 52), (w - 6, h - 74)], "#7a4f33", 4)
    return out


def ice_block(w, h):
    out = ground_shadow(w / 2 + 6, h - 8, 56, 10, "#4a70a8", 0.3)
    front = [(6, h - 8), (6, h - 66), (w - 30, h - 66), (w - 30, h - 8)]
    top = [(6, h - 66), (28, h - 94), (w - 6, h - 94), (w - 30, h - 66)]
    side = [(w - 30, h - 66), (w - 6, h - 94), (w - 6, h - 36), (w - 30, h - 8)]
    out += poly(front, "#a8dcff", stroke="#4f83bf")
    out += poly(top, "#e3f5ff", stroke="#4f83bf")
    out += poly(side, "#7fbfee", stroke="#4f83bf")
    out += line([(18, h - 20), (44, h - 56)], "#ffffff", 5)
    out += line([(34, h - 18), (50, h - 40)], "#ffffff", 3)
    out += line([(60, h - 30), (74, h - 48), (70, h - 58)], "#6aa6da", 2)
    out += cluster([(16, h - 94, 6), (28, h - 97, 8), (48, h - 97, 7)], "#ffffff", outline="#8fb0da", ow=2)
    return out


def spider_web(w, h):
    """A sticky web spread on the ground, seen at a slant (so squashed into an ellipse)."""
    cx, cy = w / 2, h / 2 + 2
    rx, ry = w / 2 - 6, h / 2 - 6
    out = ellipse(cx, cy + 3, rx, ry, "#000000", sw=0, opacity=0.12)
    spokes = 10
    for k in range(spokes):
        a = math.radians(k * 360 / spokes + 8)
        out += line([(cx, cy), (cx + rx * math.cos(a), cy + ry * math.sin(a))], "#ffffff", 2.6)
    for ring in (0.3, 0.55, 0.8, 1.0):
        pts = []
        for k in range(spokes):
            a = math.radians(k * 360 / spokes + 8)
            sag = 0.92 if k % 2 else 1.0
            pts.append((cx + rx * ring * sag * math.cos(a), cy + ry * ring * sag * math.sin(a)))
        out += el("path", d=path_d(pts, True, False), fill="none", stroke="#ffffff", stroke_width=2.2,
                  stroke_linejoin="round", opacity=0.95)
    # a little spider keeping watch at the edge
    sx, sy = cx + rx * 0.55, cy - ry * 0.55
    for k in range(4):
        for d in (-1, 1):
            out += curve([(sx, sy), (sx + d * (7 + k), sy - 3 + k * 3), (sx + d * (10 + k), sy + 1 + k * 3)], OUTLINE, 1.8)
    out += circle(sx, sy, 6, "#3b2d4a", sw=2.5)
    out += circle(sx - 2, sy - 1.5, 1.5, "#ffffff", sw=0) + circle(sx + 2, sy - 1.5, 1.5, "#ffffff", sw=0)
    return out


def scorpion(w, h):
    """A small desert scorpion, tail raised, waiting on the sand."""
    c = "#c8612f"
    out = ground_shadow(w / 2, h - 10, 34, 7)
    bx, by = w / 2 - 6, h - 22
    # legs
    for k in range(4):
        x = bx - 10 + k * 7
        out += line([(x, by), (x - 6, by + 10)], OUTLINE, 5) + line([(x, by), (x - 6, by + 10)], c, 2.5)
        out += line([(x + 2, by - 2), (x + 8, by + 9)], OUTLINE, 5) + line([(x + 2, by - 2), (x + 8, by + 9)], c, 2.5)
    # pincers
    for d in (-1, 1):
        px, py = bx - 22, by - 2 + d * 8
        out += line([(bx - 12, by), (px + 6, py)], OUTLINE, 7) + line([(bx - 12, by), (px + 6, py)], c, 4)
        out += blob([(px + 6, py - 5), (px - 8, py - 6), (px - 10, py), (px - 4, py + 1), (px + 6, py + 5)], c, sw=2.8)
    # body and raised tail
    out += ellipse(bx, by, 16, 9, c, sw=3)
    tail = [(bx + 12, by - 2), (bx + 24, by - 10), (bx + 28, by - 26), (bx + 20, by - 38), (bx + 10, by - 36)]
    for k in range(len(tail) - 1):
        out += line([tail[k], tail[k + 1]], OUTLINE, 11 - k) + line([tail[k], tail[k + 1]], c, 7 - k)
    out += poly([(bx + 10, by - 36), (bx + 2, by - 31), (bx + 8, by - 42)], "#6b2a14", sw=2.5)
    out += ellipse(bx - 4, by - 4, 6, 2.5, shade(c, 0.35), sw=0)
    out += circle(bx - 9, by - 5, 2, "#ffffff", sw=0) + circle(bx - 4, by - 6, 2, "#ffffff", sw=0)
    out += circle(bx - 9, by - 5, 1, OUTLINE, sw=0) + circle(bx - 4, by - 6, 1, OUTLINE, sw=0)
    return out


def tumbleweed(w, h):
    """A big springy ball of dry twigs: balls bounce off it."""
    cx, cy, r = w / 2, h / 2 + 2, min(w, h) / 2 - 8
    out = ground_shadow(cx + 4, h - 8, r * 0.9, 8)
    out += circle(cx, cy, r, "#d9b26a")
    rng = random.Random(17)
    for k in range(26):
        a1, a2 = rng.uniform(0, 6.28), rng.uniform(0, 6.28)
        r1, r2 = r * rng.uniform(0.2, 0.95), r * rng.uniform(0.2, 0.95)
        p1 = (cx + r1 * math.cos(a1), cy + r1 * math.sin(a1))
        p2 = (cx + r2 * math.cos(a2), cy + r2 * math.sin(a2))
        mid = ((p1[0] + p2[0]) / 2 + rng.uniform(-8, 8), (p1[1] + p2[1]) / 2 + rng.uniform(-8, 8))
        out += curve([p1, mid, p2], rng.choice(["#9c6b32", "#b8863f", "#7d5426"]), 2.4)
    out += el("path", d=f"M{f(cx - r * 0.7)},{f(cy - r * 0.3)} A{f(r)},{f(r)} 0 0,1 {f(cx + r * 0.2)},{f(cy - r * 0.85)}",
              fill="none", stroke="#f6dca0", stroke_width=4, stroke_linecap="round")
    out += circle(cx, cy, r, "none")
    for a in (20, 140, 250):
        x, y = cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))
        out += line([(x, y), (x + 9 * math.cos(math.radians(a)), y + 9 * math.sin(math.radians(a)))], "#9c6b32", 3)
    return out


def snowdrift(w, h):
    """A deep soft pile of snow: feet sink in."""
    out = ground_shadow(w / 2 + 4, h - 10, w / 2 - 8, 9, "#4a70a8", 0.25)
    lobes = [(24, h - 20, 16), (46, h - 28, 22), (72, h - 30, 22), (96, h - 22, 17), (60, h - 16, 20), (36, h - 14, 14),
             (84, h - 14, 14)]
    out += cluster(lobes, "#ffffff", outline="#7f9fcc")
    out += cluster([(70, h - 22, 13), (90, h - 16, 9)], "#dce9f8", ow=0)
    out += cluster([(40, h - 40, 7), (60, h - 44, 6)], "#ffffff", ow=0)
    # footprints sinking in
    for x, y in [(40, h - 22), (58, h - 26)]:
        out += ellipse(x, y, 5, 3, "#b9cfee", sw=0)
    return out


def stove(w, h):
    """A little iron wood stove with a glowing window and a smoking chimney."""
    iron = "#4a4f5e"
    out = ground_shadow(w / 2 + 4, h - 8, 38, 8, "#4a70a8", 0.3)
    out += rrect(w / 2 - 8, 10, 12, 34, 3, iron)                       # chimney
    out += rrect(w / 2 - 12, 6, 20, 8, 3, shade(iron, 0.2))
    out += cluster([(w / 2 + 6, 6, 6), (w / 2 + 14, 2, 5)], "#e8eef8", outline="#9aa4b4", ow=2)
    out += rrect(14, 40, w - 28, h - 56, 10, iron)
    out += rrect(14, 40, w - 28, 10, 5, shade(iron, 0.25))
    for x in (20, w - 26):
        out += rrect(x, h - 18, 8, 12, 2, shade(iron, -0.2))
    win_x, win_y, win_w, win_h = 26, 56, w - 52, h - 86
    out += rrect(win_x, win_y, win_w, win_h, 6, "#3a1a12", sw=3)
    out += flames(w / 2, win_y + win_h - 2, 0.42)
    out += line([(win_x + 4, win_y + win_h / 2), (win_x + win_w - 4, win_y + win_h / 2)], iron, 2.5)
    out += line([(w / 2, win_y + 3), (w / 2, win_y + win_h - 3)], iron, 2.5)
    out += line([(20, 48), (20, h - 22)], shade(iron, 0.3), 3)
    return out


def grumpy_snowman(w, h):
    out = snowman(w, h)
    # frowning brows over the eyes
    out += line([(w / 2 - 13, h - 97), (w / 2 - 4, h - 94)], OUTLINE, 3)
    out += line([(w / 2 + 13, h - 97), (w / 2 + 4, h - 94)], OUTLINE, 3)
    return out


# name, size, man box, drawn body that stops balls (x, y, w, h; origin bottom-left, y up), drawing
OBSTACLES = [
    Obstacle("hurdle_stump", 90, 76, (12, 4, 66, 26), None, stump),
    Obstacle("hurdle_web", 120, 64, (12, 10, 96, 44), None, spider_web),
    Obstacle("hurdle_thorn", 110, 84, (10, 4, 90, 30), None, thorn_bush),
    Obstacle("hurdle_mushroom", 100, 110, (24, 2, 52, 26), (4, 4, 92, 102), mushroom),
    Obstacle("hurdle_rock", 120, 96, (8, 2, 104, 30), (4, 6, 112, 86), lambda w, h: boulder(w, h)),
    Obstacle("hurdle_campfire", 90, 96, (10, 2, 70, 28), None, campfire),
    Obstacle("hurdle_sandpit", 140, 64, (16, 10, 108, 42), None, quicksand),
    Obstacle("hurdle_scorpion", 90, 64, (10, 4, 70, 34), None, scorpion),
    Obstacle("hurdle_cactus", 84, 120, (20, 2, 44, 26), None, cactus),
    Obstacle("hurdle_tumbleweed", 100, 100, (18, 2, 64, 28), (8, 8, 84, 84), tumbleweed),
    Obstacle("hurdle_desertrock", 124, 110, (10, 2, 104, 30), (8, 6, 112, 100), sandstone),
    Obstacle("hurdle_firedrum", 84, 110, (14, 2, 56, 26), None, fire_barrel),
    Obstacle("hurdle_ice", 150, 64, (16, 10, 118, 42), None, ice_patch),
    Obstacle("hurdle_snowdrift", 120, 60, (12, 4, 96, 34), None, snowdrift),
    Obstacle("hurdle_icicle", 110, 84, (10, 2, 90, 30), None, icicles),
    Obstacle("hurdle_snowman", 96, 130, (20, 2, 56, 26), (12, 6, 72, 120), grumpy_snowman),
    Obstacle("hurdle_iceblock", 120, 100, (8, 2, 104, 30), (6, 6, 108, 88), ice_block),
    Obstacle("hurdle_stove", 90, 110, (12, 2, 66, 28), None, stove),
]


def generate(write):
    for o in OBSTACLES:
        write(f"img/{o.name}.svg", document(o.w, o.h, o.draw(o.w, o.h)))


def debug_boxes(o):
    """The picture with its boxes drawn over it (for checking the table by eye)."""
    out = o.draw(o.w, o.h)
    for box, colour in ((o.man, "#00c0ff"), (o.body, "#ff00ff")):
        if box:
            x, y, bw, bh = box
            out += el("rect", x=x, y=o.h - y - bh, width=bw, height=bh, fill="none", stroke=colour, stroke_width=1.5,
                      stroke_dasharray="4 2")
    return document(o.w, o.h, out)
