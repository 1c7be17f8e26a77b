#!/usr/bin/env python3
"""Draws the personal centre's pictures (menu icons, level badges, the about-page logo) into
resources/images as line icons in the theme red, anti-aliased by supersampling. Standard library only.

    python3 scripts/draw-personal-icons.py
"""
import math

from icon_drawing import (GOLD, RED, WHITE, disc, heart_outline, icon, lines, outline, polygon, rect_outline,
                          ring, star_points, text_segments)


def main():
    s = 44
    icon("Me_积分管理", s, (RED, ring(0.5, 0.5, 0.36)), (RED, polygon(star_points(0.5, 0.52, 0.22, 0.1))))
    icon("Me_我的订阅", s, (RED, outline(star_points(0.5, 0.54, 0.4, 0.18))))
    icon("Me_我的发布", s, (RED, rect_outline(0.18, 0.14, 0.72, 0.86)),
         (RED, lines((0.3, 0.34, 0.6, 0.34), (0.3, 0.5, 0.6, 0.5), (0.48, 0.8, 0.86, 0.42))))
    icon("Me_我的评论", s, (RED, outline([(0.14, 0.2), (0.86, 0.2), (0.86, 0.68), (0.46, 0.68), (0.28, 0.84),
                                         (0.3, 0.68), (0.14, 0.68)])),
         (RED, disc(0.34, 0.44, 0.05)), (RED, disc(0.5, 0.44, 0.05)), (RED, disc(0.66, 0.44, 0.05)))
    icon("Me_我的赞", s, (RED, outline([(0.14, 0.46), (0.3, 0.46), (0.3, 0.84), (0.14, 0.84)])),
         (RED, outline([(0.3, 0.46), (0.46, 0.16), (0.56, 0.2), (0.52, 0.42), (0.84, 0.42), (0.78, 0.84), (0.3, 0.84)])))
    icon("Me_我的收藏", s, (RED, heart_outline))
    icon("Me_草稿箱", s, (RED, outline([(0.14, 0.5), (0.3, 0.2), (0.7, 0.2), (0.86, 0.5), (0.86, 0.82), (0.14, 0.82)])),
         (RED, lines((0.14, 0.5, 0.36, 0.5), (0.36, 0.5, 0.42, 0.62), (0.42, 0.62, 0.58, 0.62), (0.58, 0.62, 0.64, 0.5),
                     (0.64, 0.5, 0.86, 0.5))))
    gear = lambda u, v: (0.24 < math.hypot(u - 0.5, v - 0.5) < 0.34 + 0.06 * (math.cos(8 * math.atan2(v - 0.5, u - 0.5)) > 0))
    icon("Me_设置", s, (RED, gear), (RED, ring(0.5, 0.5, 0.1)))

    for level in range(1, 11):
        text = "Lv%d" % level
        cw, gap = (0.15, 0.05) if level < 10 else (0.12, 0.04)
        width = len(text) * cw + (len(text) - 1) * gap
        shield = [(0.5, 0.04), (0.92, 0.2), (0.86, 0.66), (0.5, 0.96), (0.14, 0.66), (0.08, 0.2)]
        icon("Me_lv%d" % level, 60, (GOLD, polygon(shield)), (RED, outline(shield, w=0.05)),
             (RED, lines(*text_segments(text, 0.5 - width / 2, 0.3, cw, 0.32, gap), w=0.06)))

    icon("LumoraLOGO", 180, (RED, disc(0.5, 0.5, 0.46)), (WHITE, polygon(star_points(0.5, 0.53, 0.3, 0.12))))


if __name__ == "__main__":
    main()
