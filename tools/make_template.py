#!/usr/bin/env python3
"""Writes data/quorin.hex: the empty 8 x 10 grid of hexes for the text map.

A hex whose anchor is (line y, byte x) has its top edge on line y, its
widest point on line y + 3 and its bottom edge on line y + 6, which is
the top edge of the hex below.  Odd columns start on line 0, even
columns three lines lower; columns are nine bytes apart.  Lines are
padded with blanks so that cells written past the outline still print.
No cell reaches below line 63, so a legend of the marks follows the grid.
"""
import sys

WIDTH = 78
LINES = 64
page = [[" "] * WIDTH for _ in range(LINES)]


def put(y, x, text):
    for i, c in enumerate(text):
        page[y][x + i] = c


for c in range(8):
    for r in range(10):
        y = 6 * r + (3 if (c + 1) % 2 == 0 else 0)
        x = 9 * c
        put(y, x + 3, "______")
        put(y + 1, x + 2, "/"), put(y + 1, x + 9, "\\")
        put(y + 2, x + 1, "/"), put(y + 2, x + 10, "\\")
        put(y + 3, x + 0, "/"), put(y + 3, x + 11, "\\")
        put(y + 4, x + 0, "\\"), put(y + 4, x + 11, "/")
        put(y + 5, x + 1, "\\"), put(y + 5, x + 10, "/")
        put(y + 6, x + 2, "\\______/")

LEGEND = [
    "",
    "  marks:  *  naval base          #  naval depot    ^  scout base",
    "          |  scout way station   .  gas giant",
    "          @  world with liquid   O  desert world   %  asteroid belt",
    "  labels: amber, RED: zones      Capitol, CAPITOL: capitals",
]

sys.stdout.write("".join("".join(line) + "\n" for line in page))
sys.stdout.write("".join(line.ljust(WIDTH) + "\n" for line in LEGEND))
