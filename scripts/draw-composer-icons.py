#!/usr/bin/env python3
"""Draws the post composer's place-row picture into resources/images with the shared drawing helpers and
colours of icon_drawing.py. Standard library only.

    python3 scripts/draw-composer-icons.py
"""
import math

import icon_drawing as icons


def pin(u, v):
    """A map pin: a round head over a point."""
    cx, cy, r = 0.5, 0.38, 0.26
    if math.hypot(u - cx, v - cy) < r:
        return True
    # the cone from the head's sides down to the tip
    if cy <= v <= 0.9:
        half = r * (0.9 - v) / (0.9 - cy)
        return abs(u - cx) < half
    return False


def main():
    icons.icon("AlbumLocationIcon", 40, (icons.RED, pin), (icons.WHITE, icons.disc(0.5, 0.38, 0.1)))


if __name__ == "__main__":
    main()
