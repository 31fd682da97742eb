"""The delivery men: nine frames for each of the four teams.

Each frame is 204x220 with the feet at (102, 60) from the lower-left corner, so that the game's
body sprite at (-67, -60) in the 70x100 man node puts the feet at the node's bottom centre.
The player's men (red) are seen from behind, facing up and to the left, throwing with the arm on
the right (the ball is held at +50, +70 from the feet); the enemies face down and to the right,
throwing with the arm on the left (ball at -42, +70)."""

import math
from svgkit import (OUTLINE, OUTLINE_W, blob, circle, curve, document, ellipse, el, f, group, limb, line,
                    poly, rot, shade, shape, path_d, star_points)

W, H = 204, 220
FX, FY = 102, 160          # the feet, in SVG coordinates (y down)

TEAMS = {
    "red": dict(atlas="pc_red", prefix="pc_", suffix="", cap="#e8403a", jacket="#f05a45", pants="#35406e",
                scarf="#b3162c", back_view=True, reach=50, hat="cap", emblem=None),
    "green": dict(atlas="npc_green", prefix="npc_", suffix="_green", cap="#3db34a", jacket="#46b84f",
                  pants="#6d4b30", scarf="#2f8f3a", back_view=False, reach=42, hat="cap", emblem="leaf"),
    "yellow": dict(atlas="npc_yellow", prefix="npc_", suffix="_yellow", cap="#f3c22b", jacket="#f6c936",
                   pants="#7b5536", scarf="#e08b1f", back_view=False, reach=42, hat="flap", emblem="sun"),
    "blue": dict(atlas="npc_blue", prefix="npc_", suffix="_blue", cap="#3b7fe3", jacket="#4489ea",
                 pants="#2d3b6a", scarf="#ffffff", back_view=False, reach=42, hat="beanie", emblem="flake"),
}

SKIN = "#f7cba4"
SKIN_SHADE = "#e6a983"
HAIR = "#6e4429"
GLOVE = "#ffffff"
SHOE = "#4a3025"


def P(x, y):
    """Figure space (origin at the feet, y up) to SVG space."""
    return (FX + x, FY - y)


def PL(points):
    return [P(x, y) for x, y in points]


class Pose:
    def __init__(self, **kw):
        self.bob = 0.0
        self.lean = 0.0            # degrees, + leans the upper body to the right
        self.near_foot = (-9, 0)   # leg on the side nearer the camera (left for the player)
        self.far_foot = (9, 0)
        self.near_knee = None
        self.far_knee = None
        self.near_lift = 0.0
        self.far_lift = 0.0
        self.throw_elbow = (22, 56)   # arm on the throwing side, relative to the feet
        self.throw_hand = (24, 42)
        self.other_elbow = (-22, 54)
        self.other_hand = (-23, 41)
        self.head_tilt = 0.0
        self.face = "normal"
        self.__dict__.update(kw)


def pose_for(frame, reach):
    """Poses drawn for the player's side (throwing arm on the right); enemies mirror them."""
    r = reach
    if frame == "attention_01":
        return Pose()
    if frame == "walk_01":   # near leg planted forward, far leg swinging up behind
        return Pose(bob=2, near_foot=(-17, 0), far_foot=(15, 7), near_knee=(-14, 18), far_knee=(17, 24),
                    far_lift=2, throw_elbow=(19, 54), throw_hand=(11, 43), other_elbow=(-25, 56),
                    other_hand=(-33, 46), lean=-3)
    if frame == "walk_02":   # the other way round
        return Pose(bob=2, near_foot=(-13, 7), far_foot=(16, 0), near_knee=(-17, 24), far_knee=(14, 18),
                    near_lift=2, throw_elbow=(26, 56), throw_hand=(33, 46), other_elbow=(-19, 54),
                    other_hand=(-11, 43), lean=3)
    if frame == "throw_01":   # wind-up: ball hand back and up on the throwing side
        return Pose(lean=6, near_foot=(-16, 0), far_foot=(14, 0), near_knee=(-12, 18), far_knee=(13, 19),
                    throw_elbow=(36, 66), throw_hand=(r - 4, 70), other_elbow=(-28, 62),
                    other_hand=(-40, 70), head_tilt=6, face="focus")
    if frame == "throw_02":   # release: arm flung forward across the body, rear foot up
        return Pose(lean=-12, near_foot=(-15, 0), far_foot=(17, 6), near_knee=(-12, 19), far_knee=(19, 22),
                    far_lift=6, throw_elbow=(-10, 84), throw_hand=(-40, 94), other_elbow=(-25, 50),
                    other_hand=(-19, 38), head_tilt=-8, face="shout")
    if frame.startswith("attacked"):   # the hit: recoil, arms flung up
        return Pose(lean=10, near_foot=(-10, 0), far_foot=(12, 2), near_knee=(-11, 18), far_knee=(14, 19),
                    throw_elbow=(30, 74), throw_hand=(36, 92), other_elbow=(-24, 72), other_hand=(-28, 90),
                    head_tilt=14, face="hurt")
    raise ValueError(frame)


