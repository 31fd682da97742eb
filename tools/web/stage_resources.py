#!/usr/bin/env python3
"""Stages a native build's resources for the page: the font cut to the characters the game's
texts use (fontTools' subsetter); every picture recompressed as PNG (optipng) or, where smaller
(nearly always), as WebP under the same name: SDL_image tells the formats apart by their first
bytes, so the game's names and atlases stay as they are. The WebP is near-lossless (no colour
moves by more than NEAR_LOSSLESS_STEP, alpha exact), which the eye cannot tell from the
original. The host's own pictures (host/) stay PNG, unchanged to the pixel: the game takes them
as downloads and checks they are PNG. The music loops are synthesised again at a lower bit rate
(WEB_MUSIC_KBPS) by the native build's tb_sound. Each result is kept in a cache outside the build
by its content, so a rebuild redoes nothing."""
import argparse
import concurrent.futures
import hashlib
import os
import pathlib
import shutil
import subprocess
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_texts import game_characters  # noqa: E402

FONT = 'font/heumnemo162.smf'
# cwebp's near-lossless level and the largest change in a colour channel it makes at that level
# (levels 100, 80, 60, 40, 20 allow 0, 1, 2, 4, 8).
NEAR_LOSSLESS_LEVEL = 40
NEAR_LOSSLESS_STEP = 4
# 40 kbit/s keeps the loops' whole band (LAME's low-pass moves to 10.4 kHz, where they end);
# at 32 it cuts the bells above 8.3 kHz.
WEB_MUSIC_KBPS = 40


def cache_dir():
    base = os.environ.get('TB_WEB_CACHE') or os.path.join(
        os.environ.get('XDG_CACHE_HOME') or os.path.expanduser('~/.cache'), 'tissueball-web')
    return pathlib.Path(base)


def digest(*parts):
    h = hashlib.sha256()
    for part in parts:
        h.update(part if isinstance(part, bytes) else part.encode())
    return h.hexdigest()[:32]


def cached(kind, key, make):
    """The bytes `make(path)` writes, kept under the cache by key."""
    store = cache_dir() / kind
    store.mkdir(parents=True, exist_ok=True)
    path = store / key
    if not path.exists():
        partial = store / (key + '.%d-%d.part' % (os.getpid(), threading.get_ident()))
        make(partial)
        partial.replace(path)
    return path.read_bytes()


def subset_font(data, chars):
    from fontTools import subset
    from fontTools.ttLib import TTFont
    import io

    def make(target):
        font = TTFont(io.BytesIO(data))
        options = subset.Options()
        options.notdef_outline = True
        options.name_IDs = ['*']
        options.layout_features = ['*']
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=sorted(ord(c) for c in chars))
        subsetter.subset(font)
        font.save(str(target))

    return cached('font', digest(data, ''.join(sorted(chars)), 'subset-1'), make)


def optimise_png(data):
    def make(target):
        source = target.with_suffix('.in.png')
        source.write_bytes(data)
        try:
            subprocess.run(['optipng', '-quiet', '-o2', '-strip', 'all', '-out', str(target), str(source)],
                           check=True)
        finally:
            source.unlink(missing_ok=True)

    optimised = cached('png-optipng-o2', digest(data), make)
    return optimised if len(optimised) < len(data) else data


def lossless_webp(data):
    def make(target):
        source = target.with_suffix('.in.png')
        source.write_bytes(data)
        try:
            # -exact keeps the colour under transparent pixels: filtering at sprite edges blends it in.
            subprocess.run(['cwebp', '-quiet', '-lossless', '-exact', '-z', '9', '-metadata', 'none',
                            str(source), '-o', str(target)], check=True)
        finally:
            source.unlink(missing_ok=True)

    return cached('webp-lossless-z9', digest(data), make)


def webp_pixels(webp):
    """The RGBA bytes of a WebP picture and its PAM header (dwebp writes alpha for every picture)."""
    decoded = subprocess.run(['dwebp', '-quiet', '-pam', '-o', '-', '--', '-'], input=webp,
                             capture_output=True, check=True).stdout
    end = decoded.index(b'ENDHDR\n') + len(b'ENDHDR\n')
    return decoded[:end], bytearray(decoded[end:])


