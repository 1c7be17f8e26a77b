#pragma once
// The client's fixed fonts (the font category of the platform font). Sizes that follow the user's
// font-size setting come from VQApplicationConfigHelper, not from here.
#include "platform/gfx/Font.h"

namespace VQFont {

// The bold system font of the size when type is 1, else the plain system font.
gfx::Font fontOfSize(double size, int type);

gfx::Font applicationTitleFont();      // 22
gfx::Font applicationTitleBoldFont();  // 22 bold
gfx::Font titleFont();                 // 17
gfx::Font titleBoldFont();             // 17 bold
gfx::Font describeFont();              // 15: the body text of most cells
gfx::Font describeBoldFont();          // 15 bold
gfx::Font subinfoFont();               // 12
gfx::Font subinfoBoldFont();           // 12 bold

}  // namespace VQFont
