#!/usr/bin/python3
"""Draws the images the panel's own controls use in the skins: knob faces,
mixer cells, level meter bars (lit and unlit, horizontal and vertical),
routing end points and nodes, the group box panel and the menu button.

Everything is drawn at four times the size and scaled down, so edges are
anti-aliased, and written as 32-bit PNG with alpha. The output is committed;
run this again only after changing a look:

    /usr/bin/python3 tools/make_control_images.py [output folder]

The default output folder is skins/images/ in the checkout. Needs Debian's
python3-pil.
"""

import math
import os
import sys

from PIL import Image, ImageDraw, ImageFilter

SCALE = 4

# The panel's dark theme.
BODY_DARK = (24, 27, 32)
BODY_MID = (46, 51, 60)
BODY_LIGHT = (86, 94, 108)
EDGE = (10, 11, 14)
TICK = (120, 130, 146)
CYAN = (46, 197, 255)
AMBER = (255, 176, 46)
GREEN = (61, 220, 132)
YELLOW = (245, 213, 71)
RED = (255, 77, 77)


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    return tuple(int(round(lerp(a, b, t))) for a, b in zip(c1, c2))


def finish(big, size):
    """Scales a supersampled drawing down to its final size."""
    return big.resize(size, Image.LANCZOS)


def radial_disc(diameter, centre, radius, inner, outer, light_offset=(-0.35, -0.45)):
    """A disc whose shade runs from inner (towards the light, upper left) to outer."""
    img = Image.new("RGBA", (diameter, diameter), (0, 0, 0, 0))
    px = img.load()
    lx = centre[0] + light_offset[0] * radius
    ly = centre[1] + light_offset[1] * radius
    for y in range(diameter):
        for x in range(diameter):
            d = math.hypot(x + 0.5 - centre[0], y + 0.5 - centre[1])
            if d > radius:
                continue
            t = min(1.0, math.hypot(x + 0.5 - lx, y + 0.5 - ly) / (radius * 1.9))
            px[x, y] = mix(inner, outer, t) + (255,)
    return img


def knob(size, body_ratio, ticks, tick_colour):
    """A knob face: knurled dark body with a soft top light and a scale of ticks.

    The pointer, the value arc and the value text are drawn by the control."""
    big_size = size * SCALE
    c = big_size / 2.0
    img = Image.new("RGBA", (big_size, big_size), (0, 0, 0, 0))

    # Shadow under the body.
    body_r = big_size * body_ratio / 2.0
    shadow = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(shadow).ellipse(
        [c - body_r, c - body_r + SCALE, c + body_r, c + body_r + 2 * SCALE], fill=(0, 0, 0, 170))
    img = Image.alpha_composite(img, shadow.filter(ImageFilter.GaussianBlur(2 * SCALE)))

    # Knurled rim: alternating light and dark wedges.
    rim = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(rim)
    wedges = 36
    for i in range(wedges):
        a0 = 360.0 * i / wedges
        colour = BODY_MID if i % 2 == 0 else mix(BODY_MID, BODY_DARK, 0.6)
        d.pieslice([c - body_r, c - body_r, c + body_r, c + body_r], a0, a0 + 360.0 / wedges, fill=colour + (255,))
    d.ellipse([c - body_r, c - body_r, c + body_r, c + body_r], outline=EDGE + (255,), width=SCALE)
    img = Image.alpha_composite(img, rim)

    # Cap: a shaded disc inside the rim with a bright upper edge.
    cap_r = body_r * 0.78
    cap = radial_disc(big_size, (c, c), cap_r, BODY_LIGHT, BODY_DARK)
    img = Image.alpha_composite(img, cap)
    edge = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(edge).arc([c - cap_r, c - cap_r, c + cap_r, c + cap_r], 200, 340,
                             fill=(170, 180, 196, 150), width=SCALE)
    ImageDraw.Draw(edge).arc([c - cap_r, c - cap_r, c + cap_r, c + cap_r], 20, 160,
                             fill=(0, 0, 0, 160), width=SCALE)
    img = Image.alpha_composite(img, edge)

    # Scale ticks from the lowest to the highest position, outside the body.
    if ticks:
        start, sweep = ticks
        t = Image.new("RGBA", img.size, (0, 0, 0, 0))
        d = ImageDraw.Draw(t)
        r0 = body_r + 1.2 * SCALE
        r1 = big_size / 2.0 - 0.4 * SCALE
        for i in range(11):
            a = math.radians(start - sweep * i / 10.0)
            major = i in (0, 5, 10)
            rr0 = r0 if major else lerp(r0, r1, 0.35)
            d.line([(c + math.cos(a) * rr0, c - math.sin(a) * rr0), (c + math.cos(a) * r1, c - math.sin(a) * r1)],
                   fill=tick_colour + (255 if major else 190,), width=int(SCALE * (1.3 if major else 1.0)))
        img = Image.alpha_composite(img, t)
    return finish(img, (size, size))


