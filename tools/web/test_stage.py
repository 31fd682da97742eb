#!/usr/bin/env python3
"""The resources as the page packs them against the native build's: every picture the same size
with its alpha exact and no colour further than the near-lossless step, the host's pictures PNG
and the same to the pixel, the music MP3 at the web's bit rate and as long as the native loops.
Usage: test_stage.py NATIVE_RESOURCES STAGE"""
import os
import pathlib
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from stage_resources import NEAR_LOSSLESS_STEP, WEB_MUSIC_KBPS, webp_pixels  # noqa: E402

NATIVE = STAGE = None

# MPEG-2 layer III (our 22050 Hz): kbit/s by the header's index, 576 samples a frame.
MPEG2_KBPS = [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160]
SAMPLES_PER_FRAME = 576
SAMPLE_RATES = {0: 22050, 1: 24000, 2: 16000}


def pixels(path):
    """The RGBA bytes of a PNG or WebP picture (read through lossless WebP, which keeps them)."""
    data = path.read_bytes()
    if data[8:12] != b'WEBP':
        data = subprocess.run(['cwebp', '-quiet', '-lossless', '-exact', '-z', '0', '-o', '-', '--', str(path)],
                              capture_output=True, check=True).stdout
    return webp_pixels(data)[1]


def mp3_frames(data):
    """(sample rate, kbit/s) of each frame of an MPEG-2 layer III stream; fails on anything else."""
    frames, at = [], 0
    while at < len(data):
        header = data[at:at + 4]
        if len(header) < 4 or header[0] != 0xff or (header[1] & 0xfe) != 0xf2:
            raise ValueError('no MPEG-2 layer III frame at byte %d' % at)
        index, rate_index = header[2] >> 4, (header[2] >> 2) & 3
        if index in (0, 15) or rate_index not in SAMPLE_RATES:
            raise ValueError('a free or bad bit rate or sample rate at byte %d' % at)
        kbps, rate = MPEG2_KBPS[index], SAMPLE_RATES[rate_index]
        padding = (header[2] >> 1) & 1
        frames.append((rate, kbps))
        at += 72000 * kbps // rate + padding
    return frames


def files(folder, suffix):
    return sorted(p.relative_to(folder) for p in folder.rglob('*' + suffix))


class StagedPicturesTest(unittest.TestCase):
    def test_pictures_keep_size_and_alpha_and_colours_within_the_step(self):
        names = files(NATIVE, '.png')
        self.assertEqual(names, files(STAGE, '.png'))
        moved = 0
        for name in names:
            with self.subTest(picture=str(name)):
                native, staged = pixels(NATIVE / name), pixels(STAGE / name)
                self.assertEqual(len(native), len(staged), 'size')
                self.assertTrue(native[3::4] == staged[3::4], 'alpha changed')
                furthest = max(abs(a - b) for a, b in zip(native, staged))
                self.assertLessEqual(furthest, NEAR_LOSSLESS_STEP)
                moved += furthest > 0
        self.assertGreater(moved, 0, 'no picture went near-lossless')

    def test_host_pictures_stay_png_to_the_pixel(self):
        names = files(NATIVE / 'host', '.png')
        self.assertTrue(names)
        for name in names:
            with self.subTest(picture=str(name)):
                staged = (STAGE / 'host' / name).read_bytes()
                self.assertEqual(staged[:8], b'\x89PNG\r\n\x1a\n')
                self.assertTrue(pixels(NATIVE / 'host' / name) == pixels(STAGE / 'host' / name))


class StagedMusicTest(unittest.TestCase):
    def test_frame_reader_tells_mp3_from_other_data(self):
        frame = bytes([0xff, 0xf3, 0x50, 0xc4]) + bytes(72000 * 40 // 22050 - 4)
        self.assertEqual(mp3_frames(frame * 3), [(22050, 40)] * 3)
        for data in (b'OggS' + bytes(200), frame + b'ID3', bytes([0xff, 0xfb, 0x50, 0xc4]) + bytes(200),
                     bytes([0xff, 0xf3, 0x00, 0xc4]) + bytes(200)):
            with self.subTest(data=data[:4]):
                with self.assertRaises(ValueError):
                    mp3_frames(data)

    def test_loops_are_mp3_at_the_web_rate_as_long_as_the_native_ones(self):
        names = files(NATIVE, '.mp3')
        self.assertTrue(names)
        self.assertEqual(names, files(STAGE, '.mp3'))
        for name in names:
            with self.subTest(loop=str(name)):
                native = mp3_frames((NATIVE / name).read_bytes())
                staged = mp3_frames((STAGE / name).read_bytes())
                self.assertEqual(set(staged), {(native[0][0], WEB_MUSIC_KBPS)})
                # The same samples in: the same frames out, give or take the encoder's flush.
                self.assertLessEqual(abs(len(staged) - len(native)), 1)
                self.assertLess((STAGE / name).stat().st_size, (NATIVE / name).stat().st_size)


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    NATIVE, STAGE = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    unittest.main(argv=sys.argv[:1])
