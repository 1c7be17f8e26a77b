/*
 * Fixed theme colours come from 0–255 channels or grey levels. The helpers build colours from
 * random numbers, hex text or an existing colour. getColor converts the text to UTF-16 before
 * checking its length and parses each pair on its own. colorByDarkeningColorWithValue works on 0–1
 * channels.
 */
#include "core/ui/theme/VQColor.h"

#include <algorithm>

#include "platform/base/Random.h"
#include "platform/base/Strings.h"

namespace VQColor {

gfx::Color themeColor() { return gfx::Color::rgb255(231, 30, 30); }
gfx::Color themeColorWithAlpha(double alpha) { return gfx::Color::rgb255(231, 30, 30, alpha); }
gfx::Color backgroundColor() { return gfx::Color::rgb255(240, 240, 240); }
gfx::Color tableViewCellHighlightedColor() { return gfx::Color::rgb255(219, 219, 219); }
gfx::Color borderColor() { return gfx::Color::rgb255(221, 221, 221); }
// White 0.2 is the grey of hex 33 in every channel (0x33 / 0xFF = 51 / 255 = 0.2), and likewise
// 0x66 gives 0.4 and 0x99 gives 0.6.
gfx::Color color333() { return gfx::Color::white(0.2, 1); }
gfx::Color color666() { return gfx::Color::white(0.4, 1); }
gfx::Color color999() { return gfx::Color::white(0.6, 1); }
gfx::Color nameColor() { return gfx::Color::rgb255(43, 136, 231); }
gfx::Color buttonHighLightColor() { return gfx::Color::rgb255(214, 21, 21); }

gfx::Color randomColor() {
  // uniform(1000) gives 0 to 999, so a channel tops out at 0.999 and never reaches 1.0.
  auto channel = [] { return base::Random::shared().uniform(1000) / 1000.0; };
  double red = channel();
  double green = channel();
  double blue = channel();
  return gfx::Color::rgba(red, green, blue, 1);
}

namespace {

int hexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  // -1 marks a character that is not a hexadecimal digit, and readGroup stops there.
  return -1;
}

// A two-character group read as a hexadecimal number from its start, stopping at the first
// character that is not a hexadecimal digit.
int readGroup(std::u16string_view group) {
  int value = 0;
  for (char16_t c : group) {
    int digit = hexValue(c);
    if (digit < 0) break;
    // Two digits give at most 0xFF = 255, within the 0–255 range rgb255 takes.
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace

gfx::Color getColor(std::string_view text, double alpha) {
  std::u16string units = base::toUtf16(text);
  if (units.size() != 6) return gfx::Color::rgba(1, 1, 1, alpha);
  std::u16string_view view(units);
  return gfx::Color::rgb255(readGroup(view.substr(0, 2)), readGroup(view.substr(2, 2)), readGroup(view.substr(4, 2)),
                            alpha);
}

gfx::Color colorByDarkeningColorWithValue(const gfx::Color& color, double amount) {
  // Only the lower end is clamped: 0.1 darkened by 0.3 gives 0.
  auto darken = [amount](double v) { return std::max(v - amount, 0.0); };
  // A grey colour carries only a white value, so that value is darkened once and copied into all
  // three channels; e.g. white 0.5 darkened by 0.2 gives 0.3, 0.3, 0.3.
  if (color.isGrey()) {
    double white = darken(color.whiteValue());
    return gfx::Color::rgba(white, white, white, color.alpha());
  }
  return gfx::Color::rgba(darken(color.red()), darken(color.green()), darken(color.blue()), color.alpha());
}

}  // namespace VQColor
