#!/usr/bin/env python3
"""Draws the management tools' pictures into resources/images with the drawing helpers of
icon_drawing.py: the approval buttons' refuse and pass marks (grey when idle, white on the
pressed button's colour) and the 16 frames of the points strip's running figure. Standard library only.

    python3 scripts/draw-management-icons.py
"""
import math
import os

import icon_drawing as icons

GREY = (102, 102, 102)
WHITE = (255, 255, 255)
RED = icons.RED


def marks():
    size = 40
    for state, colour in (("正常", GREY), ("点击", WHITE)):
        icons.icon("Manager_拒绝-" + state, size, (colour, icons.ring(0.5, 0.5, 0.38)),
                   (colour, icons.lines((0.34, 0.34, 0.66, 0.66), (0.66, 0.34, 0.34, 0.66))))
        icons.icon("Manager_通过-" + state, size, (colour, icons.ring(0.5, 0.5, 0.38)),
                   (colour, icons.lines((0.3, 0.52, 0.44, 0.66), (0.44, 0.66, 0.7, 0.36))))


def runner(frame):
    """A round figure running: the body bobs and the legs and arms swing with the frame's phase."""
    phase = 2 * math.pi * (frame - 1) / 16
    bob = 0.03 * math.sin(2 * phase)
    swing = 0.16 * math.sin(phase)
    hip = (0.5, 0.62 + bob)
    shoulder = (0.5, 0.42 + bob)
    legs = [(hip[0], hip[1], hip[0] + swing, 0.92), (hip[0], hip[1], hip[0] - swing, 0.92)]
    arms = [(shoulder[0], shoulder[1], shoulder[0] - swing, shoulder[1] + 0.18),
            (shoulder[0], shoulder[1], shoulder[0] + swing, shoulder[1] + 0.18)]
    return [(WHITE, icons.disc(0.5, 0.5 + bob, 0.2)), (RED, icons.ring(0.5, 0.5 + bob, 0.2, w=0.05)),
            (RED, icons.disc(0.5, 0.2 + bob, 0.12)), (RED, icons.lines(*legs, *arms, w=0.08)),
            (WHITE, icons.disc(0.54, 0.18 + bob, 0.03))]


def main():
    marks()
    for frame in range(1, 17):
        icons.write_png(os.path.join(icons.OUT, "dabai_run_%d.png" % frame), 60, 60, icons.render(60, runner(frame)))


if __name__ == "__main__":
    main()
