#!/usr/bin/env python3
"""Draws the statistics and dues calculator's pictures (row icons, the search button, the no-place
mark, the calculator's banner) into resources/images with the shared line-icon helpers
(icon_drawing.py).

    python3 scripts/draw-statistics-icons.py
"""
import os

import icon_drawing as icons

RED, WHITE, GOLD = icons.RED, icons.WHITE, icons.GOLD
GREY = (153, 153, 153)
lines, ring, disc, rect_outline, polygon, outline = (icons.lines, icons.ring, icons.disc, icons.rect_outline,
                                                     icons.polygon, icons.outline)


def banner(name, width, height):
    """A red band with a white star and three rising columns."""
    star = icons.star_points(0.2, 0.5, 0.3, 0.12)
    aspect = width / height
    layers = [
        (RED, lambda u, v: True),
        (GOLD, lambda u, v: polygon([(0.12 + (x - 0.2) / aspect, y) for x, y in star])(u, v)),
        (WHITE, lambda u, v: 0.55 < u < 0.62 and v > 0.55 and v < 0.8),
        (WHITE, lambda u, v: 0.66 < u < 0.73 and v > 0.42 and v < 0.8),
        (WHITE, lambda u, v: 0.77 < u < 0.84 and v > 0.28 and v < 0.8),
    ]
    icons.write_png(os.path.join(icons.OUT, name + "@2x.png"), width, height,
                    icons.render_area(width, height, layers, width, height))


def main():
    s = 44
    icons.icon("partyMembershipDues_选择类型", s, (RED, ring(0.5, 0.36, 0.16)),
               (RED, lines((0.2, 0.86, 0.3, 0.62), (0.3, 0.62, 0.7, 0.62), (0.7, 0.62, 0.8, 0.86))))
    icons.icon("partyMembershipDues_选择计算方式", s, (RED, rect_outline(0.2, 0.14, 0.8, 0.86)),
               (RED, lines((0.32, 0.3, 0.68, 0.3), (0.32, 0.5, 0.44, 0.5), (0.56, 0.5, 0.68, 0.5),
                           (0.32, 0.7, 0.44, 0.7), (0.56, 0.7, 0.68, 0.7))))
    icons.icon("partyMembershipDues_输入工资数", s, (RED, ring(0.5, 0.5, 0.36)),
               (RED, lines((0.36, 0.3, 0.5, 0.48), (0.64, 0.3, 0.5, 0.48), (0.5, 0.48, 0.5, 0.74),
                           (0.38, 0.52, 0.62, 0.52), (0.38, 0.64, 0.62, 0.64))))
    icons.icon("partyMembershipDues_党费收缴说明", 30, (GREY, ring(0.5, 0.5, 0.38)),
               (GREY, lines((0.5, 0.44, 0.5, 0.74))), (GREY, disc(0.5, 0.3, 0.06)))
    icons.icon("Manager_个人数据", s, (RED, ring(0.5, 0.34, 0.14)),
               (RED, lines((0.22, 0.84, 0.26, 0.64), (0.26, 0.64, 0.74, 0.64), (0.74, 0.64, 0.78, 0.84),
                           (0.22, 0.84, 0.78, 0.84))))
    icons.icon("Manager_单位活动", s, (RED, lines((0.18, 0.84, 0.82, 0.84))),
               (RED, rect_outline(0.24, 0.5, 0.38, 0.84)), (RED, rect_outline(0.43, 0.3, 0.57, 0.84)),
               (RED, rect_outline(0.62, 0.16, 0.76, 0.84)))
    icons.icon("Manager_搜索", s, (WHITE, ring(0.44, 0.44, 0.24)), (WHITE, lines((0.62, 0.62, 0.84, 0.84), w=0.09)))
    icons.icon("Manager_暂无排名", 80, (GREY, ring(0.5, 0.5, 0.42, w=0.05)),
               (GREY, lines((0.3, 0.5, 0.7, 0.5), w=0.06)))
    banner("partyMembershipDues_轮播图", 300, 120)


if __name__ == "__main__":
    main()
