/*
 * Every factory funnels through rgba, so each stored component ends up clamped into 0…1, and the
 * 8-bit accessors and hex strings are always derived by rounding those stored values back onto
 * 0…255. Greys keep a flag saying they came from one white value, and a pattern colour keeps its
 * picture while its components stay opaque black.
 */
#include "platform/gfx/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gfx {
namespace {

// NaN is turned into 0 explicitly, because std::clamp would hand NaN back unchanged.
double clamp01(double v) { return std::isnan(v) ? 0 : std::clamp(v, 0.0, 1.0); }
// For example, 0.5 × 255 = 127.5, which std::lround rounds away from zero to 128.
uint8_t to8(double v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255)); }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Color Color::rgba(double red, double green, double blue, double alpha) {
  Color c;
  c.red_ = clamp01(red), c.green_ = clamp01(green), c.blue_ = clamp01(blue), c.alpha_ = clamp01(alpha);
  return c;
}

Color Color::rgb255(double red, double green, double blue, double alpha) {
  return rgba(red / 255.0, green / 255.0, blue / 255.0, alpha);
}

Color Color::white(double white, double alpha) {
  Color c = rgba(white, white, white, alpha);
  c.grey_ = true;
  return c;
}

// For example, 0x336699 splits into rgb255(0x33, 0x66, 0x99), that is 51, 102 and 153.
Color Color::hex(uint32_t rrggbb, double alpha) {
  return rgb255((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF, alpha);
}

std::optional<Color> Color::parseHex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  // The '#' has already been removed, so only six or eight digits remain and the count is always
  // even; text[i + 1] therefore stays in range.
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha defaults to 255, so six digits give an opaque colour.
  int bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < text.size(); i += 2) {
    int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i / 2] = hi * 16 + lo;
  }
  return rgb255(bytes[0], bytes[1], bytes[2], bytes[3] / 255.0);
}

Color Color::withAlpha(double alpha) const {
  Color c = *this;
  c.alpha_ = clamp01(alpha);
  return c;
}

uint8_t Color::red8() const { return to8(red_); }
uint8_t Color::green8() const { return to8(green_); }
uint8_t Color::blue8() const { return to8(blue_); }
uint8_t Color::alpha8() const { return to8(alpha_); }

std::string Color::hexString() const {
  char buffer[16];
  if (alpha8() == 255) {
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", red8(), green8(), blue8());
  } else {
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", red8(), green8(), blue8(), alpha8());
  }
  return buffer;
}

Color Color::pattern(std::shared_ptr<const Image> image) {
  // A null picture yields clear rather than a pattern colour whose pattern_ is null.
  if (!image) return clearColor();
  Color c;
  c.pattern_ = std::move(image);
  return c;
}

bool operator==(const Color& a, const Color& b) {
  auto near = [](double x, double y) { return std::fabs(x - y) < 1e-6; };
  return a.pattern_ == b.pattern_ && near(a.red_, b.red_) && near(a.green_, b.green_) && near(a.blue_, b.blue_) && near(a.alpha_, b.alpha_);
}

}  // namespace gfx