def mirror(p, on):
    return (-p[0], p[1]) if on else p


def draw_leg(hip, knee, foot, lift, pants, far):
    colour = shade(pants, -0.18) if far else pants
    if knee is None:
        knee = ((hip[0] + foot[0]) / 2, (hip[1] + foot[1]) / 2)
    foot_up = (foot[0], foot[1] + 8 + lift)
    out = limb(PL([hip, knee, foot_up]), 12, colour)
    sx, sy = P(foot[0], foot[1] + 4 + lift)
    out += ellipse(sx, sy, 9, 5.5, shade(SHOE, -0.2) if far else SHOE, sw=3)
    out += ellipse(sx - 2, sy - 2, 4, 1.6, shade(SHOE, 0.35), sw=0)
    return out


def draw_arm(shoulder, elbow, hand, jacket, far):
    colour = shade(jacket, -0.2) if far else jacket
    out = limb(PL([shoulder, elbow, hand]), 10, colour)
    hx, hy = P(*hand)
    out += circle(hx, hy, 6.2, GLOVE if not far else "#e8e8f0", sw=3)
    return out


def torso_points(hip_c, shoulder_c):
    hx, hy = hip_c
    sx, sy = shoulder_c
    return [(hx - 14, hy - 2), (hx + 14, hy - 2), (sx + 18, sy - 4), (sx + 14, sy + 2),
            (sx - 14, sy + 2), (sx - 18, sy - 4)]


def draw_torso(hip_c, shoulder_c, team, mirrored):
    jacket = team["jacket"]
    body = torso_points(hip_c, shoulder_c)
    out = blob(PL(body), jacket)
    # shade band on the side away from the light (light from the upper left of the screen)
    side = 1
    hx, hy = hip_c
    sx, sy = shoulder_c
    band = [(hx + 6 * side, hy), (hx + 13 * side, hy), (sx + 16 * side, sy - 4), (sx + 9 * side, sy)]
    out += blob(PL(band), shade(jacket, -0.22), sw=0)
    out += curve(PL([(sx - 10, sy - 4), (sx - 13, sy - 14), ((hx + sx) / 2 - 12, (hy + sy) / 2)]),
                 shade(jacket, 0.35), 3, opacity=0.8)
    # belt
    out += line(PL([(hx - 13, hy + 3), (hx + 13, hy + 3)]), shade(team["pants"], -0.3), 4)
    if team["back_view"]:
        # the round delivery badge on the back
        cx, cy = P((hx + sx) / 2, (hy + sy) / 2 + 2)
        out += circle(cx, cy, 8.5, "#fff6e0", sw=2.5)
        out += circle(cx - 0.5, cy + 0.5, 4.2, jacket, sw=0)
        out += circle(cx - 2, cy - 1.2, 1.6, "#ffffff", sw=0)
    else:
        # zip and a breast badge
        out += line(PL([((hx + sx) / 2 + 1, hy + 5), (sx + 1, sy - 3)]), shade(jacket, -0.35), 2.2)
        bx, by = P(sx - 8, sy - 10)
        out += circle(bx, by, 4.5, "#fff6e0", sw=2)
    return out


