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

def mud(w, h):
    out = ellipse(w / 2, h / 2 + 2, w / 2 - 4, h / 2 - 6, "#7a5233")
    out += ellipse(w / 2 + 6, h / 2 + 5, w / 2 - 20, h / 2 - 15, "#5e3d24", sw=0)
    out += ellipse(w / 2 - 18, h / 2 - 4, 16, 5, "#a77a52", sw=0, opacity=0.9)
    out += ellipse(w / 2 + 24, h / 2 + 8, 9, 3, "#a77a52", sw=0, opacity=0.7)
    for x, y, r in [(22, 16, 5), (w - 20, h - 14, 4), (w - 30, 14, 3.5)]:
        out += circle(x, y, r, "#7a5233", sw=2.5)
    return out


def quicksand(w, h):
    out = ellipse(w / 2, h / 2 + 2, w / 2 - 4, h / 2 - 6, "#d9a760")
    for k, (rx, ry) in enumerate([(52, 18), (36, 12), (20, 7)]):
        out += ellipse(w / 2 + k * 2, h / 2 + 2, rx, ry, "none", stroke=shade("#d9a760", -0.25), sw=3)
    out += ellipse(w / 2 + 4, h / 2 + 2, 8, 3, "#9c6c33", sw=0)
    out += curve([(w / 2 - 40, h / 2 - 8), (w / 2 - 20, h / 2 - 14), (w / 2 + 6, h / 2 - 15)], "#f6d596", 3)
    return out


def antlion_pit(w, h):
    out = ellipse(w / 2, h / 2 + 2, w / 2 - 4, h / 2 - 6, "#e2b46e")
    out += ellipse(w / 2, h / 2 + 4, w / 2 - 18, h / 2 - 14, "#b9823f", sw=2.5)
    out += ellipse(w / 2, h / 2 + 6, w / 2 - 36, h / 2 - 20, "#7f5223", sw=2)
    # the little pincers waiting at the bottom
    cx, cy = w / 2, h / 2 + 6
    out += curve([(cx - 7, cy + 2), (cx - 9, cy - 4), (cx - 4, cy - 7)], OUTLINE, 2.5)
    out += curve([(cx + 7, cy + 2), (cx + 9, cy - 4), (cx + 4, cy - 7)], OUTLINE, 2.5)
    for k in range(6):
        a = math.radians(200 + k * 24)
        out += line([(cx + 34 * math.cos(a), cy + 12 * math.sin(a)), (cx + 24 * math.cos(a), cy + 8 * math.sin(a))],
                    "#9a6a32", 2)
    return out


def ice_patch(w, h):
    out = blob([(10, h / 2), (26, 14), (w / 2, 10), (w - 24, 14), (w - 8, h / 2), (w - 26, h - 10), (w / 2, h - 8),
                (24, h - 12)], "#bfe6ff", stroke="#6f9fd0", sw=3)
    out += blob([(30, h / 2 - 4), (w / 2 - 10, 18), (w / 2 + 20, 22), (w / 2 - 6, h / 2)], "#e9f7ff", sw=0)
    out += line([(w / 2 + 10, h / 2 + 4), (w / 2 + 30, h / 2 - 6)], "#ffffff", 3)
    out += line([(w / 2 + 22, h / 2 + 10), (w / 2 + 34, h / 2 + 4)], "#ffffff", 2)
    out += line([(40, h / 2 + 8), (60, h / 2 + 2), (72, h / 2 + 12)], "#8dbbe6", 2)
    return out


def snow_hole(w, h):
    out = ellipse(w / 2, h / 2 + 2, w / 2 - 4, h / 2 - 6, "#ffffff", stroke="#8fb0da", sw=3)
    out += ellipse(w / 2, h / 2 + 4, w / 2 - 16, h / 2 - 13, "#3d5a8a", sw=2.5)
    out += ellipse(w / 2 - 2, h / 2 + 1, w / 2 - 26, h / 2 - 18, "#25406b", sw=0)
    for x in (24, w - 26, w / 2):
        out += cluster([(x, h / 2 - 12, 7), (x + 8, h / 2 - 10, 5)], "#ffffff", outline="#8fb0da", ow=2)
    return out


# --- standing ones ---------------------------------------------------------------------------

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


