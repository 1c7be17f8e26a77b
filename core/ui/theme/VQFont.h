#pragma once
// The client's fonts (the font category of the platform font). The title and body fonts follow the
// user's font-size setting (VQApplicationConfigHelper); the others are fixed.
#include "platform/gfx/Font.h"

namespace VQFont {

// The bold system font of the size when type is 1, else the plain system font.
gfx::Font fontOfSize(double size, int type);

gfx::Font applicationTitleFont();      // 22
gfx::Font applicationTitleBoldFont();  // 22 bold
gfx::Font titleFont();                 // 17 times the font-size scale
gfx::Font titleBoldFont();             // 17 bold times the scale
gfx::Font describeFont();              // 15 times the scale: the body text of most cells
gfx::Font describeBoldFont();          // 15 bold times the scale
gfx::Font subinfoFont();               // 12
gfx::Font subinfoBoldFont();           // 12 bold

}  // namespace VQFont