def draw_scarf(neck, team, back_view, tail_angle):
    colour = team["scarf"]
    nx, ny = neck
    out = ""
    if back_view:
        # the tail flies out behind, over the shoulder on the throwing side
        tail = [(nx + 4, ny - 1), (nx + 13, ny - 9), (nx + 20, ny - 14 + tail_angle), (nx + 14, ny - 16 + tail_angle),
                (nx + 8, ny - 9)]
        out += blob(PL(tail), colour, sw=3)
    out += blob(PL([(nx - 13, ny + 1), (nx - 4, ny + 4.5), (nx + 4, ny + 4.5), (nx + 13, ny + 1), (nx + 11, ny - 5),
                    (nx, ny - 3), (nx - 11, ny - 5)]), colour, sw=3)
    out += curve(PL([(nx - 9, ny + 1.5), (nx, ny + 2.5), (nx + 9, ny + 1.5)]), shade(colour, 0.35), 2)
    if not back_view:
        knot = [(nx - 9, ny - 2), (nx - 14, ny - 12), (nx - 8, ny - 15), (nx - 4, ny - 4)]
        out += blob(PL(knot), shade(colour, -0.1) if colour != "#ffffff" else "#dfe8f5", sw=3)
        if colour == "#ffffff":
            out += line(PL([(nx - 11, ny - 7), (nx - 7, ny - 7)]), "#3b7fe3", 2.2)
    return out


def head_back(c, tilt, team):
    """Back of the head: short hair under the cap, both ears, the brim peeking out to the upper
    left (the way he faces)."""
    cx, cy = P(*c)
    r = 19
    cap = team["cap"]
    out = ""
    # brim first: it sticks out in front, to the upper left
    out += blob([(cx - 10, cy - 11), (cx - 29, cy - 15), (cx - 33, cy - 9), (cx - 25, cy - 3), (cx - 10, cy - 2)],
                shade(cap, -0.15), sw=3)
    out += circle(cx + r - 1, cy + 3, 4.5, SKIN, sw=3)       # right ear
    out += circle(cx - r + 1, cy + 3, 4.5, SKIN, sw=3)       # left ear
    out += circle(cx, cy, r, HAIR)                           # back of the head
    out += curve([(cx - 11, cy + 9), (cx - 6, cy + 13)], shade(HAIR, -0.35), 2)
    out += curve([(cx + 2, cy + 11), (cx + 7, cy + 14)], shade(HAIR, -0.35), 2)
    out += curve([(cx - 2, cy + 7), (cx + 1, cy + 12)], shade(HAIR, 0.25), 2)
    # cap dome, covering the head down to the ears
    dome = [(cx - r - 2, cy + 3), (cx - r, cy - 11), (cx - 8, cy - r - 4), (cx + 6, cy - r - 4),
            (cx + r, cy - 11), (cx + r + 2, cy + 3), (cx, cy + 5)]
    out += blob(dome, cap)
    out += blob([(cx + 7, cy - r - 2), (cx + r - 1, cy - 10), (cx + r + 1, cy + 2), (cx + 11, cy + 3)],
                shade(cap, -0.22), sw=0)
    out += curve([(cx - 14, cy - 9), (cx - 7, cy - 18), (cx + 2, cy - 20)], shade(cap, 0.45), 3)
    # the strap opening at the back of the cap, hair showing through
    out += shape(f"M{f(cx - 7)},{f(cy + 4)} Q{f(cx)},{f(cy - 6)} {f(cx + 7)},{f(cy + 4)} Z", HAIR, sw=2.5)
    out += line([(cx - 6, cy + 3), (cx + 6, cy + 3)], shade(cap, -0.35), 2.5)
    out += circle(cx, cy - r - 2, 2.8, shade(cap, -0.25), sw=2)
    return group([out], transform=f"rotate({f(tilt)} {f(cx)} {f(cy + 16)})")


