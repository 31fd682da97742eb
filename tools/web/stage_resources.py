#!/usr/bin/env python3
"""Stages a native build's resources for the page: the font cut to the characters the game's
texts use (fontTools' subsetter) and every picture losslessly recompressed, as PNG (optipng) or,
where smaller (nearly always, by a third), as lossless WebP under the same name: SDL_image tells
the formats apart by their first bytes, so the game's names and atlases stay as they are. The
host's own pictures (host/) stay PNG: the game takes them as downloads and checks they are PNG. Each
result is kept in a cache outside the build by its content, so a rebuild redoes nothing."""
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


def recompress(relative, data):
    # The host hands host/ pictures to the game as files it downloaded, which the game checks are PNG.
    if relative.parts[0] == 'host':
        return optimise_png(data)
    return min((optimise_png(data), lossless_webp(data)), key=len)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--source', required=True, help='the repository')
    parser.add_argument('--resources', required=True, help="a native build's Resources folder")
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
    after = sum(p.stat().st_size for p in out.rglob('*') if p.is_file())
    print('stage: resources %d -> %d bytes' % (before, after))


if __name__ == '__main__':
    main()
