#!/usr/bin/env python3
"""Builds the toolkit tests' skin folder: copies the XML skins and writes the
PNG images (plain zlib, no imaging library) and the resource zip with stored
and deflated entries, plus a truncated copy of it."""
import os
import shutil
import struct
import sys
import zipfile
import zlib


def png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a)"""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(bytes(raw))) + chunk(b"IEND", b""))


def main(source, target):
    os.makedirs(target, exist_ok=True)
    for name in os.listdir(source):
        if name.endswith(".xml"):
            shutil.copyfile(os.path.join(source, name), os.path.join(target, name))

    # Left half red, right half blue: crops show which half was taken.
    png(os.path.join(target, "halves.png"), 40, 20,
        lambda x, y: (255, 0, 0, 255) if x < 20 else (0, 0, 255, 255))
    png(os.path.join(target, "white.png"), 8, 8, lambda x, y: (255, 255, 255, 255))
    # A frame for nine-slice drawing: 4-pixel green border around yellow.
    png(os.path.join(target, "frame.png"), 16, 16,
        lambda x, y: (0, 160, 0, 255) if min(x, y, 15 - x, 15 - y) < 4 else (255, 220, 0, 255))
    png(os.path.join(target, "button_normal.png"), 8, 8, lambda x, y: (70, 90, 130, 255))
    png(os.path.join(target, "button_hot.png"), 8, 8, lambda x, y: (90, 130, 200, 255))
    png(os.path.join(target, "button_pushed.png"), 8, 8, lambda x, y: (30, 50, 90, 255))
    png(os.path.join(target, "button_disabled.png"), 8, 8, lambda x, y: (128, 128, 128, 255))
    # Half-transparent disc, to show alpha blending.
    png(os.path.join(target, "disc.png"), 24, 24,
        lambda x, y: (255, 128, 0, 160) if (x - 11.5) ** 2 + (y - 11.5) ** 2 < 121 else (0, 0, 0, 0))

    archive = os.path.join(target, "skin.zip")
    with zipfile.ZipFile(archive, "w") as z:
        z.write(os.path.join(source, "zipped", "ZipSkin.xml"), "ZipSkin.xml", zipfile.ZIP_DEFLATED)
        z.write(os.path.join(target, "halves.png"), "images/halves.png", zipfile.ZIP_STORED)
    with open(archive, "rb") as whole:
        data = whole.read()
    with open(os.path.join(target, "truncated.zip"), "wb") as cut:
        cut.write(data[: len(data) // 2])


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