def wide_knob(size):
    """The face of the knob with a value arc: the body leaves room for the arc
    that the control draws around it, with a dark groove under the arc."""
    big_size = size * SCALE
    img = Image.new("RGBA", (big_size, big_size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    inset = 1.0 * SCALE
    d.ellipse([inset, inset, big_size - inset, big_size - inset], fill=(14, 16, 19, 255))
    groove = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(groove).ellipse([inset, inset, big_size - inset, big_size - inset],
                                   outline=(60, 66, 76, 255), width=SCALE)
    img = Image.alpha_composite(img, groove)
    face = knob(size, 0.66, None, TICK).resize(img.size, Image.LANCZOS)
    img = Image.alpha_composite(img, face)
    return finish(img, (size, size))


def rounded(size, radius, top, bottom, border, inner_light=None, radius_px=None):
    """A rounded rectangle with a vertical gradient, a border and an optional
    light line along the top edge."""
    w, h = size
    bw, bh = w * SCALE, h * SCALE
    r = (radius_px if radius_px is not None else radius) * SCALE
    grad = Image.new("RGBA", (bw, bh), (0, 0, 0, 0))
    gp = grad.load()
    for y in range(bh):
        colour = mix(top, bottom, y / max(1, bh - 1))
        for x in range(bw):
            gp[x, y] = colour + (255,)
    mask = Image.new("L", (bw, bh), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, bw - 1, bh - 1], radius=r, fill=255)
    img = Image.new("RGBA", (bw, bh), (0, 0, 0, 0))
    img.paste(grad, (0, 0), mask)
    d = ImageDraw.Draw(img)
    if inner_light:
        d.line([(r, 1.5 * SCALE), (bw - r, 1.5 * SCALE)], fill=inner_light, width=SCALE)
    d.rounded_rectangle([0, 0, bw - 1, bh - 1], radius=r, outline=border, width=SCALE)
    return finish(img, size)


def cell(colour):
    """A mixer cell: a lit rounded pad whose opacity the control sets from the level."""
    top = mix(colour, (255, 255, 255), 0.35)
    bottom = mix(colour, (0, 0, 0), 0.25)
    return rounded((16, 16), 3, top, bottom, mix(colour, (0, 0, 0), 0.55) + (255,),
                   inner_light=(255, 255, 255, 120))


def meter_colour(t):
    """Green up to 70 % of the scale, through yellow to red at the top."""
    if t < 0.7:
        return mix(GREEN, mix(GREEN, YELLOW, 0.35), t / 0.7)
    if t < 0.88:
        return mix(mix(GREEN, YELLOW, 0.35), YELLOW, (t - 0.7) / 0.18)
    return mix(YELLOW, RED, min(1.0, (t - 0.88) / 0.12 * 1.4))


def meter(length, thickness, lit, horizontal):
    """A segmented LED bar. Horizontal bars run left (low) to right (high),
    vertical ones bottom (low) to top (high); each segment keeps its colour
    at its place on the scale, which is why the control crops instead of
    stretching."""
    img = Image.new("RGBA", (length, thickness) if horizontal else (thickness, length), (0, 0, 0, 0))
    px = img.load()
    segment, gap = 4, 1
    for i in range(length):
        if i % (segment + gap) == segment:
            continue
        t = i / (length - 1)
        base = meter_colour(t)
        for j in range(thickness):
            # Slightly brighter in the middle of the bar, as a lit LED.
            across = 1.0 - abs((j + 0.5) / thickness - 0.5) * 0.9
            if lit:
                colour = mix((0, 0, 0), base, 0.55 + 0.45 * across) + (255,)
            else:
                colour = mix((22, 25, 29), base, 0.16 * across) + (255,)
            if horizontal:
                px[i, j] = colour
            else:
                px[j, length - 1 - i] = colour
    return img


def matrix_tile(w, h):
    """One empty cell of the mixer matrix background, tiled by the skin: a dim
    pad with a one-pixel grid line on its right and bottom."""
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    # Darker than the matrix's cross-hair (0x2F2F2F at half opacity), so
    # that the hovered row and column show as a lighter band.
    d.rectangle([0, 0, w - 1, h - 1], fill=(15, 17, 20, 255))
    d.rounded_rectangle([2, 2, w - 3, h - 3], radius=2, fill=(22, 25, 30, 255))
    d.line([(w - 1, 0), (w - 1, h - 1)], fill=(8, 9, 11, 255))
    d.line([(0, h - 1), (w - 1, h - 1)], fill=(8, 9, 11, 255))
    return img


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "skins", "images")
    os.makedirs(out, exist_ok=True)
    images = {
        # CVolumeCtrlUI: 235 degrees (0) clockwise over 290 degrees.
        "knob_volume.png": knob(30, 0.80, (235, 290), TICK),
        # CVolumeCtrlEXUI: room around the body for the value arc.
        "knob_wide.png": wide_knob(44),
        "cell_hardware.png": cell(AMBER),
        "cell_virtual.png": cell(CYAN),
        "cell_matrix.png": cell(GREEN),
        "matrix_tile_24x14.png": matrix_tile(24, 14),
        "meter_h_lit.png": meter(167, 7, True, True),
        "meter_h_unlit.png": meter(167, 7, False, True),
        "meter_v_lit.png": meter(167, 7, True, False),
        "meter_v_unlit.png": meter(167, 7, False, False),
        "endpoint.png": rounded((40, 24), 5, (70, 78, 92), (44, 49, 58), (12, 14, 17, 255),
                                inner_light=(255, 255, 255, 60)),
        "node.png": rounded((20, 18), 4, (52, 132, 178), (30, 86, 122), (10, 30, 44, 255),
                            inner_light=(255, 255, 255, 80)),
        "groupbox_panel.png": rounded((32, 32), 6, (37, 41, 48), (29, 32, 38), (0, 0, 0, 0)),
        "menubutton_normal.png": rounded((24, 24), 4, (58, 64, 75), (42, 46, 54), (14, 16, 19, 255),
                                         inner_light=(255, 255, 255, 40)),
        "menubutton_hot.png": rounded((24, 24), 4, (74, 82, 96), (52, 58, 68), (46, 197, 255, 255),
                                      inner_light=(255, 255, 255, 60)),
        "menubutton_pushed.png": rounded((24, 24), 4, (34, 38, 45), (46, 51, 60), (46, 197, 255, 255)),
    }
    for name, image in images.items():
        image.save(os.path.join(out, name), optimize=True)
        print(f"{name}: {image.size[0]}x{image.size[1]}")


if __name__ == "__main__":
    main()