def face_features(cx, cy, face):
    out = ""
    ex1, ex2, ey = cx - 4, cx + 8, cy + 1
    if face in ("normal", "focus", "shout"):
        for ex in (ex1, ex2):
            out += ellipse(ex, ey, 2.8, 4.2, "#2a1d18", sw=0)
            out += circle(ex + 0.9, ey - 1.6, 1.1, "#ffffff", sw=0)
        # determined brows
        out += line([(ex1 - 4, ey - 8), (ex1 + 3, ey - 6)], "#3a2418", 2.4)
        out += line([(ex2 - 3, ey - 6), (ex2 + 4, ey - 8)], "#3a2418", 2.4)
    elif face == "hurt":
        out += line([(ex1 - 3, ey - 3), (ex1 + 2, ey), (ex1 - 3, ey + 3)], "#2a1d18", 2.4)
        out += line([(ex2 + 3, ey - 3), (ex2 - 2, ey), (ex2 + 3, ey + 3)], "#2a1d18", 2.4)
    elif face == "shut":
        for ex in (ex1, ex2):
            out += curve([(ex - 3, ey), (ex, ey + 2), (ex + 3, ey)], "#2a1d18", 2.2)
    elif face == "dizzy":
        for ex in (ex1, ex2):
            out += el("path", d=f"M{f(ex)},{f(ey)} m-3,0 a3,3 0 1,1 6,0 a2,2 0 1,1 -4,0 a1,1 0 1,1 2,0",
                      fill="none", stroke="#2a1d18", stroke_width=1.6)
    # mouth
    mx, my = cx + 3, cy + 10
    if face == "normal":
        out += curve([(mx - 4, my - 1), (mx, my + 1.5), (mx + 4, my - 1)], "#7a3020", 2)
    elif face == "focus":
        out += line([(mx - 3, my), (mx + 3, my - 0.5)], "#7a3020", 2)
    elif face in ("shout", "hurt"):
        out += ellipse(mx, my + 0.5, 3.2, 3.6 if face == "hurt" else 2.8, "#7a3020", sw=1.5)
    elif face in ("shut", "dizzy"):
        out += curve([(mx - 3, my + 1), (mx, my - 1), (mx + 3, my + 1)], "#7a3020", 2)
    # cheeks
    out += ellipse(cx - 9, cy + 7, 3.2, 2, "#f29a88", sw=0, opacity=0.8)
    out += ellipse(cx + 13, cy + 7, 3.2, 2, "#f29a88", sw=0, opacity=0.8)
    return out


def head_front(c, tilt, team, face):
    """Face toward the viewer, turned a little to the right; cap brim toward the viewer."""
    cx, cy = P(*c)
    r = 19
    hat = team["hat"]
    out = ""
    out += circle(cx - r + 1, cy + 3, 4.5, SKIN, sw=3)        # ear on the left
    out += circle(cx, cy, r, SKIN)
    out += blob([(cx + 6, cy - 14), (cx + r - 1, cy - 4), (cx + r - 2, cy + 8), (cx + 12, cy + 14)],
                SKIN_SHADE, sw=0, opacity=0.55)
    if hat == "flap":
        # a desert neck flap behind the left cheek
        out = blob([(cx - r - 2, cy - 6), (cx - r - 5, cy + 12), (cx - r + 6, cy + 16), (cx - r + 8, cy)],
                   "#fff1c4", sw=3) + out
    out += face_features(cx, cy, face)
    # hair fringe under the hat
    out += blob([(cx - r + 1, cy - 3), (cx - 12, cy - 12), (cx + 2, cy - 13), (cx + 15, cy - 10), (cx + r - 1, cy - 3),
                 (cx + 10, cy - 7), (cx + 2, cy - 5), (cx - 8, cy - 7)], HAIR, sw=2.5)
    if hat == "beanie":
        dome = [(cx - r - 2, cy - 4), (cx - r + 1, cy - 16), (cx - 6, cy - r - 6), (cx + 8, cy - r - 6),
                (cx + r - 1, cy - 15), (cx + r + 2, cy - 4), (cx, cy - 6)]
        out += blob(dome, team["cap"])
        for k in range(-2, 3):
            out += line([(cx + k * 6, cy - 8), (cx + k * 6.5, cy - 20)], shade(team["cap"], -0.18), 2)
        out += blob([(cx - r - 3, cy - 9), (cx + r + 3, cy - 9), (cx + r + 3, cy - 2), (cx - r - 3, cy - 2)], "#ffffff",
                    sw=3)
        out += circle(cx + 1, cy - r - 8, 6.5, "#ffffff", sw=3)
        out += curve([(cx - 12, cy - 15), (cx - 5, cy - 21)], shade(team["cap"], 0.45), 3)
        return group([out], transform=f"rotate({f(tilt)} {f(cx)} {f(cy + 16)})")
    dome = [(cx - r - 1, cy - 4), (cx - r + 1, cy - 14), (cx - 8, cy - r - 4), (cx + 6, cy - r - 4),
            (cx + r - 1, cy - 13), (cx + r + 1, cy - 4), (cx, cy - 7)]
    out += blob(dome, team["cap"])
    out += blob([(cx + 6, cy - r - 2), (cx + r - 2, cy - 12), (cx + r, cy - 5), (cx + 11, cy - 7)],
                shade(team["cap"], -0.22), sw=0)
    out += curve([(cx - 13, cy - 13), (cx - 6, cy - 19), (cx + 2, cy - 20)], shade(team["cap"], 0.45), 3)
    # brim toward the viewer, to the lower right
    out += blob([(cx - 4, cy - 6), (cx + 14, cy - 9), (cx + 31, cy - 4), (cx + 28, cy + 1), (cx + 10, cy - 1)],
                shade(team["cap"], -0.12), sw=3)
    emblem = team["emblem"]
    ex, ey = cx - 3, cy - 15
    if emblem == "leaf":
        out += blob([(ex - 5, ey + 2), (ex, ey - 5), (ex + 6, ey - 2), (ex + 1, ey + 4)], "#b8f07a", sw=2)
        out += line([(ex - 4, ey + 2), (ex + 4, ey - 2)], "#2f8f3a", 1.4)
    elif emblem == "sun":
        out += el("polygon", points=" ".join(f"{f(x)},{f(y)}" for x, y in star_points(ex, ey, 6.5, 3.4, 8)),
                  fill="#fff6d0", stroke=OUTLINE, stroke_width=1.8, stroke_linejoin="round")
    return group([out], transform=f"rotate({f(tilt)} {f(cx)} {f(cy + 16)})")


