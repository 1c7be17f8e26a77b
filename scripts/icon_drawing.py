"""The drawing helpers shared by the scripts/draw-*-icons.py scripts: shapes as inside(u, v) tests,
painted in layers, anti-aliased by supersampling and written as RGBA PNGs into resources/images.
Standard library only. The scripts import it by name (their own folder is on the import path).
"""
import math
import os
import struct
import zlib

RED = (231, 30, 30)
GOLD = (242, 214, 29)
WHITE = (255, 255, 255)
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "images")
SS = 4  # samples per pixel side


def write_png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy or 1)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def render_area(width, height, layers, unit_x, unit_y):
    """A width x height picture of layers: (colour, inside(u, v) -> bool), painted in order, where u is
    x / unit_x and v is y / unit_y, so a picture may be drawn in units of its height or stretched to its sides."""
    px = []
    for y in range(height):
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    u = (x + (sx + 0.5) / SS) / unit_x
                    v = (y + (sy + 0.5) / SS) / unit_y
                    colour = None
                    for c, inside in layers:
                        if inside(u, v):
                            colour = c
                    if colour:
                        acc[0] += colour[0]; acc[1] += colour[1]; acc[2] += colour[2]; acc[3] += 1
            n = acc[3]
            if n:
                px += [round(acc[0] / n), round(acc[1] / n), round(acc[2] / n), round(255 * n / (SS * SS))]
            else:
                px += [0, 0, 0, 0]
    return px


def render(size, layers):
    """A square picture; layers in unit coordinates (0..1)."""
    return render_area(size, size, layers, size, size)


W = 0.07  # stroke width in unit coordinates


def lines(*segments, w=W):
    return lambda u, v: any(seg_dist(u, v, *s) < w / 2 for s in segments)


def ring(cx, cy, r, w=W):
    return lambda u, v: abs(math.hypot(u - cx, v - cy) - r) < w / 2


def disc(cx, cy, r):
    return lambda u, v: math.hypot(u - cx, v - cy) < r


def rect_outline(x0, y0, x1, y1, w=W):
    return lines((x0, y0, x1, y0), (x1, y0, x1, y1), (x1, y1, x0, y1), (x0, y1, x0, y0), w=w)


def polygon(points):
    def inside(u, v):
        result = False
        n = len(points)
        for i in range(n):
            (x1, y1), (x2, y2) = points[i], points[(i + 1) % n]
            if (y1 > v) != (y2 > v) and u < (x2 - x1) * (v - y1) / (y2 - y1) + x1:
                result = not result
        return result
    return inside


def outline(points, w=W):
    segs = [(points[i][0], points[i][1], points[(i + 1) % len(points)][0], points[(i + 1) % len(points)][1])
            for i in range(len(points))]
    return lines(*segs, w=w)


def star_points(cx, cy, r_out, r_in):
    pts = []
    for i in range(10):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart(u, v):
    x, y = (u - 0.5) * 2.6, (0.55 - v) * 2.6
    return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0


def heart_outline(u, v):
    inner = lambda a, b: heart(0.5 + (a - 0.5) / 0.8, 0.55 + (b - 0.55) / 0.8)
    return heart(u, v) and not inner(u, v)


# 7-segment digits in a unit box (x0, y0, width, height)
SEGMENTS = {"a": (0, 0, 1, 0), "b": (1, 0, 1, 0.5), "c": (1, 0.5, 1, 1), "d": (0, 1, 1, 1),
            "e": (0, 0.5, 0, 1), "f": (0, 0, 0, 0.5), "g": (0, 0.5, 1, 0.5)}
DIGITS = {"0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd", "6": "afgedc",
          "7": "abc", "8": "abcdefg", "9": "abcdfg"}


def text_segments(text, x0, y0, cw, ch, gap):
    segs = []
    x = x0
    for char in text:
        if char == "L":
            segs += [(x, y0, x, y0 + ch), (x, y0 + ch, x + cw, y0 + ch)]
        elif char == "v":
            segs += [(x, y0 + ch * 0.4, x + cw / 2, y0 + ch), (x + cw / 2, y0 + ch, x + cw, y0 + ch * 0.4)]
        else:
            for s in DIGITS[char]:
                a, b, c, d = SEGMENTS[s]
                segs.append((x + a * cw, y0 + b * ch, x + c * cw, y0 + d * ch))
        x += cw + gap
    return segs


def icon(name, size, *layers):
    write_png(os.path.join(OUT, name + "@2x.png"), size, size, render(size, list(layers)))
