#!/usr/bin/python3
"""Draws the images the panel's skins use: knob faces, mixer cells, level
meter bars (lit and unlit, horizontal and vertical), routing end points and
nodes, the group box panel and the menu button of the controls, and the main
window's own pieces: title-bar icons and their button backgrounds, the logo
mark, menu and view buttons, front-panel keys with their LEDs, stereo links,
name fields and the picture of the window without a device.

Everything is drawn at four times the size and scaled down, so edges are
anti-aliased, and written as 32-bit PNG with alpha, each image twice: at its
size and at twice its size for high-density screens, with "@2x" before the
extension ("knob.png", "knob@2x.png"), the name the toolkit looks for. The
output is committed; run this again only after changing a look:

    /usr/bin/python3 tools/make_control_images.py [output folder]

The default output folder is skins/images/ in the checkout. Needs Debian's
python3-pil.
"""

import math
import os
import sys

from PIL import Image, ImageDraw, ImageFilter

# Pixels of the image per pixel of the skin (1 or 2), and supersampled pixels
# per pixel of the skin; set_density() sets both.
DENSITY = 1
SCALE = 4


def set_density(density):
    global DENSITY, SCALE
    DENSITY = density
    SCALE = 4 * density


def dense_name(name, density):
    """The file name of an image of a density: "knob.png", "knob@2x.png"."""
    if density == 1:
        return name
    stem, ext = os.path.splitext(name)
    return f"{stem}@{density}x{ext}"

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
VIOLET = (170, 140, 255)
ICON = (184, 192, 204)


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    return tuple(int(round(lerp(a, b, t))) for a, b in zip(c1, c2))


def finish(big, size):
    """Scales a supersampled drawing down to its final size (in skin pixels)."""
    return big.resize((size[0] * DENSITY, size[1] * DENSITY), Image.LANCZOS)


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


def deep_cell(colour):
    """A matrix cell of the main window: a deeper pad than cell(), so that the
    white value text of the hovered cell reads on it at any level."""
    top = mix(colour, (0, 0, 0), 0.12)
    bottom = mix(colour, (0, 0, 0), 0.42)
    return rounded((16, 16), 3, top, bottom, mix(colour, (0, 0, 0), 0.65) + (255,),
                   inner_light=(255, 255, 255, 90))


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
    n, m = length * DENSITY, thickness * DENSITY
    img = Image.new("RGBA", (n, m) if horizontal else (m, n), (0, 0, 0, 0))
    px = img.load()
    segment, gap = 4, 1
    for k in range(n):
        # Segments and gaps stay whole skin pixels at any density.
        i = k // DENSITY
        if i % (segment + gap) == segment:
            continue
        t = i / (length - 1)
        base = meter_colour(t)
        for j in range(m):
            # Slightly brighter in the middle of the bar, as a lit LED.
            across = 1.0 - abs((j + 0.5) / m - 0.5) * 0.9
            if lit:
                colour = mix((0, 0, 0), base, 0.55 + 0.45 * across) + (255,)
            else:
                colour = mix((22, 25, 29), base, 0.16 * across) + (255,)
            if horizontal:
                px[k, j] = colour
            else:
                px[j, n - 1 - k] = colour
    return img


