#!/usr/bin/env python3
"""Draws the questionnaire rows' corner ribbons into resources/images: a band across the top right
corner, red when the user has taken part and grey when not, with "已参加" or "未参加" along it in
white. The text needs a CJK face, so the pictures are drawn with Cairo (the library the client draws
with, through ctypes) in the face the client uses. Standard library and libcairo only.

    python3 scripts/draw-questionnaire-flags.py
"""
import ctypes
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "images")
SIZE = 80  # pixels: a 40-point picture at two pixels a point
FACE = b"Noto Sans CJK SC"
FORMAT_ARGB32 = 0
FONT_SLANT_NORMAL, FONT_WEIGHT_BOLD = 0, 1

cairo = ctypes.CDLL("libcairo.so.2")
for name, restype, argtypes in [
        ("cairo_image_surface_create", ctypes.c_void_p, [ctypes.c_int, ctypes.c_int, ctypes.c_int]),
        ("cairo_create", ctypes.c_void_p, [ctypes.c_void_p]),
        ("cairo_set_source_rgb", None, [ctypes.c_void_p] + [ctypes.c_double] * 3),
        ("cairo_move_to", None, [ctypes.c_void_p, ctypes.c_double, ctypes.c_double]),
        ("cairo_line_to", None, [ctypes.c_void_p, ctypes.c_double, ctypes.c_double]),
        ("cairo_close_path", None, [ctypes.c_void_p]),
        ("cairo_fill", None, [ctypes.c_void_p]),
        ("cairo_translate", None, [ctypes.c_void_p, ctypes.c_double, ctypes.c_double]),
        ("cairo_rotate", None, [ctypes.c_void_p, ctypes.c_double]),
        ("cairo_select_font_face", None, [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int, ctypes.c_int]),
        ("cairo_set_font_size", None, [ctypes.c_void_p, ctypes.c_double]),
        ("cairo_text_extents", None, [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_void_p]),
        ("cairo_show_text", None, [ctypes.c_void_p, ctypes.c_char_p]),
        ("cairo_surface_write_to_png", ctypes.c_int, [ctypes.c_void_p, ctypes.c_char_p]),
        ("cairo_destroy", None, [ctypes.c_void_p]),
        ("cairo_surface_destroy", None, [ctypes.c_void_p])]:
    function = getattr(cairo, name)
    function.restype, function.argtypes = restype, argtypes


class TextExtents(ctypes.Structure):
    _fields_ = [(n, ctypes.c_double) for n in ("x_bearing", "y_bearing", "width", "height", "x_advance", "y_advance")]


def flag(name, colour, text):
    surface = cairo.cairo_image_surface_create(FORMAT_ARGB32, SIZE, SIZE)
    cr = cairo.cairo_create(surface)
    # The band: the pixels whose x − y lies between 30 and 56.
    cairo.cairo_set_source_rgb(cr, *(c / 255 for c in colour))
    for x, y in [(30, 0), (56, 0), (SIZE, SIZE - 56), (SIZE, SIZE - 30)]:
        cairo.cairo_line_to(cr, x, y)
    cairo.cairo_close_path(cr)
    cairo.cairo_fill(cr)
    # The text along the band's middle line (x − y = 43), centred on its part inside the picture.
    encoded = text.encode("utf-8")
    cairo.cairo_select_font_face(cr, FACE, FONT_SLANT_NORMAL, FONT_WEIGHT_BOLD)
    cairo.cairo_set_font_size(cr, 13)
    extents = TextExtents()
    cairo.cairo_text_extents(cr, encoded, ctypes.byref(extents))
    cairo.cairo_translate(cr, (43 + SIZE) / 2, (SIZE - 43) / 2)
    cairo.cairo_rotate(cr, math.pi / 4)
    cairo.cairo_move_to(cr, -extents.x_bearing - extents.width / 2, -extents.y_bearing - extents.height / 2)
    cairo.cairo_set_source_rgb(cr, 1, 1, 1)
    cairo.cairo_show_text(cr, encoded)
    cairo.cairo_destroy(cr)
    if cairo.cairo_surface_write_to_png(surface, os.path.join(OUT, name + "@2x.png").encode()) != 0:
        raise SystemExit(f"cannot write {name}")
    cairo.cairo_surface_destroy(surface)


def main():
    flag("interaction_questionnaire_icon_已参加", (231, 30, 30), "已参加")
    flag("interaction_questionnaire_icon_未参加", (153, 153, 153), "未参加")


if __name__ == "__main__":
    main()