def near_lossless_webp(data, lossless):
    """`data` as near-lossless WebP with its alpha exact, or None where that cannot be had."""
    def make(target):
        source = target.with_suffix('.in.png')
        source.write_bytes(data)
        try:
            subprocess.run(['cwebp', '-quiet', '-lossless', '-exact', '-z', '9', '-metadata', 'none',
                            '-near_lossless', str(NEAR_LOSSLESS_LEVEL), str(source), '-o', str(target)],
                           check=True)
        finally:
            source.unlink(missing_ok=True)
        # cwebp also moves partly transparent alpha: put the original alpha back and store the
        # result losslessly, which keeps most of the gain (the colours still predict well).
        header, near = webp_pixels(target.read_bytes())
        _, exact = webp_pixels(lossless)
        if near[3::4] != exact[3::4]:
            near[3::4] = exact[3::4]
            pam = target.with_suffix('.in.pam')
            pam.write_bytes(header + near)
            try:
                subprocess.run(['cwebp', '-quiet', '-lossless', '-exact', '-z', '9', '-metadata', 'none',
                                str(pam), '-o', str(target)], check=True)
            finally:
                pam.unlink(missing_ok=True)

    result = cached('webp-near-lossless-%d' % NEAR_LOSSLESS_LEVEL, digest(data), make)
    return result if within_step(webp_pixels(lossless)[1], webp_pixels(result)[1]) else None


def within_step(exact, near):
    """Whether near has exact's size and alpha and no channel further than the step."""
    if len(exact) != len(near) or exact[3::4] != near[3::4]:
        return False
    return max(map(lambda a, b: abs(a - b), exact, near), default=0) <= NEAR_LOSSLESS_STEP


def recompress(relative, data):
    # The host hands host/ pictures to the game as files it downloaded, which the game checks are PNG.
    if relative.parts[0] == 'host':
        return optimise_png(data)
    lossless = lossless_webp(data)
    candidates = [optimise_png(data), lossless, near_lossless_webp(data, lossless)]
    return min((c for c in candidates if c is not None), key=len)


def resynthesise_music(sound_tool, relative, data):
    """A music loop synthesised again as an MP3 at the web's bit rate."""
    def make(target):
        mp3 = target.with_name(target.name + '.mp3')  # tb_sound picks the format by the extension
        subprocess.run([sound_tool, '--kbps', str(WEB_MUSIC_KBPS), relative.stem, str(mp3)], check=True)
        mp3.replace(target)

    # The native file stands for the synthesiser's output: the same notes give the same bytes.
    return cached('music-%dkbps' % WEB_MUSIC_KBPS, digest(data, relative.as_posix()), make)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--source', required=True, help='the repository')
    parser.add_argument('--resources', required=True, help="a native build's Resources folder")
    parser.add_argument('--sound-tool', required=True, help="the native build's tb_sound")
    parser.add_argument('--out', required=True)
    args = parser.parse_args()
    resources, out = pathlib.Path(args.resources), pathlib.Path(args.out)
    if out.exists():
        shutil.rmtree(out)
    shutil.copytree(resources, out)

    before = sum(p.stat().st_size for p in out.rglob('*') if p.is_file())
    font = out / FONT
    chars = game_characters(args.source)
    font_before = font.stat().st_size
    font.write_bytes(subset_font(font.read_bytes(), chars))
    print('stage: font cut to %d characters: %d -> %d bytes' % (len(chars), font_before, font.stat().st_size))

    pngs = sorted(out.rglob('*.png'))
    png_before = sum(p.stat().st_size for p in pngs)
    with concurrent.futures.ThreadPoolExecutor(max_workers=int(os.environ.get('TB_WEB_JOBS', '4'))) as pool:
        for path, data in zip(pngs, pool.map(lambda p: recompress(p.relative_to(out), p.read_bytes()), pngs)):
            path.write_bytes(data)
    png_after = sum(p.stat().st_size for p in pngs)
    webps = sum(1 for p in pngs if p.read_bytes()[8:12] == b'WEBP')
    print('stage: %d pictures recompressed (%d as WebP): %d -> %d bytes' % (len(pngs), webps, png_before, png_after))

    music = sorted(out.rglob('*.mp3'))
    music_before = sum(p.stat().st_size for p in music)
    with concurrent.futures.ThreadPoolExecutor(max_workers=int(os.environ.get('TB_WEB_JOBS', '4'))) as pool:
        loops = pool.map(lambda p: resynthesise_music(args.sound_tool, p.relative_to(out), p.read_bytes()), music)
        for path, data in zip(music, loops):
            path.write_bytes(data)
    print('stage: %d music loops at %d kbit/s: %d -> %d bytes' % (
        len(music), WEB_MUSIC_KBPS, music_before, sum(p.stat().st_size for p in music)))
    after = sum(p.stat().st_size for p in out.rglob('*') if p.is_file())
    print('stage: resources %d -> %d bytes' % (before, after))


if __name__ == '__main__':
    main()
