#!/usr/bin/env python3
"""Draws the client's logo and launch pictures: the login logo (the same red disc with an upright white
star as the about page's), the default launch pictures of the bundle for the four screen sizes, and the
launch picture the demo server hands out. Each launch picture shows the logo and the name "Lumora".
Standard library only; shapes come from icon_drawing, anti-aliased by supersampling.

    python3 scripts/draw-launch-pictures.py
"""
import math
import os

from icon_drawing import GOLD, OUT, RED, WHITE, disc, lines, polygon, star_points, write_png
from icon_drawing import render as render_square

CREAM = (250, 246, 240)
SS = 3  # samples per pixel side
DEMO_FILES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "demo", "files")


def arc(cx, cy, r, start, end, w):
    """A stroke along the circle between two angles (radians, y pointing down, start < end)."""
    def inside(u, v):
        if abs(math.hypot(u - cx, v - cy) - r) >= w / 2:
            return False
        a = math.atan2(v - cy, u - cx) % (2 * math.pi)
        return any(start <= a + k * 2 * math.pi <= end for k in (-1, 0, 1))
    return inside


def any_of(*shapes):
    return lambda u, v: any(shape(u, v) for shape in shapes)


# The letters of the name as strokes in units of the x-height h, from the left edge x and baseline y.
def letter_L(x, y, h, w):
    return 0.65 * h, [lines((x, y - 1.4 * h, x, y), (x, y, x + 0.65 * h, y), w=w)]


def letter_u(x, y, h, w):
    r = 0.42 * h
    return 2 * r, [lines((x, y - h, x, y - r), (x + 2 * r, y - h, x + 2 * r, y), w=w),
                   arc(x + r, y - r, r, 0, math.pi, w)]


def letter_m(x, y, h, w):
    r = 0.32 * h
    return 4 * r, [lines((x, y - h, x, y), (x + 2 * r, y - h + r, x + 2 * r, y), (x + 4 * r, y - h + r, x + 4 * r, y), w=w),
                   arc(x + r, y - h + r, r, math.pi, 2 * math.pi, w), arc(x + 3 * r, y - h + r, r, math.pi, 2 * math.pi, w)]


def letter_o(x, y, h, w):
    r = 0.5 * h
    return 2 * r, [arc(x + r, y - r, r, 0, 2 * math.pi, w)]


def letter_r(x, y, h, w):
    r = 0.45 * h
    return 1.6 * r, [lines((x, y - h, x, y), w=w), arc(x + r, y - h + r, r, math.pi, 1.72 * math.pi, w)]


def letter_a(x, y, h, w):
    r = 0.5 * h
    return 2 * r, [arc(x + r, y - r, r, 0, 2 * math.pi, w), lines((x + 2 * r, y - h, x + 2 * r, y), w=w)]


LETTERS = {"L": letter_L, "u": letter_u, "m": letter_m, "o": letter_o, "r": letter_r, "a": letter_a}


def word(text, cx, baseline, h):
    """The word centred on cx: (its shape, its bounding box)."""
    w, gap = 0.16 * h, 0.38 * h
    widths = [LETTERS[c](0, 0, h, w)[0] for c in text]
    x = cx - (sum(widths) + gap * (len(text) - 1)) / 2
    left = x
    shapes = []
    for c, width in zip(text, widths):
        shapes += LETTERS[c](x, baseline, h, w)[1]
        x += width + gap
    return any_of(*shapes), (left - w, baseline - 1.4 * h - w, x - gap + w, baseline + w)


def logo(cx, cy, r, ground, mark):
    """The disc with its upright five-pointed star, as the about page draws it."""
    s = r / 0.46
    return [(ground, disc(cx, cy, r), (cx - r, cy - r, cx + r, cy + r)),
            (mark, polygon(star_points(cx, cy + 0.03 * s, 0.3 * s, 0.12 * s)), (cx - r, cy - r, cx + r, cy + r))]


def render(width, height, background, layers):
    """Pixels of layers (colour, inside(u, v), box) over the background, with u = x / width and
    v = y / width (circles stay round); only the pixels inside a layer's box are sampled."""
    px = bytearray()
    boxes = [(c, f, (b[0] * width, b[1] * width, b[2] * width, b[3] * width)) for c, f, b in layers]
    for y in range(height):
        row_layers = [(c, f, b) for c, f, b in boxes if b[1] - 1 <= y <= b[3] + 1]
        for x in range(width):
            here = [(c, f) for c, f, b in row_layers if b[0] - 1 <= x <= b[2] + 1]
            if not here:
                px += bytes(background) + b"\xff"
                continue
            acc = [0, 0, 0]
            for sy in range(SS):
                for sx in range(SS):
                    u = (x + (sx + 0.5) / SS) / width
                    v = (y + (sy + 0.5) / SS) / width
                    colour = background
                    for c, inside in here:
                        if inside(u, v):
                            colour = c
                    acc[0] += colour[0]; acc[1] += colour[1]; acc[2] += colour[2]
            n = SS * SS
            px += bytes([round(acc[0] / n), round(acc[1] / n), round(acc[2] / n), 255])
    return px


def launch_picture(path, width, height, background, ground, mark, text, band):
    aspect = height / width
    cy = 0.36 * aspect
    layers = logo(0.5, cy, 0.16, ground, mark)
    shape, box = word("Lumora", 0.5, cy + 0.16 + 0.14, 0.065)
    layers.append((text, shape, box))
    layers.append((band, lambda u, v: True, (0, aspect - 0.045, 1, aspect)))
    write_png(path, width, height, render(width, height, background, layers))


def main():
    size = 180
    write_png(os.path.join(OUT, "login_logo@2x.png"), size, size,
              render_square(size, [(RED, disc(0.5, 0.5, 0.46)), (WHITE, polygon(star_points(0.5, 0.53, 0.3, 0.12)))]))
    for name, (w, h) in {"DefaultLaunch3.5@2x": (640, 960), "DefaultLaunch4@2x": (640, 1136),
                         "DefaultLaunch4.7@2x": (750, 1334), "DefaultLaunch5.5@3x": (1242, 2208)}.items():
        launch_picture(os.path.join(OUT, name + ".png"), w, h, CREAM, RED, WHITE, RED, RED)
    launch_picture(os.path.join(DEMO_FILES, "launch.png"), 750, 1334, RED, GOLD, RED, WHITE, GOLD)


if __name__ == "__main__":
    main()
