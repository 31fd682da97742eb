"""The three battle fields, 960x640: a field seen from above at a slant, split by the diagonal
boundary limitY(x) = 74 + 499 x / 960 (screen, y up): the player's half below right, the
enemies' above left. Scenery stays near the edges so men, balls and the display read clearly."""

import math
import random

from svgkit import OUTLINE, blob, circle, cluster, curve, document, el, ellipse, f, group, line, path_d, poly, shade

W, H = 960, 640


def limit_svg_y(x):
    """The boundary in SVG coordinates (y down)."""
    return H - (74 + 499 * x / 960)


def boundary_points(offset=0.0):
    return [(-20, limit_svg_y(-20) + offset), (980, limit_svg_y(980) + offset)]


def stripes(colour_a, colour_b, width, opacity=1.0):
    """Broad bands parallel to the boundary (mowing stripes, wind ripples)."""
    out = ""
    # the boundary's direction and its normal
    dx, dy = 960, -499
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    nx, ny = -uy, ux
    k = 0
    for off in range(-900, 1300, width):
        c = colour_a if k % 2 == 0 else colour_b
        k += 1
        p = []
        for s, t in ((-2000, off), (2000, off), (2000, off + width), (-2000, off + width)):
            p.append((480 + ux * s + nx * t, 320 + uy * s + ny * t))
        out += el("polygon", points=" ".join(f"{f(x)},{f(y)}" for x, y in p), fill=c, opacity=opacity)
    return out


def enemy_half_tint(colour, opacity):
    """A light wash over the enemies' half, so the two halves read apart."""
    p = [(0, 0), (960, 0), (960, limit_svg_y(960)), (0, limit_svg_y(0))]
    return el("polygon", points=" ".join(f"{f(x)},{f(y)}" for x, y in p), fill=colour, opacity=opacity)


def boundary_line(colour, shadow, width=7):
    a, b = boundary_points()
    out = line([(a[0], a[1] + 3), (b[0], b[1] + 3)], shadow, width + 2, opacity=0.5)
    out += line([a, b], colour, width)
    # a worn edge: small gaps of the ground colour across the line
    return out


def scale_at(y):
    """Things further up the field are further away: smaller."""
    return 0.62 + 0.38 * (y / H)


def scatter(rng, count, avoid_line=40, region=None):
    """Random points on the field, kept off the boundary line and out of the display corner."""
    out = []
    tries = 0
    while len(out) < count and tries < count * 50:
        tries += 1
        x = rng.uniform(10, 950)
        y = rng.uniform(10, 630)
        if abs(y - limit_svg_y(x)) < avoid_line:
            continue
        if x < 280 and y > 380:       # the gauge and item buttons
            continue
        if x > 860 and y < 90:        # the pause button
            continue
        if region and not region(x, y):
            continue
        out.append((x, y))
    return out


# --- forest -------------------------------------------------------------------------------

def tree(x, y, s, rng):
    """A round leafy tree seen from a little above: trunk, then a lumpy canopy."""
    out = ellipse(x + 6 * s, y + 2 * s, 40 * s, 12 * s, "#1d4d22", sw=0, opacity=0.25)
    out += el("rect", x=x - 7 * s, y=y - 34 * s, width=14 * s, height=36 * s, rx=5 * s, fill="#8a5a34",
              stroke=OUTLINE, stroke_width=3)
    lobes = [(x - 26 * s, y - 48 * s, 22 * s), (x + 24 * s, y - 50 * s, 22 * s), (x - 12 * s, y - 74 * s, 24 * s),
             (x + 14 * s, y - 76 * s, 23 * s), (x, y - 52 * s, 24 * s)]
    out += cluster(lobes, "#3f9d43")
    out += cluster([(x + 20 * s, y - 44 * s, 15 * s), (x - 2 * s, y - 40 * s, 14 * s)], "#2f8035", ow=0)
    out += cluster([(x - 16 * s, y - 80 * s, 11 * s), (x - 4 * s, y - 86 * s, 8 * s), (x - 26 * s, y - 58 * s, 8 * s)],
                   "#6dc65c", ow=0)
    return out


