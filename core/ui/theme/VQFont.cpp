#include "core/ui/theme/VQFont.h"

#include "core/store/VQApplicationConfigHelper.h"

namespace VQFont {

gfx::Font fontOfSize(double size, int type) {
  return type == 1 ? gfx::Font::boldSystemFont(size) : gfx::Font::systemFont(size);
}

gfx::Font applicationTitleFont() { return fontOfSize(22, 0); }
gfx::Font applicationTitleBoldFont() { return fontOfSize(22, 1); }
// Titles and body text follow the user's font-size setting, read afresh each time a font is built.
gfx::Font titleFont() { return fontOfSize(VQApplicationConfigHelper::titleFontSize(), 0); }
gfx::Font titleBoldFont() { return fontOfSize(VQApplicationConfigHelper::titleFontSize(), 1); }
gfx::Font describeFont() { return fontOfSize(VQApplicationConfigHelper::contentFontSize(), 0); }
gfx::Font describeBoldFont() { return fontOfSize(VQApplicationConfigHelper::contentFontSize(), 1); }
gfx::Font subinfoFont() { return fontOfSize(12, 0); }
gfx::Font subinfoBoldFont() { return fontOfSize(12, 1); }

}  // namespace VQFont
