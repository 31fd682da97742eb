#!/usr/bin/env python3
"""Prints the characters a font maps (its cmap), on one line."""
import sys

from fontTools.ttLib import TTFont

font = TTFont(sys.argv[1])
print(''.join(sorted(chr(code) for code in font.getBestCmap())))
