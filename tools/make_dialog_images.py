#!/usr/bin/python3
"""Draws the images of the settings and loading windows' skins that the
control images (make_control_images.py) do not have: check boxes and radio
buttons, the close button and the progress bar. They share that script's
palette and drawing helpers, so both windows look like the main panel.

Each image is written at 1x and 2x, as make_control_images.py writes them.
The output is committed; run this again only after changing a look:

    /usr/bin/python3 tools/make_dialog_images.py [output folder]

The default output folder is skins/images/ in the checkout. Needs Debian's
python3-pil.
"""

import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_control_images as controls  # noqa: E402
from make_control_images import (BODY_DARK, BODY_LIGHT, BODY_MID, CYAN, EDGE, RED,  # noqa: E402
                                 finish, mix, rounded)


def check_box(on, hot):
    """A 16 x 16 box; ticked, it is filled with the accent colour."""
    border = CYAN + (255,) if hot else mix(BODY_LIGHT, BODY_MID, 0.3) + (255,)
    if not on:
        return rounded((16, 16), 3, mix(BODY_DARK, (0, 0, 0), 0.2), BODY_DARK, border)
    img = rounded((16, 16), 3, mix(CYAN, (255, 255, 255), 0.15), mix(CYAN, (0, 0, 0), 0.2),
                  mix(CYAN, (0, 0, 0), 0.45) + (255,))
    s = controls.SCALE
    big = img.resize((16 * s, 16 * s), Image.LANCZOS)
    d = ImageDraw.Draw(big)
    d.line([(3.8 * s, 8.4 * s), (6.7 * s, 11.2 * s), (12.2 * s, 4.9 * s)], fill=EDGE + (255,), width=2 * s,
           joint="curve")
    return finish(big, (16, 16))


def radio(on, hot):
    """A 16 x 16 round button; chosen, it shows an accent dot."""
    s = controls.SCALE
    big = Image.new("RGBA", (16 * s, 16 * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    border = CYAN if hot or on else mix(BODY_LIGHT, BODY_MID, 0.3)
    d.ellipse([0, 0, 16 * s - 1, 16 * s - 1], fill=mix(BODY_DARK, (0, 0, 0), 0.2) + (255,),
              outline=border + (255,), width=s)
    if on:
        d.ellipse([4.5 * s, 4.5 * s, 11.5 * s, 11.5 * s], fill=CYAN + (255,))
    return finish(big, (16, 16))


def close_button(hot):
    """A 24 x 24 cross; hot, on a red pad."""
    s = controls.SCALE
    if hot:
        big = rounded((24, 24), 4, mix(RED, (0, 0, 0), 0.15), mix(RED, (0, 0, 0), 0.35),
                      mix(RED, (0, 0, 0), 0.55) + (255,)).resize((24 * s, 24 * s), Image.LANCZOS)
    else:
        big = Image.new("RGBA", (24 * s, 24 * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    colour = (255, 255, 255, 255) if hot else (154, 164, 178, 255)
    d.line([(8 * s, 8 * s), (16 * s, 16 * s)], fill=colour, width=int(1.6 * s))
    d.line([(16 * s, 8 * s), (8 * s, 16 * s)], fill=colour, width=int(1.6 * s))
    return finish(big, (24, 24))


def main():
    controls.write_image_sets(images)


def images():
    return {
        "dialog_check_off.png": check_box(False, False),
        "dialog_check_off_hot.png": check_box(False, True),
        "dialog_check_on.png": check_box(True, False),
        "dialog_radio_off.png": radio(False, False),
        "dialog_radio_off_hot.png": radio(False, True),
        "dialog_radio_on.png": radio(True, False),
        "dialog_close_normal.png": close_button(False),
        "dialog_close_hot.png": close_button(True),
        # Stretched by the skins through 4-pixel corners.
        "dialog_progress_track.png": rounded((24, 10), 4, (16, 18, 22), (24, 27, 32), (10, 11, 14, 255)),
        "dialog_progress_fill.png": rounded((24, 10), 4, mix(CYAN, (255, 255, 255), 0.2),
                                            mix(CYAN, (0, 0, 0), 0.25), mix(CYAN, (0, 0, 0), 0.5) + (255,),
                                            inner_light=(255, 255, 255, 90)),
    }


if __name__ == "__main__":
    main()
