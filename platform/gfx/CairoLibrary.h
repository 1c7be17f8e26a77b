#pragma once
// Cairo's functions for BitmapContext, from the library opened the first time something is drawn
// rather than at the program's start: Cairo brings pixman, fontconfig, freetype and the X libraries
// with it, and most runs draw nothing before their first screen, or nothing at all.
//
// The library is the file the environment variable LUMORA_CAIRO_LIBRARY (kCairoLibraryVariable)
// names, else "libcairo.so.2" found the usual way. Each file is opened and its functions bound once
// per process; a file that cannot be used (missing, not a library, without one of the functions)
// gives the reason instead, every time it is asked for.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <string>

namespace base {
class SharedLibrary;
}

namespace gfx {

inline constexpr const char* kCairoLibraryFile = "libcairo.so.2";

// Every Cairo function drawing calls, by its name without the prefix (cairo_fill: fill).
#define LUMORA_CAIRO_FUNCTIONS(F)                                                                          \
  F(arc) F(arc_negative) F(clip) F(close_path) F(create) F(curve_to) F(debug_reset_static_data) F(destroy) \
  F(fill) F(get_current_point) F(get_matrix) F(get_scaled_font) F(get_source) F(glyph_extents)             \
  F(glyph_free) F(has_current_point) F(image_surface_create) F(image_surface_get_data)                     \
  F(image_surface_get_stride) F(line_to) F(mask) F(matrix_init) F(move_to) F(new_path) F(paint)            \
  F(paint_with_alpha) F(pattern_create_for_surface) F(pattern_destroy) F(pattern_set_extend)                 \
  F(pattern_set_filter) F(pattern_set_matrix) F(pop_group)                                                  \
  F(push_group) F(rectangle) F(restore) F(save) F(scale) F(scaled_font_text_to_glyphs)                     \
  F(select_font_face) F(set_dash) F(set_fill_rule) F(set_font_size) F(set_line_cap) F(set_line_join)       \
  F(set_line_width) F(set_matrix) F(set_operator) F(set_source) F(set_source_rgb) F(set_source_rgba)       \
  F(set_source_surface) F(show_glyphs) F(status_to_string) F(stroke) F(surface_destroy)                    \
  F(surface_flush) F(surface_mark_dirty) F(surface_status) F(transform) F(translate)

struct CairoLibrary {
#define LUMORA_CAIRO_MEMBER(name) decltype(&::cairo_##name) name = nullptr;
  LUMORA_CAIRO_FUNCTIONS(LUMORA_CAIRO_MEMBER)
#undef LUMORA_CAIRO_MEMBER
  // Fontconfig's clean-up, from the fontconfig Cairo brought along; null when it brought none.
  decltype(&::FcFini) fcFini = nullptr;

  // The file that would be opened now.
  static std::string file();
  // Points the table at the library's functions; false, with the first one missing, when it lacks one.
  static bool bind(const base::SharedLibrary& library, CairoLibrary& cairo, std::string& missing);
  // The functions of that file, or none with why it cannot be used in `reason` (when given).
  static const CairoLibrary* get(std::string* reason = nullptr);
};

}  // namespace gfx
