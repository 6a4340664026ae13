#!/usr/bin/python3
"""Draws the pictures compiled into the panel's executable: the 20 x 20 icons of
the popup menus and the application icon with several sizes in one .ico.

Menu icons: 122 language (a globe), 125 import (an arrow into a tray), 126
export (an arrow out of it), 127 updates (a circling arrow) and 128 the mark of
the current language (a tick). They sit on the menus' near-black items, so they
are drawn in the menus' light grey with the skin's cyan accent. Every shape is
drawn at eight times the size on the 20 px grid and box-filtered down, so
straight strokes land whole on pixels and only curves are anti-aliased.

The menu icons are written at 1x and 2x ("@2x" before the extension). The
output is committed; run this again only after changing a look:

    /usr/bin/python3 tools/make_resource_images.py [output folder]

The default output folder is resources/images/ in the checkout. Needs Debian's
python3-pil.
"""

import io
import math
import os
import struct
import sys

from PIL import Image, ImageDraw

SCALE = 8
ICON = 20
# Image pixels per final pixel: the menu icons are drawn at 1x and at 2x
# ("language.png", "language@2x.png"), the application icon at each of its sizes.
DENSITY = 1

# The skin's dark theme and the menus' text grey.
GREY = (208, 212, 218, 255)
CYAN = (46, 197, 255, 255)
BODY_TOP = (58, 64, 76)
BODY_BOTTOM = (22, 25, 30)
EDGE = (8, 9, 12, 255)
SLOT = (6, 7, 9, 255)
CAP = (222, 226, 232, 255)