def bush(x, y, s, colour="#46a84a"):
    out = ellipse(x + 3 * s, y + 2 * s, 30 * s, 8 * s, "#1d4d22", sw=0, opacity=0.22)
    lobes = [(x - 16 * s, y - 10 * s, 13 * s), (x + 2 * s, y - 18 * s, 15 * s), (x + 18 * s, y - 10 * s, 12 * s),
             (x, y - 6 * s, 14 * s)]
    out += cluster(lobes, colour)
    out += cluster([(x - 4 * s, y - 24 * s, 6 * s), (x - 18 * s, y - 14 * s, 5 * s)], shade(colour, 0.35), ow=0)
    return out


def flower(x, y, s, colour):
    out = ""
    for k in range(5):
        a = math.radians(k * 72 - 90)
        out += circle(x + 4 * s * math.cos(a), y + 4 * s * math.sin(a), 3 * s, colour, sw=1.4)
    out += circle(x, y, 2.4 * s, "#ffe35a", sw=1.2)
    return out


def grass_tuft(x, y, s, colour):
    return el("path", d=f"M{f(x - 6 * s)},{f(y)} Q{f(x - 5 * s)},{f(y - 8 * s)} {f(x - 7 * s)},{f(y - 12 * s)} "
                        f"Q{f(x - 2 * s)},{f(y - 6 * s)} {f(x)},{f(y - 14 * s)} Q{f(x + 2 * s)},{f(y - 6 * s)} "
                        f"{f(x + 7 * s)},{f(y - 11 * s)} Q{f(x + 5 * s)},{f(y - 6 * s)} {f(x + 6 * s)},{f(y)} Z",
              fill=colour, stroke="none")


def forest():
    rng = random.Random(101)
    out = el("rect", width=W, height=H, fill="#7cc35a")
    out += stripes("#80c85d", "#74bb53", 70)
    out += enemy_half_tint("#1f5a2a", 0.07)
    # soft clover patches
    for x, y in scatter(rng, 14, 30):
        s = scale_at(y)
        out += ellipse(x, y, 40 * s, 14 * s, "#8fd366", sw=0, opacity=0.55)
    for x, y in scatter(rng, 70, 20):
        out += grass_tuft(x, y, scale_at(y), rng.choice(["#5da846", "#68b24d", "#96d56c"]))
    for x, y in scatter(rng, 26, 30):
        out += flower(x, y, scale_at(y) * 0.9, rng.choice(["#ffffff", "#ffd1e0", "#fff3a8", "#d9c6ff"]))
    out += boundary_line("#f8fbef", "#3f7a30")
    # the forest edge along the top and down the left: far away, so small and in two rows
    for x in range(-30, 820, 46):
        out += tree(x + rng.uniform(-8, 8), 34 + rng.uniform(-8, 4), 0.5 + rng.uniform(0, 0.08), rng)
    for x in range(-10, 800, 70):
        out += tree(x + rng.uniform(-10, 10), 58 + rng.uniform(-4, 6), 0.58 + rng.uniform(0, 0.08), rng)
    for y in range(80, 360, 52):
        out += tree(rng.uniform(-14, 6), y + 40, 0.6 + y / 1400, rng)
    for x, y in [(900, 620), (940, 560), (700, 630), (440, 640)]:
        out += bush(x, y, 1.0)
    for x, y in [(905, 150), (935, 250)]:
        out += bush(x, y, 0.8, "#3f9a44")
    return document(W, H, out)


# --- cactus desert ------------------------------------------------------------------------

