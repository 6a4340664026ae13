#!/usr/bin/env python3
"""Writes the 20 x 20 PNG icons of the standard-control tests' popup menu
into the given folder: a check mark, a right arrow, a globe-like ring and a
folder shape, light grey on transparent so they suit the dark menus."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "core"))
from make_test_assets import png  # noqa: E402

INK = (220, 220, 220, 255)
NONE = (0, 0, 0, 0)


def check(x, y):
    on = (x >= 4 and x <= 8 and abs((y - 10) - (x - 4)) <= 1) or (x >= 8 and x <= 16 and abs((y - 14) + (x - 8)) <= 1)
    return INK if on else NONE


def arrow(x, y):
    on = (9 <= y <= 11 and 3 <= x <= 14) or (x >= 10 and abs(y - 10) <= 16 - x)
    return INK if on else NONE


def ring(x, y):
    d = (x - 9.5) ** 2 + (y - 9.5) ** 2
    return INK if 36 <= d <= 64 or (abs(x - 9.5) < 1 and d < 64) else NONE


def folder(x, y):
    on = (3 <= x <= 16 and 6 <= y <= 15) or (3 <= x <= 8 and 4 <= y <= 6)
    return (200, 170, 90, 255) if on else NONE


def main(target):
    os.makedirs(target, exist_ok=True)
    for name, pixel in (("check", check), ("arrow", arrow), ("ring", ring), ("folder", folder)):
        png(os.path.join(target, name + ".png"), 20, 20, pixel)


if __name__ == "__main__":
    main(sys.argv[1])