class Canvas:
    """A supersampled drawing in units of final pixels."""

    def __init__(self, size):
        self.size = size
        self.image = Image.new("RGBA", (size * SCALE, size * SCALE), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    @staticmethod
    def s(v):
        return round(v * SCALE)

    def rect(self, x0, y0, x1, y1, colour):
        """A filled rectangle whose edges are final-pixel coordinates."""
        self.draw.rectangle([self.s(x0), self.s(y0), self.s(x1) - 1, self.s(y1) - 1], fill=colour)

    def polygon(self, points, colour):
        self.draw.polygon([(self.s(x), self.s(y)) for x, y in points], fill=colour)

    def line(self, points, width, colour):
        self.draw.line([(self.s(x), self.s(y)) for x, y in points], fill=colour, width=self.s(width), joint="curve")
        r = self.s(width) / 2
        for x, y in (points[0], points[-1]):
            cx, cy = self.s(x), self.s(y)
            self.draw.ellipse([cx - r, cy - r, cx + r, cy + r], fill=colour)

    def ring(self, cx, cy, radius, width, colour, start=0, end=360):
        box = [self.s(cx - radius), self.s(cy - radius), self.s(cx + radius), self.s(cy + radius)]
        self.draw.arc(box, start, end, fill=colour, width=self.s(width))

    def ellipse_outline(self, x0, y0, x1, y1, width, colour):
        self.draw.ellipse([self.s(x0), self.s(y0), self.s(x1), self.s(y1)], outline=colour, width=self.s(width))

    def rounded(self, x0, y0, x1, y1, radius, colour):
        self.draw.rounded_rectangle([self.s(x0), self.s(y0), self.s(x1) - 1, self.s(y1) - 1],
                                    radius=self.s(radius), fill=colour)

    def finish(self):
        return self.image.resize((self.size * DENSITY, self.size * DENSITY), Image.BOX)


def tray(c):
    """The open tray of import and export: a floor and two low walls."""
    c.rect(3, 15, 17, 17, GREY)
    c.rect(3, 11, 5, 17, GREY)
    c.rect(15, 11, 17, 17, GREY)


def import_icon():
    c = Canvas(ICON)
    tray(c)
    c.rect(9, 2, 11, 9, CYAN)
    c.polygon([(5.5, 8), (14.5, 8), (10, 13)], CYAN)
    return c.finish()


def export_icon():
    c = Canvas(ICON)
    tray(c)
    c.rect(9, 7, 11, 13, CYAN)
    c.polygon([(5.5, 7), (14.5, 7), (10, 2)], CYAN)
    return c.finish()


def language_icon():
    c = Canvas(ICON)
    c.ring(10, 10, 7.6, 1.5, GREY)
    c.ellipse_outline(6.6, 2.4, 13.4, 17.6, 1.4, GREY)
    c.rect(9.3, 3, 10.7, 17, GREY)
    c.rect(3, 9.3, 17, 10.7, CYAN)
    c.rect(4.5, 5.6, 15.5, 6.8, GREY)
    c.rect(4.5, 13.2, 15.5, 14.4, GREY)
    return c.finish()


def update_icon():
    c = Canvas(ICON)
    # Two arcs chasing each other round, each ending in a head.
    c.ring(10, 10, 6.6, 1.9, CYAN, 200, 340)
    c.ring(10, 10, 6.6, 1.9, CYAN, 20, 160)
    for angle, turn in ((340, 1), (160, 1)):
        a = math.radians(angle)
        x = 10 + 5.65 * math.cos(a)
        y = 10 + 5.65 * math.sin(a)
        # The tangent in the direction of travel (clockwise on screen).
        tx, ty = -math.sin(a) * turn, math.cos(a) * turn
        nx, ny = math.cos(a), math.sin(a)
        c.polygon([(x + nx * 3.4, y + ny * 3.4), (x - nx * 3.4 + 0, y - ny * 3.4),
                   (x + tx * 3.6 + 0, y + ty * 3.6)], CYAN)
    return c.finish()


def current_icon():
    c = Canvas(ICON)
    c.line([(4.2, 10.4), (8.2, 14.4), (15.8, 5.6)], 2.2, CYAN)
    return c.finish()


def app_icon(size):
    """The application: a dark console face with three faders at different
    levels, readable from 16 px up."""
    c = Canvas(size)
    u = size / 32.0
    c.rounded(0.5 * u, 0.5 * u, size - 0.5 * u, size - 0.5 * u, 6 * u, EDGE)
    # The face, lit from above.
    face = Image.new("RGBA", c.image.size, (0, 0, 0, 0))
    fd = ImageDraw.Draw(face)
    h = c.image.size[1]
    for y in range(h):
        t = y / max(1, h - 1)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(BODY_TOP, BODY_BOTTOM)) + (255,)
        fd.line([(0, y), (c.image.size[0], y)], fill=colour)
    mask = Image.new("L", c.image.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle(
        [c.s(1.5 * u), c.s(1.5 * u), c.s(size - 1.5 * u) - 1, c.s(size - 1.5 * u) - 1], radius=c.s(5 * u), fill=255)
    c.image.paste(face, (0, 0), mask)
    slot_w = max(1.0, round(2 * u))
    cap_w = max(4.0, 2 * round(3.5 * u))
    cap_h = max(2.0, round(4 * u))
    top, bottom = round(6 * u), size - round(6 * u)
    for i, level in enumerate((0.35, 0.7, 0.5)):
        cx = round((8 + 8 * i) * u)
        c.rect(cx - slot_w / 2, top, cx + slot_w / 2, bottom, SLOT)
        y = round(top + (bottom - top - cap_h) * (1 - level))
        c.rect(cx - cap_w / 2, y, cx + cap_w / 2, y + cap_h, CYAN if i == 1 else CAP)
    return c.finish()


MENU_ICONS = {
    "language.png": language_icon,  # 122
    "import.png": import_icon,  # 125
    "export.png": export_icon,  # 126
    "update.png": update_icon,  # 127
    "current.png": current_icon,  # 128
}

APP_ICON_SIZES = (16, 20, 24, 32, 40, 48, 64, 256)


def ico_bytes(images):
    """An .ico with the images as 32-bit bitmaps with alpha and an AND mask,
    which every icon loader reads, except the 256 px one, which is stored as
    PNG as the shell expects of that size."""
    entries = []
    for image in images:
        w, h = image.size
        if w >= 256:
            buffer = io.BytesIO()
            image.save(buffer, format="PNG", optimize=True)
            data = buffer.getvalue()
        else:
            header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
            rows = []
            mask_rows = []
            mask_stride = ((w + 31) // 32) * 4
            for y in range(h - 1, -1, -1):
                row = bytearray()
                mask = bytearray(mask_stride)
                for x in range(w):
                    r, g, b, a = image.getpixel((x, y))
                    row += bytes((b, g, r, a))
                    if a == 0:
                        mask[x // 8] |= 0x80 >> (x % 8)
                rows.append(bytes(row))
                mask_rows.append(bytes(mask))
            data = header + b"".join(rows) + b"".join(mask_rows)
        entries.append((w, h, data))
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for w, h, data in entries:
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, _, data in entries)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "images")
    os.makedirs(out, exist_ok=True)
    global DENSITY
    for DENSITY in (1, 2):
        for name, draw in MENU_ICONS.items():
            stem, ext = os.path.splitext(name)
            draw().save(os.path.join(out, name if DENSITY == 1 else f"{stem}@2x{ext}"), optimize=True)
    DENSITY = 1
    with open(os.path.join(out, "app.ico"), "wb") as f:
        f.write(ico_bytes([app_icon(size) for size in APP_ICON_SIZES]))


if __name__ == "__main__":
    main()