def cactus(x, y, s):
    out = ellipse(x + 6 * s, y + 2 * s, 20 * s, 6 * s, "#000000", sw=0, opacity=0.16)
    green = "#4f9e4a"
    out += el("path", d=f"M{f(x - 16 * s)},{f(y - 30 * s)} L{f(x - 16 * s)},{f(y - 44 * s)}", stroke=OUTLINE,
              stroke_width=13 * s + 7, stroke_linecap="round", fill="none")
    out += el("path", d=f"M{f(x - 16 * s)},{f(y - 30 * s)} L{f(x - 16 * s)},{f(y - 44 * s)}", stroke=green,
              stroke_width=13 * s, stroke_linecap="round", fill="none")
    out += el("path", d=f"M{f(x + 16 * s)},{f(y - 38 * s)} L{f(x + 16 * s)},{f(y - 56 * s)}", stroke=OUTLINE,
              stroke_width=13 * s + 7, stroke_linecap="round", fill="none")
    out += el("path", d=f"M{f(x + 16 * s)},{f(y - 38 * s)} L{f(x + 16 * s)},{f(y - 56 * s)}", stroke=green,
              stroke_width=13 * s, stroke_linecap="round", fill="none")
    out += el("path", d=f"M{f(x - 16 * s)},{f(y - 28 * s)} Q{f(x - 16 * s)},{f(y - 22 * s)} {f(x)},{f(y - 22 * s)} "
                        f"M{f(x + 16 * s)},{f(y - 36 * s)} Q{f(x + 16 * s)},{f(y - 30 * s)} {f(x)},{f(y - 30 * s)}",
              stroke=green, stroke_width=10 * s, fill="none", stroke_linecap="round")
    out += el("rect", x=x - 9 * s, y=y - 72 * s, width=18 * s, height=72 * s, rx=9 * s, fill=green, stroke=OUTLINE,
              stroke_width=3)
    out += line([(x - 3 * s, y - 64 * s), (x - 3 * s, y - 8 * s)], "#7cc46a", 3 * s)
    out += circle(x, y - 72 * s, 4 * s, "#ff7aa8", sw=1.5)
    return out


def rock(x, y, s, colour="#c58a55"):
    out = ellipse(x + 4 * s, y + 2 * s, 24 * s, 7 * s, "#000000", sw=0, opacity=0.16)
    out += blob([(x - 24 * s, y), (x - 18 * s, y - 16 * s), (x - 2 * s, y - 22 * s), (x + 18 * s, y - 16 * s),
                 (x + 24 * s, y - 2 * s)], colour)
    out += blob([(x - 14 * s, y - 14 * s), (x - 2 * s, y - 19 * s), (x + 6 * s, y - 14 * s)], shade(colour, 0.3), sw=0)
    return out


