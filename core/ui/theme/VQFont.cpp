/*
 * Every named font is a fixed point size routed through fontOfSize, where type 1 means bold; any
 * other type value, not just 0, gives the plain system font.
 */
#include "core/ui/theme/VQFont.h"

namespace VQFont {

gfx::Font fontOfSize(double size, int type) {
  return type == 1 ? gfx::Font::boldSystemFont(size) : gfx::Font::systemFont(size);
}

gfx::Font applicationTitleFont() { return fontOfSize(22, 0); }
gfx::Font applicationTitleBoldFont() { return fontOfSize(22, 1); }
gfx::Font titleFont() { return fontOfSize(17, 0); }
gfx::Font titleBoldFont() { return fontOfSize(17, 1); }
gfx::Font describeFont() { return fontOfSize(15, 0); }
gfx::Font describeBoldFont() { return fontOfSize(15, 1); }
gfx::Font subinfoFont() { return fontOfSize(12, 0); }
gfx::Font subinfoBoldFont() { return fontOfSize(12, 1); }

}  // namespace VQFont
