#!/usr/bin/env python3
"""Draws the mutual-help list's marks into resources/images in the style of the personal centre's
icons (theme red line drawing, supersampled): the pinned mark shown before a pinned question's
title, and the solved and solving marks of a question. Standard library only.

    python3 scripts/draw-mutual-help-icons.py
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_source = importlib.util.spec_from_file_location("icons", os.path.join(HERE, "draw-personal-icons.py"))
icons = importlib.util.module_from_spec(_source)
_source.loader.exec_module(icons)

GREY = (153, 153, 153)


def render_rect(width, height, layers):
    """As icons.render, for a width x height picture; layers take (u, v) in units of the height."""
    ss = icons.SS
    px = []
    for y in range(height):
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(ss):
                for sx in range(ss):
                    u = (x + (sx + 0.5) / ss) / height
                    v = (y + (sy + 0.5) / ss) / height
                    colour = None
                    for c, inside in layers:
                        if inside(u, v):
                            colour = c
                    if colour:
                        acc[0] += colour[0]; acc[1] += colour[1]; acc[2] += colour[2]; acc[3] += 1
            n = acc[3]
            px += [round(acc[0] / n), round(acc[1] / n), round(acc[2] / n), round(255 * n / (ss * ss))] if n else [0, 0, 0, 0]
    return px


def rounded_box(x0, y0, x1, y1, r):
    def inside(u, v):
        cx = min(max(u, x0 + r), x1 - r)
        cy = min(max(v, y0 + r), y1 - r)
        return x0 <= u <= x1 and y0 <= v <= y1 and (u - cx) ** 2 + (v - cy) ** 2 <= r * r
    return inside


def main():
    # Pinned: a red tag (38 x 18 points) with a white arrow pointing up to a bar.
    w, h = 76, 36
    aspect = w / h
    arrow = icons.lines((aspect / 2, 0.3, aspect / 2, 0.78), (aspect / 2 - 0.2, 0.5, aspect / 2, 0.3),
                        (aspect / 2 + 0.2, 0.5, aspect / 2, 0.3), (aspect / 2 - 0.28, 0.2, aspect / 2 + 0.28, 0.2), w=0.1)
    icons.write_png(os.path.join(icons.OUT, "interanction_mutually_icon_top@2x.png"), w, h,
                    render_rect(w, h, [(icons.RED, rounded_box(0.02, 0.02, aspect - 0.02, 0.98, 0.2)),
                                       (icons.WHITE, arrow)]))
    # Solved: a red ring with a tick; solving: a grey ring with a clock's hands.
    s = 60
    icons.icon("interanction_mutually_icon_已解决", s, (icons.RED, icons.ring(0.5, 0.5, 0.4)),
               (icons.RED, icons.lines((0.3, 0.52, 0.45, 0.66), (0.45, 0.66, 0.72, 0.36))))
    icons.icon("interanction_mutually_icon_解决中", s, (GREY, icons.ring(0.5, 0.5, 0.4)),
               (GREY, icons.lines((0.5, 0.5, 0.5, 0.26), (0.5, 0.5, 0.68, 0.6))))


if __name__ == "__main__":
    main()