def tyres(w, h):
    out = ground_shadow(w / 2 + 4, h - 8, 50, 9)
    def tyre(cx, cy, rx, ry):
        t = ellipse(cx, cy + 8, rx, ry, "#2e2e34")
        t += el("rect", x=cx - rx, y=cy - 8, width=2 * rx, height=16, fill="#2e2e34")
        t += line([(cx - rx, cy - 8), (cx - rx, cy + 8)], OUTLINE, 3.5)
        t += line([(cx + rx, cy - 8), (cx + rx, cy + 8)], OUTLINE, 3.5)
        for k in range(-3, 4):
            t += line([(cx + k * rx / 4, cy - 6 + abs(k) * 0.6), (cx + k * rx / 4, cy + 8 + abs(k) * 0.6)], "#4a4a52", 3)
        t += ellipse(cx, cy - 8, rx, ry, "#45454d")
        t += ellipse(cx, cy - 8, rx * 0.5, ry * 0.5, "#1a1a1e", sw=2.5)
        t += curve([(cx - rx * 0.8, cy - 12), (cx - rx * 0.3, cy - 8 - ry * 0.95)], "#6c6c76", 3)
        return t
    out += tyre(w / 2, h - 22, 46, 14)
    out += tyre(w / 2 - 4, h - 46, 42, 13)
    out += tyre(w / 2 + 2, h - 70, 38, 12)
    return out


def sandstone(w, h):
    out = ground_shadow(w / 2 + 6, h - 8, 56, 10)
    c = "#d9894c"
    body = [(8, h - 6), (14, h - 60), (22, h - 100), (60, h - 106), (100, h - 100), (110, h - 60), (w - 6, h - 6)]
    out += shape(path_d(body, True, False), c)
    out += poly([(70, h - 104), (100, h - 100), (110, h - 60), (w - 6, h - 6), (84, h - 6), (86, h - 60)],
                shade(c, -0.18), sw=0)
    for y in (h - 80, h - 52, h - 26):
        out += line([(16, y), (w - 12, y + 2)], "#b56a35", 3)
    out += poly([(22, h - 100), (60, h - 106), (100, h - 100), (98, h - 94), (26, h - 94)], "#f2a766", sw=0)
    out += shape(path_d(body, True, False), "none")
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
    out += curve([(w / 2 - 9, h - 74), (w / 2, h - 71), (w / 2 + 9, h - 74)], OUTLINE, 2.5)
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


def bonfire_snow(w, h):
    return campfire(w, h, "#9aa4b4")


# name, size, man box, drawn body that stops balls (x, y, w, h; origin bottom-left, y up), drawing
OBSTACLES = [
    Obstacle("hurdle_stump", 90, 76, (12, 4, 66, 26), None, stump),
    Obstacle("hurdle_mud", 130, 64, (14, 10, 102, 42), None, mud),
    Obstacle("hurdle_thorn", 110, 84, (10, 4, 90, 30), None, thorn_bush),
    Obstacle("hurdle_mushroom", 100, 110, (24, 2, 52, 26), (4, 4, 92, 102), mushroom),
    Obstacle("hurdle_rock", 120, 96, (8, 2, 104, 30), (4, 6, 112, 86), lambda w, h: boulder(w, h)),
    Obstacle("hurdle_campfire", 90, 96, (10, 2, 70, 28), None, campfire),
    Obstacle("hurdle_quicksand", 140, 64, (16, 10, 108, 42), None, quicksand),
    Obstacle("hurdle_antlion", 116, 60, (16, 10, 84, 38), None, antlion_pit),
    Obstacle("hurdle_cactus", 84, 120, (20, 2, 44, 26), None, cactus),
    Obstacle("hurdle_tire", 110, 92, (10, 2, 90, 28), (8, 6, 96, 80), tyres),
    Obstacle("hurdle_sandstone", 124, 110, (10, 2, 104, 30), (8, 6, 112, 100), sandstone),
    Obstacle("hurdle_fire_barrel", 84, 110, (14, 2, 56, 26), None, fire_barrel),
    Obstacle("hurdle_ice", 150, 64, (16, 10, 118, 42), None, ice_patch),
    Obstacle("hurdle_snow_hole", 110, 58, (16, 10, 78, 36), None, snow_hole),
    Obstacle("hurdle_icicle", 110, 84, (10, 2, 90, 30), None, icicles),
    Obstacle("hurdle_snowman", 96, 130, (20, 2, 56, 26), (12, 6, 72, 120), snowman),
    Obstacle("hurdle_ice_block", 120, 100, (8, 2, 104, 30), (6, 6, 108, 88), ice_block),
    Obstacle("hurdle_bonfire", 90, 96, (10, 2, 70, 28), None, bonfire_snow),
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