def mesa(x, y, w, h):
    """A far-off butte: steep sides, a flat top, bands of red rock."""
    c = "#d98a4e"
    body = [(x, y), (x + w * 0.08, y - h * 0.55), (x + w * 0.16, y - h), (x + w * 0.84, y - h), (x + w * 0.92, y - h * 0.5),
            (x + w, y)]
    out = el("path", d=path_d(body, True, False), fill=c, stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
    out += el("path", d=path_d([(x + w * 0.62, y - h), (x + w * 0.84, y - h), (x + w * 0.92, y - h * 0.5), (x + w, y),
                                (x + w * 0.7, y)], True, False), fill=shade(c, -0.18))
    for k, t in enumerate((0.35, 0.65)):
        yy = y - h * t
        out += line([(x + w * (0.06 + 0.04 * (1 - t)), yy), (x + w * (0.95 - 0.05 * (1 - t)), yy + 2)], "#b8673a", 3)
    out += el("path", d=path_d([(x + w * 0.16, y - h), (x + w * 0.84, y - h), (x + w * 0.82, y - h + 7),
                                (x + w * 0.18, y - h + 7)], True, False), fill="#f2aa6a")
    out += el("path", d=path_d(body, True, False), fill="none", stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
    return out


def crack(x, y, s, rng):
    p = [(x, y)]
    for _ in range(4):
        x += rng.uniform(8, 16) * s
        y += rng.uniform(-6, 6) * s
        p.append((x, y))
    return line(p, "#c99a5c", 2.2 * s, opacity=0.8)


def cactus_desert():
    rng = random.Random(202)
    out = el("rect", width=W, height=H, fill="#f1d591")
    out += stripes("#f3d894", "#ecce86", 56)
    out += enemy_half_tint("#8a4a10", 0.06)
    for x, y in scatter(rng, 16, 30):
        out += crack(x, y, scale_at(y), rng)
    for x, y in scatter(rng, 60, 15):
        s = scale_at(y)
        out += ellipse(x, y, 3 * s, 2 * s, rng.choice(["#d9b372", "#c9a062", "#e8c787"]), sw=0)
    for x, y in scatter(rng, 10, 40):
        out += rock(x, y, 0.35 * scale_at(y), "#d6a066")
    out += boundary_line("#fffaf0", "#b38a4a")
    for x in range(-40, 860, 170):
        out += mesa(x + rng.uniform(-20, 20), 52 + rng.uniform(-6, 6), 130 + rng.uniform(0, 40), 52 + rng.uniform(0, 16))
    for x, y, s in [(30, 140, 0.7), (18, 300, 0.8), (110, 60, 0.55), (350, 52, 0.5), (640, 50, 0.5)]:
        out += cactus(x, y, s)
    for x, y, s in [(920, 600, 1.0), (690, 630, 0.8), (935, 210, 0.7)]:
        out += cactus(x, y, s)
    for x, y in [(880, 632), (470, 636)]:
        out += rock(x, y, 0.9)
    return document(W, H, out)


# --- snowfield ----------------------------------------------------------------------------

def pine(x, y, s):
    out = ellipse(x + 6 * s, y + 2 * s, 24 * s, 7 * s, "#5b7fb0", sw=0, opacity=0.25)
    out += el("rect", x=x - 5 * s, y=y - 16 * s, width=10 * s, height=18 * s, rx=3 * s, fill="#7a4f33",
              stroke=OUTLINE, stroke_width=3)
    for k, (w, top) in enumerate([(30, 40), (24, 62), (17, 82)]):
        base = y - 12 * s - k * 20 * s
        out += poly([(x - w * s, base), (x, y - (top + 18) * s), (x + w * s, base)], "#2f8a5a")
        out += poly([(x - w * s * 0.8, base - 3 * s), (x, y - (top + 18) * s), (x + w * s * 0.3, base - 8 * s)],
                    "#ffffff", sw=0, opacity=0.95)
    return out


def snow_mound(x, y, s):
    out = ellipse(x, y, 40 * s, 13 * s, "#ffffff", stroke="#9bb8df", sw=2.5)
    out += ellipse(x - 8 * s, y - 4 * s, 22 * s, 5 * s, "#ffffff", sw=0)
    return out


def footprints(x, y, rng, n, s):
    out = ""
    for k in range(n):
        px = x + k * 18 * s
        py = y - k * 9 * s + (4 if k % 2 else -4) * s
        out += ellipse(px, py, 4 * s, 2.6 * s, "#b9cfee", sw=0, opacity=0.9)
    return out


def sparkle(x, y, s):
    return (line([(x - 5 * s, y), (x + 5 * s, y)], "#ffffff", 1.6 * s) +
            line([(x, y - 5 * s), (x, y + 5 * s)], "#ffffff", 1.6 * s))


def snowfield():
    rng = random.Random(303)
    out = el("rect", width=W, height=H, fill="#e9f3fd")
    out += stripes("#edf5fe", "#e1edfb", 64)
    out += enemy_half_tint("#2b4f8a", 0.07)
    for x, y in scatter(rng, 14, 30):
        s = scale_at(y)
        out += ellipse(x, y, 44 * s, 12 * s, "#d4e4f7", sw=0, opacity=0.8)
    for x, y in scatter(rng, 6, 60):
        out += footprints(x, y, rng, 5, scale_at(y))
    for x, y in scatter(rng, 40, 10):
        out += sparkle(x, y, scale_at(y) * 0.8)
    out += boundary_line("#7fa8dc", "#ffffff", 7)
    a, b = boundary_points(-2)
    out += line([a, b], "#b7d0f0", 2)
    for x in range(-10, 860, 62):
        out += pine(x + rng.uniform(-10, 10), 40 + rng.uniform(-6, 8), 0.5 + rng.uniform(0, 0.1))
    for y in range(90, 330, 70):
        out += pine(rng.uniform(0, 16), y + 40, 0.6 + y / 1500)
    for x, y, s in [(900, 610, 1.0), (700, 632, 0.8), (930, 220, 0.7), (450, 640, 0.8)]:
        out += snow_mound(x, y, s)
    return document(W, H, out)


def generate(write):
    write("img/bg_forest.svg", forest())
    write("img/bg_cactus.svg", cactus_desert())
    write("img/bg_snowman.svg", snowfield())
