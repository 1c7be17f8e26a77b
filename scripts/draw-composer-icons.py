#!/usr/bin/env python3
"""Draws the post composer's place-row picture into resources/images with the helpers and colours of
draw-personal-icons.py. Standard library only.

    python3 scripts/draw-composer-icons.py
"""
import importlib.util
import math
import os

_source = importlib.util.spec_from_file_location(
    "personal_icons", os.path.join(os.path.dirname(os.path.abspath(__file__)), "draw-personal-icons.py"))
icons = importlib.util.module_from_spec(_source)
_source.loader.exec_module(icons)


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