def matrix_tile(w, h):
    """One empty cell of the mixer matrix background, tiled by the skin: a dim
    pad with a one-pixel grid line on its right and bottom."""
    k = DENSITY
    img = Image.new("RGBA", (w * k, h * k), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    # Darker than the matrix's cross-hair (0x2F2F2F at half opacity), so
    # that the hovered row and column show as a lighter band.
    d.rectangle([0, 0, w * k - 1, h * k - 1], fill=(15, 17, 20, 255))
    d.rounded_rectangle([2 * k, 2 * k, (w - 2) * k - 1, (h - 2) * k - 1], radius=2 * k, fill=(22, 25, 30, 255))
    d.rectangle([(w - 1) * k, 0, w * k - 1, h * k - 1], fill=(8, 9, 11, 255))
    d.rectangle([0, (h - 1) * k, w * k - 1, h * k - 1], fill=(8, 9, 11, 255))
    return img


def glyph(size, draw_at_scale):
    """A small line icon drawn by draw_at_scale(draw, s) at four times the size,
    where s converts icon pixels to supersampled pixels."""
    big = Image.new("RGBA", (size * SCALE, size * SCALE), (0, 0, 0, 0))
    draw_at_scale(ImageDraw.Draw(big), lambda v: v * SCALE)
    return finish(big, (size, size))


def icon_minimize(d, s):
    d.line([(s(4), s(8.5)), (s(12), s(8.5))], fill=ICON + (255,), width=int(s(1.3)))


def icon_maximize(d, s):
    d.rectangle([s(4), s(4), s(12), s(12)], outline=ICON + (255,), width=int(s(1.3)))


def icon_restore(d, s):
    d.rectangle([s(6), s(3.5), s(12.5), s(10)], outline=ICON + (170,), width=int(s(1.2)))
    d.rectangle([s(3.5), s(6), s(10), s(12.5)], fill=(0, 0, 0, 0), outline=ICON + (255,), width=int(s(1.3)))


def icon_close(d, s):
    w = int(s(1.4))
    d.line([(s(4.5), s(4.5)), (s(11.5), s(11.5))], fill=ICON + (255,), width=w)
    d.line([(s(11.5), s(4.5)), (s(4.5), s(11.5))], fill=ICON + (255,), width=w)


def icon_gear(d, s):
    c = s(8)
    for i in range(8):
        a = math.radians(i * 45)
        x, y = c + math.cos(a) * s(5.2), c + math.sin(a) * s(5.2)
        d.ellipse([x - s(1.5), y - s(1.5), x + s(1.5), y + s(1.5)], fill=ICON + (255,))
    d.ellipse([c - s(5), c - s(5), c + s(5), c + s(5)], fill=ICON + (255,))
    d.ellipse([c - s(2.2), c - s(2.2), c + s(2.2), c + s(2.2)], fill=(0, 0, 0, 0))


def icon_routing(d, s):
    """Sources on the left joined to rows on the right."""
    colour = ICON + (255,)
    for y in (4, 12):
        d.ellipse([s(1.5), s(y - 2), s(5.5), s(y + 2)], fill=colour)
    for y in (3, 8, 13):
        d.line([(s(10), s(y)), (s(15), s(y))], fill=colour, width=int(s(1.5)))
    d.line([(s(5), s(4)), (s(10), s(3))], fill=colour, width=int(s(1)))
    d.line([(s(5), s(4)), (s(10), s(13))], fill=colour, width=int(s(1)))
    d.line([(s(5), s(12)), (s(10), s(8))], fill=colour, width=int(s(1)))


def icon_matrix(d, s):
    """A grid of cells, some lit."""
    for row in range(3):
        for col in range(3):
            lit = (row, col) in ((0, 0), (1, 2), (2, 1))
            x, y = 2 + col * 4.5, 2 + row * 4.5
            d.rounded_rectangle([s(x), s(y), s(x + 3.4), s(y + 3.4)], radius=s(0.8),
                                fill=ICON + (255 if lit else 90,))


def flat(size, radius, fill, border=None):
    """A flat rounded fill, stretched by the skin through its corners."""
    w, h = size
    big = Image.new("RGBA", (w * SCALE, h * SCALE), (0, 0, 0, 0))
    ImageDraw.Draw(big).rounded_rectangle([0, 0, w * SCALE - 1, h * SCALE - 1], radius=radius * SCALE,
                                          fill=fill, outline=border, width=SCALE if border else 0)
    return finish(big, size)


def logo():
    """The mark in the title bar: three level bars on a tile."""
    size = 20
    tile = rounded((size, size), 5, mix(CYAN, VIOLET, 0.15), mix(CYAN, VIOLET, 0.85), (0, 0, 0, 0))
    big = Image.new("RGBA", (size * SCALE, size * SCALE), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    for i, height in enumerate((6, 11, 8)):
        x = (5 + i * 4) * SCALE
        d.rounded_rectangle([x, (15 - height) * SCALE, x + 2.4 * SCALE, 15 * SCALE], radius=SCALE,
                            fill=(255, 255, 255, 235))
    return Image.alpha_composite(tile, finish(big, (size, size)))


def key(led, hot):
    """A front-panel key with its LED at the left; led is the LED's colour
    when the function is on, None when it is off. The skin keeps the left
    18 pixels (with the LED) unstretched."""
    w, h = 64, 26
    top, bottom = ((64, 71, 83), (46, 51, 60)) if hot else ((54, 60, 70), (38, 42, 50))
    img = rounded((w, h), 4, top, bottom, (12, 14, 17, 255), inner_light=(255, 255, 255, 45))
    big = Image.new("RGBA", (w * SCALE, h * SCALE), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    cx, cy, r = 11 * SCALE, h * SCALE / 2, 3.2 * SCALE
    if led is not None:
        glow = Image.new("RGBA", big.size, (0, 0, 0, 0))
        ImageDraw.Draw(glow).ellipse([cx - 2.6 * r, cy - 2.6 * r, cx + 2.6 * r, cy + 2.6 * r], fill=led + (110,))
        big = Image.alpha_composite(big, glow.filter(ImageFilter.GaussianBlur(2 * SCALE)))
        d = ImageDraw.Draw(big)
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=mix(led, (255, 255, 255), 0.25) + (255,),
                  outline=mix(led, (0, 0, 0), 0.4) + (255,), width=SCALE // 2)
    else:
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(22, 24, 28, 255), outline=(10, 11, 13, 255),
                  width=SCALE // 2)
    return Image.alpha_composite(img, finish(big, (w, h)))


def stereo_link(on, hot):
    """The link between the two end points of a stereo pair: a bracket with a
    chain link in its middle, lit when the pair drags as one."""
    w, h = 12, 48
    colour = (mix(CYAN, (255, 255, 255), 0.2) if hot else CYAN) if on else ((128, 138, 152) if hot else (72, 80, 92))
    big = Image.new("RGBA", (w * SCALE, h * SCALE), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    line = int(1.4 * SCALE)
    x = 3 * SCALE
    d.line([(x, 3 * SCALE), (x, 17 * SCALE)], fill=colour + (255,), width=line)
    d.line([(x, 31 * SCALE), (x, 45 * SCALE)], fill=colour + (255,), width=line)
    d.line([(x - line // 2, 3 * SCALE), (w * SCALE - 2 * SCALE, 3 * SCALE)], fill=colour + (255,), width=line)
    d.line([(x - line // 2, 45 * SCALE), (w * SCALE - 2 * SCALE, 45 * SCALE)], fill=colour + (255,), width=line)
    # Two chain links, one above the other.
    for top in (18.5, 24.5):
        d.rounded_rectangle([1 * SCALE, top * SCALE, 6 * SCALE, (top + 5) * SCALE], radius=2 * SCALE,
                            outline=colour + (255,), width=line)
    return finish(big, (w, h))


def unplugged(width, height):
    """The picture of the window without a device: the interface's front with
    its cable unplugged."""
    big = Image.new("RGBA", (width * SCALE, height * SCALE), (0, 0, 0, 0))
    s = SCALE
    # Body with a soft shadow.
    shadow = Image.new("RGBA", big.size, (0, 0, 0, 0))
    ImageDraw.Draw(shadow).rounded_rectangle([8 * s, 18 * s, 150 * s, 84 * s], radius=10 * s, fill=(0, 0, 0, 150))
    big = Image.alpha_composite(big, shadow.filter(ImageFilter.GaussianBlur(4 * s)))
    body = rounded((142, 64), 9, (58, 64, 75), (34, 38, 45), (12, 14, 17, 255), inner_light=(255, 255, 255, 50))
    big.alpha_composite(body.resize((142 * s, 64 * s), Image.LANCZOS), (8 * s, 14 * s))
    d = ImageDraw.Draw(big)
    # Two knobs and a row of dark LEDs.
    face = knob(30, 0.8, None, TICK).resize((26 * s, 26 * s), Image.LANCZOS)
    for x in (24, 62):
        big.alpha_composite(face, (x * s, 24 * s))
    d = ImageDraw.Draw(big)
    for i in range(6):
        x = 100 + i * 7
        d.ellipse([x * s, 30 * s, (x + 4) * s, 34 * s], fill=(20, 22, 26, 255), outline=(70, 78, 90, 255),
                  width=s // 2)
    for i in range(4):
        d.rounded_rectangle([(100 + i * 10) * s, 50 * s, (106 + i * 10) * s, 62 * s], radius=2 * s,
                            fill=(24, 27, 32, 255), outline=(80, 88, 100, 255), width=s // 2)
    # The cable leaves the right side and ends in a plug away from its socket.
    d.rounded_rectangle([150 * s, 38 * s, 156 * s, 50 * s], radius=s, fill=(90, 98, 112, 255))
    dash = [(160 + i * 8, 44) for i in range(3)]
    for x, y in dash:
        d.line([(x * s, y * s), ((x + 4) * s, y * s)], fill=(110, 120, 136, 255), width=2 * s)
    d.rounded_rectangle([186 * s, 37 * s, 200 * s, 51 * s], radius=2 * s, fill=(130, 140, 156, 255))
    d.rectangle([180 * s, 40 * s, 186 * s, 48 * s], fill=(180, 188, 200, 255))
    d.line([(200 * s, 44 * s), (width * s, 44 * s)], fill=(130, 140, 156, 255), width=3 * s)
    # An amber mark: nothing is connected.
    cx, cy, r = 173 * s, 22 * s, 8 * s
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=AMBER + (255,))
    d.line([(cx, cy - 4.5 * s), (cx, cy + 1.5 * s)], fill=(24, 27, 32, 255), width=int(2.2 * s))
    d.ellipse([cx - 1.2 * s, cy + 3 * s, cx + 1.2 * s, cy + 5.4 * s], fill=(24, 27, 32, 255))
    return finish(big, (width, height))


def write_image_sets(make_images):
    """Writes the 1x and 2x sets of what make_images() draws into the folder named
    on the command line, else skins/images."""
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "skins", "images")
    os.makedirs(out, exist_ok=True)
    for density in (1, 2):
        set_density(density)
        for name, image in make_images().items():
            name = dense_name(name, density)
            image.save(os.path.join(out, name), optimize=True)
            print(f"{name}: {image.size[0]}x{image.size[1]}")


def main():
    write_image_sets(images)


def images():
    return {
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
        # The main window.
        "logo.png": logo(),
        "icon_minimize.png": glyph(16, icon_minimize),
        "icon_maximize.png": glyph(16, icon_maximize),
        "icon_restore.png": glyph(16, icon_restore),
        "icon_close.png": glyph(16, icon_close),
        "icon_settings.png": glyph(16, icon_gear),
        "icon_routing.png": glyph(16, icon_routing),
        "icon_matrix.png": glyph(16, icon_matrix),
        "titlebtn_hot.png": flat((16, 16), 4, (255, 255, 255, 26)),
        "titlebtn_pushed.png": flat((16, 16), 4, (0, 0, 0, 70)),
        "titlebtn_close_hot.png": flat((16, 16), 4, (200, 52, 46, 255)),
        "titlebtn_close_pushed.png": flat((16, 16), 4, (150, 36, 32, 255)),
        "menu_hot.png": flat((16, 16), 4, (255, 255, 255, 22)),
        "menu_pushed.png": flat((16, 16), 4, (0, 0, 0, 80)),
        "view_normal.png": flat((16, 16), 4, (30, 33, 39, 255), (52, 58, 68, 255)),
        "view_hot.png": flat((16, 16), 4, (40, 44, 52, 255), (72, 80, 94, 255)),
        "view_selected.png": flat((16, 16), 4, (30, 74, 98, 255), CYAN + (255,)),
        "field_normal.png": flat((16, 16), 4, (16, 18, 22, 255), (44, 49, 58, 255)),
        "field_hot.png": flat((16, 16), 4, (20, 22, 27, 255), (70, 78, 92, 255)),
        "field_focused.png": flat((16, 16), 4, (12, 14, 17, 255), CYAN + (255,)),
        "panel.png": flat((16, 16), 6, (29, 32, 38, 255), (38, 43, 51, 255)),
        "key_off.png": key(None, False),
        "key_off_hot.png": key(None, True),
        "key_red.png": key(RED, False),
        "key_red_hot.png": key(RED, True),
        "key_green.png": key(GREEN, False),
        "key_green_hot.png": key(GREEN, True),
        "link_off.png": stereo_link(False, False),
        "link_off_hot.png": stereo_link(False, True),
        "link_on.png": stereo_link(True, False),
        "link_on_hot.png": stereo_link(True, True),
        "meter_120x8_lit.png": meter(120, 8, True, True),
        "meter_120x8_unlit.png": meter(120, 8, False, True),
        "matrix_tile_36x30.png": matrix_tile(36, 30),
        "cell_input.png": deep_cell(AMBER),
        "cell_playback.png": deep_cell(CYAN),
        "unplugged.png": unplugged(220, 96),
    }


if __name__ == "__main__":
    main()
