#pragma once
// The client's theme colours and colour helpers (the colour category of the platform colour).
#include <string_view>

#include "platform/gfx/Color.h"

namespace VQColor {

gfx::Color themeColor();                        // 231, 30, 30: the accent red
gfx::Color themeColorWithAlpha(double alpha);   // the accent red with an alpha
gfx::Color backgroundColor();                   // 240, 240, 240: screen backgrounds
gfx::Color tableViewCellHighlightedColor();     // 219, 219, 219: a selected row
gfx::Color borderColor();                       // 221, 221, 221: separators and borders
gfx::Color color333();                          // grey 0.2: main text
gfx::Color color666();                          // grey 0.4: secondary text
gfx::Color color999();                          // grey 0.6: lighter text and borders
gfx::Color nameColor();                         // 43, 136, 231: user names and links
gfx::Color buttonHighLightColor();              // 214, 21, 21: pressed theme buttons
// Each channel a random whole number 0...999 divided by 1000; opaque.
gfx::Color randomColor();

// A server-sent "RRGGBB": each two-character group read as a hexadecimal number from its start
// (a group that does not start with a hexadecimal digit reads 0; "1Z" reads 1). A text of any other
// length than six characters (UTF-16 units) gives white. The alpha is applied to the result.
gfx::Color getColor(std::string_view text, double alpha);

// Each of red, green and blue lowered by the amount, none below 0, the alpha kept; a grey lowers its
// white value into all three channels. The result is an RGB colour.
gfx::Color colorByDarkeningColorWithValue(const gfx::Color& color, double amount);

}  // namespace VQColor
