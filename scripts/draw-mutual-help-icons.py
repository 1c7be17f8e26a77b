#!/usr/bin/env python3
"""Draws the mutual-help list's marks into resources/images in the style of the personal centre's
icons (theme red line drawing, supersampled): the pinned mark shown before a pinned question's
title, and the solved and solving marks of a question. Standard library only.

    python3 scripts/draw-mutual-help-icons.py
"""
import os

import icon_drawing as icons

GREY = (153, 153, 153)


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
                    icons.render_area(w, h, [(icons.RED, rounded_box(0.02, 0.02, aspect - 0.02, 0.98, 0.2)),
                                             (icons.WHITE, arrow)], h, h))
    # Solved: a red ring with a tick; solving: a grey ring with a clock's hands.
    s = 60
    icons.icon("interanction_mutually_icon_已解决", s, (icons.RED, icons.ring(0.5, 0.5, 0.4)),
               (icons.RED, icons.lines((0.3, 0.52, 0.45, 0.66), (0.45, 0.66, 0.72, 0.36))))
    icons.icon("interanction_mutually_icon_解决中", s, (GREY, icons.ring(0.5, 0.5, 0.4)),
               (GREY, icons.lines((0.5, 0.5, 0.5, 0.26), (0.5, 0.5, 0.68, 0.6))))


if __name__ == "__main__":
    main()