def figure(team, p, mirrored, frame=""):
    """The upright figure of one pose, drawn in SVG coordinates."""
    m = lambda q: mirror(q, mirrored)
    bob = p.bob
    hip_c = (0, 34 + bob)
    lean = -p.lean if mirrored else p.lean
    shoulder_c = rot((0, 64 + bob), -lean, hip_c)
    neck = rot((0, 67 + bob), -lean, hip_c)
    head_c = rot((0, 86 + bob), -lean - (-p.head_tilt if mirrored else p.head_tilt) * 0.5, hip_c)
    near_hip = (hip_c[0] + m((-7, 0))[0], hip_c[1])
    far_hip = (hip_c[0] + m((7, 0))[0], hip_c[1])
    sh_throw = (shoulder_c[0] + m((15, 0))[0], shoulder_c[1] - 2)
    sh_other = (shoulder_c[0] + m((-15, 0))[0], shoulder_c[1] - 2)
    back = team["back_view"]
    tilt = -p.head_tilt if mirrored else p.head_tilt
    face = p.face

    far_leg = draw_leg(far_hip, m(p.far_knee) if p.far_knee else None, m(p.far_foot), p.far_lift, team["pants"], True)
    near_leg = draw_leg(near_hip, m(p.near_knee) if p.near_knee else None, m(p.near_foot), p.near_lift, team["pants"],
                        False)
    throw_arm_far = back   # seen from behind the throwing arm is the far one; from the front, the near one
    throw_arm = draw_arm(sh_throw, m(p.throw_elbow), m(p.throw_hand), team["jacket"], throw_arm_far)
    other_arm = draw_arm(sh_other, m(p.other_elbow), m(p.other_hand), team["jacket"], not throw_arm_far)
    torso = draw_torso(hip_c, shoulder_c, team, mirrored)
    scarf = draw_scarf(neck, team, back, 0 if frame != "throw_02" else 4)
    head = head_back(head_c, tilt, team) if back else head_front(head_c, tilt, team, face)

    parts = []
    parts.append(throw_arm if throw_arm_far else other_arm)
    parts.append(far_leg)
    parts.append(near_leg)
    parts.append(torso)
    parts.append(head)
    parts.append(scarf)
    parts.append(other_arm if throw_arm_far else throw_arm)
    return "".join(parts)


def ground_shadow(width=30, dx=0):
    x, y = P(dx, 0)
    return ellipse(x, y + 1, width, 7, "#000000", sw=0, opacity=0.22)


