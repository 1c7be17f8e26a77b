#!/usr/bin/env python3
"""Draws the notice board's two box pictures into resources/images with the line-icon helpers of
icon_drawing.py (the same red strokes and supersampling). Standard library only.

    python3 scripts/draw-notice-icons.py
"""
import icon_drawing as icons


def main():
    s = 60
    red = icons.RED
    # The inbox: a tray with an arrow dropping into it.
    icons.icon("manager_通知公告_icon_收件箱", s,
               (red, icons.outline([(0.14, 0.52), (0.36, 0.52), (0.42, 0.64), (0.58, 0.64), (0.64, 0.52),
                                    (0.86, 0.52), (0.86, 0.84), (0.14, 0.84)])),
               (red, icons.lines((0.5, 0.14, 0.5, 0.46), (0.38, 0.34, 0.5, 0.46), (0.62, 0.34, 0.5, 0.46))))
    # The outbox: a paper plane.
    icons.icon("manager_通知公告_icon_已发送", s,
               (red, icons.outline([(0.12, 0.46), (0.86, 0.16), (0.66, 0.84), (0.46, 0.6)])),
               (red, icons.lines((0.46, 0.6, 0.86, 0.16), (0.46, 0.6, 0.44, 0.82), (0.44, 0.82, 0.56, 0.7))))


if __name__ == "__main__":
    main()
