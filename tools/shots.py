#!/usr/bin/env python3
"""Draws the README's pictures of the game (title, map, battle, shop) with the headless host.

Usage: tools/shots.py [--lang ko|en] [BUILD_DIR] [OUT_DIR]
  (defaults: Korean, build, docs/shots for Korean and docs/shots/en for English)

It plays as a person would, through a pipe: the start-up screens, the prologue, the title, the
first start's help, then the stage map with its shop panel, and the first stage with the
built-in player. Buttons are found by the pictures they show in the scene tree, so the pictures
stay right when the screens change. The seed is fixed, so the pictures change only with the game.
"""
import json
import os
import subprocess
import sys
import struct
import tempfile
import zlib


def read_png(path):
    """The pixels of an 8-bit RGB or RGBA PNG without interlacing (what the host writes)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise SystemExit("shots: %s is not a plain 8-bit picture" % path)
    channels = 4 if colour == 6 else 3
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(row)
        previous = row
    return width, height, channels, rows


def write_half_size(source, path):
    """Writes the picture at half its size (each pixel the mean of four) as an RGB PNG: the
    README shows four of them side by side, and the repository keeps them small."""
    width, height, channels, rows = read_png(source)
    out = bytearray()
    for y in range(0, height - 1, 2):
        out.append(0)
        a, b = rows[y], rows[y + 1]
        for x in range(0, width - 1, 2):
            for c in range(3):
                i, j = x * channels + c, (x + 1) * channels + c
                out.append((a[i] + a[j] + b[i] + b[j] + 2) // 4)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width // 2, height // 2, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(out), 9)))
        f.write(chunk(b"IEND", b""))


class Game:
    def __init__(self, headless, resources, writable, language="ko"):
        self.proc = subprocess.Popen(
            [headless, "--resources", resources, "--writable", writable, "--seed", "2", "--auto-startup",
             "--lang", language, "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def ask(self, command):
        self.send(command)
        return json.loads(self.proc.stdout.readline())

    def wait(self, seconds):
        self.send("wait %g" % seconds)

    def tap_picture(self, image):
        """Taps the middle of the first visible node showing `image`."""
        found = []

        def walk(node):
            if node.get("image", "").endswith(image) and node.get("visible", False):
                found.append(node)
            for child in node.get("children", []):
                walk(child)

        walk(self.ask("tree"))
        if not found:
            raise SystemExit("shots: no %s on screen" % image)
        box = found[0]["world"]
        self.send("tap %g %g" % (box["x"] + box["w"] / 2, box["y"] + box["h"] / 2))

    def wait_for(self, scene, seconds=10.0):
        waited = 0.0
        while waited <= seconds:
            state = self.ask("dump")
            if state["scene"] == scene and not state["transition"]:
                return
            self.wait(0.1)
            waited += 0.1
        raise SystemExit("shots: %s did not come" % scene)

    def shot(self, path):
        full = path + ".full.png"
        self.send("shot " + full)
        self.ask("dump")  # the picture is written once the next answer comes
        write_half_size(full, path)
        os.remove(full)
        print("shots: wrote " + path)

    def finish(self):
        self.send("quit")
        self.proc.stdin.close()
        return self.proc.wait()


def reach_the_title(game):
    """From the launch of a first start through the prologue to the title, its menu in place."""
    game.wait_for("PrologueScene")
    for _ in range(4):
        game.send("drag 800 320 160 320 0.3")
        game.wait(0.8)
    game.tap_picture("right_button.png")
    game.wait_for("TitleScene")
    game.wait(3.5)  # the intro and the menu flying in


def reach_the_stage_map(game):
    """From the title to the stage map; the first start shows the help first."""
    game.tap_picture("start_button.png")
    game.wait(0.5)
    game.tap_picture("x_button.png")
    game.wait_for("StageScene")
    game.wait(1.0)


def main():
    args = sys.argv[1:]
    language = "ko"
    if args[:1] == ["--lang"]:
        if len(args) < 2 or args[1] not in ("ko", "en"):
            raise SystemExit("shots: --lang takes ko or en")
        language, args = args[1], args[2:]
    build = os.path.abspath(args[0] if args else "build")
    out = os.path.abspath(args[1] if len(args) > 1 else "docs/shots" if language == "ko" else "docs/shots/en")
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="tissueball-shots-") as writable:
        game = Game(os.path.join(build, "tissueball-headless"), os.path.join(build, "Resources"), writable, language)
        reach_the_title(game)
        game.shot(os.path.join(out, "title.png"))

        reach_the_stage_map(game)
        game.tap_picture("upgrade_tab.png")
        game.wait(0.5)
        game.shot(os.path.join(out, "shop.png"))
        game.tap_picture("button_board.png")  # the panel slides up out of the way
        game.wait(0.8)
        game.shot(os.path.join(out, "map.png"))

        game.send("battle 1 1")
        game.wait_for("GameScene")
        game.wait(3.0)
        game.send("autoplay 4.2")
        game.shot(os.path.join(out, "battle.png"))
        return game.finish()


if __name__ == "__main__":
    sys.exit(main())
