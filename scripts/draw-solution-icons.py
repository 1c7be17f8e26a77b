#!/usr/bin/env python3
"""Draws the solution pages' pictures (the like button in its two states and the marks of the
comment and like sections) into resources/images, with the shared line-icon helpers
(icon_drawing.py). Standard library only.

    python3 scripts/draw-solution-icons.py
"""
import icon_drawing as p

GREY = (153, 153, 153)


def thumb():
    return [p.outline([(0.14, 0.46), (0.3, 0.46), (0.3, 0.84), (0.14, 0.84)]),
            p.outline([(0.3, 0.46), (0.46, 0.16), (0.56, 0.2), (0.52, 0.42), (0.84, 0.42), (0.78, 0.84), (0.3, 0.84)])]


def main():
    s = 44
    p.icon("unpress_like", s, *[(GREY, layer) for layer in thumb()])
    p.icon("press_like", s, (p.RED, p.polygon([(0.3, 0.46), (0.46, 0.16), (0.56, 0.2), (0.52, 0.42), (0.84, 0.42),
                                               (0.78, 0.84), (0.3, 0.84)])),
           *[(p.RED, layer) for layer in thumb()])
    p.icon("friendCircle_placeholder_like", 40, (p.RED, p.heart))
    p.icon("friendCircle_placeholder_comment", 40,
           (p.RED, p.polygon([(0.12, 0.18), (0.88, 0.18), (0.88, 0.7), (0.48, 0.7), (0.28, 0.88), (0.3, 0.7),
                              (0.12, 0.7)])),
           (p.WHITE, p.disc(0.32, 0.44, 0.06)), (p.WHITE, p.disc(0.5, 0.44, 0.06)), (p.WHITE, p.disc(0.68, 0.44, 0.06)))


if __name__ == "__main__":
    main()
