#!/usr/bin/env python3
"""Stages a native build's resources for the page: the font cut to the characters the game's
texts use (fontTools' subsetter) and every PNG losslessly recompressed (optipng), each kept in a
cache outside the build by its content, so that a rebuild redoes nothing that did not change."""
import argparse
import concurrent.futures
import hashlib
import os
import pathlib
import shutil
import subprocess
import sys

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
        partial = store / (key + '.%d.part' % os.getpid())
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
        for path, data in zip(pngs, pool.map(lambda p: optimise_png(p.read_bytes()), pngs)):
            path.write_bytes(data)
    png_after = sum(p.stat().st_size for p in pngs)
    print('stage: %d pictures recompressed: %d -> %d bytes' % (len(pngs), png_before, png_after))
    after = sum(p.stat().st_size for p in out.rglob('*') if p.is_file())
    print('stage: resources %d -> %d bytes' % (before, after))


if __name__ == '__main__':
    main()