def dizzy_stars(cx, cy):
    out = ""
    for k, (dx, dy, s) in enumerate([(-14, -4, 6), (0, -10, 7.5), (15, -3, 6)]):
        out += el("polygon", points=" ".join(f"{f(x)},{f(y)}" for x, y in star_points(cx + dx, cy + dy, s, s * 0.45)),
                  fill="#ffe14d", stroke=OUTLINE, stroke_width=2, stroke_linejoin="round")
    out += el("ellipse", cx=cx, cy=cy - 2, rx=22, ry=6, fill="none", stroke="#ffffff", stroke_width=1.6,
              stroke_dasharray="4 4", opacity=0.9)
    return out


def impact_marks(cx, cy, mirrored):
    out = ""
    s = -1 if mirrored else 1
    for a in (-40, -10, 20):
        ra = math.radians(a)
        x1, y1 = cx + s * 14 * math.cos(ra), cy + 14 * math.sin(ra)
        x2, y2 = cx + s * 24 * math.cos(ra), cy + 24 * math.sin(ra)
        out += line([(x1, y1), (x2, y2)], "#ffffff", 5) + line([(x1, y1), (x2, y2)], "#ff8a3d", 2.5)
    return out


def dust(cx, cy, n, spread):
    out = ""
    for k in range(n):
        x = cx + (k - (n - 1) / 2) * spread
        r = 6 + 3 * ((k * 7) % 3)
        out += circle(x, cy - r * 0.6, r, "#f4ecdc", sw=2.5, opacity=0.95)
    return out


def frame_svg(team, frame):
    mirrored = not team["back_view"]
    s = -1 if mirrored else 1
    fall = {"attacked_02": 35, "attacked_03": 72, "attacked_04": 84}
    if frame in fall:
        # the whole figure falls over, pivoting on the feet; the player's men toward the right,
        # the enemies toward the left (and up the field)
        angle = fall[frame] * s
        lift = 17 * math.sin(math.radians(abs(angle)))
        if frame == "attacked_02":
            fig = figure(team, pose_for("attacked_01", team["reach"]), mirrored)
        else:
            fig = figure(team, lying_pose("shut" if frame == "attacked_03" else "dizzy"), mirrored)
        # the feet slide back as he goes down, so the lying body stays inside the frame
        slide = -s * (8 if frame == "attacked_02" else 20)
        inner = group([fig], transform=f"translate({f(slide)} {f(-lift)}) rotate({f(angle)} {f(FX)} {f(FY)})")
        shadow = ground_shadow(46, 40 * s)
        extra = ""
        if frame == "attacked_03":
            extra += dust(*P(s * 30, 2), 3, 16) + dust(*P(s * 86, 8), 2, 14)
        if frame == "attacked_04":
            # stars circling the head, where it lies
            hx, hy = rot(P(0, 86), angle, (FX, FY))
            extra += dizzy_stars(hx + slide, hy - lift - 10)
        body = shadow + inner + extra
    else:
        body = ground_shadow() + figure(team, pose_for(frame, team["reach"]), mirrored, frame)
        if frame == "attacked_01":
            hx, hy = P(s * 14, 92)
            body += impact_marks(hx + s * 8, hy - 6, mirrored)
        if frame == "throw_02":
            # a swoosh along the arm's path
            pts = [P(s * 40, 76), P(s * 18, 100), P(s * -16, 106)]
            body += curve(pts, "#ffffff", 4, opacity=0.85)
    return document(W, H, body)


def lying_pose(face):
    """The fallen figure: arms flung out sideways, one knee bent; drawn upright, rotated by the caller."""
    return Pose(near_foot=(-12, 0), far_foot=(8, 6), near_knee=(-14, 18), far_knee=(16, 20), far_lift=2,
                throw_elbow=(22, 52), throw_hand=(20, 38), other_elbow=(-14, 52), other_hand=(-2, 42),
                face=face, head_tilt=10)


FRAMES = ["walk_01", "walk_02", "attention_01", "throw_01", "throw_02", "attacked_01", "attacked_02",
          "attacked_03", "attacked_04"]


def frame_name(team, frame):
    base, number = frame.rsplit("_", 1)
    return f"{team['prefix']}{base}{team['suffix']}_{number}"


def generate(write):
    for key, team in TEAMS.items():
        for frame in FRAMES:
            write(f"atlas/{team['atlas']}/{frame_name(team, frame)}.svg", frame_svg(team, frame))
