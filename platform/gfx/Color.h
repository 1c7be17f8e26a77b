#pragma once
// A colour in the device RGB space: red, green, blue and alpha from 0 to 1, not premultiplied.
// Greys made from a white value remember it (isGrey), since some rules treat a two-component grey
// differently from the same colour given as red, green and blue. A pattern colour paints with a
// picture instead, repeated across what it fills.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gfx {

class Image;

class Color {
 public:
  // Opaque black.
  constexpr Color() = default;
  // Components are clamped into 0...1.
  static Color rgba(double red, double green, double blue, double alpha = 1);
  // Components on the 0 to 255 scale (divided by 255), alpha on 0...1.
  static Color rgb255(double red, double green, double blue, double alpha = 1);
  // A grey: white 0 is black, 1 is white.
  static Color white(double white, double alpha);
  // 0xRRGGBB.
  static Color hex(uint32_t rrggbb, double alpha = 1);
  // "RRGGBB", "#RRGGBB", "RRGGBBAA" or "#RRGGBBAA" (either case); nothing for anything else.
  static std::optional<Color> parseHex(std::string_view text);

  // The platform's named colours.
  static Color clearColor() { return white(0, 0); }
  static Color blackColor() { return white(0, 1); }
  static Color whiteColor() { return white(1, 1); }
  static Color grayColor() { return white(0.5, 1); }
  static Color lightGrayColor() { return white(2.0 / 3.0, 1); }
  static Color darkGrayColor() { return white(1.0 / 3.0, 1); }
  static Color redColor() { return rgba(1, 0, 0); }
  static Color greenColor() { return rgba(0, 1, 0); }
  static Color blueColor() { return rgba(0, 0, 1); }
  // The picture repeated side by side and row under row, at its size in points, from the origin of
  // the coordinates it is filled in (a view's bounds); its alpha (1) fades the picture. Its
  // components read as black; nothing (no picture) gives clear.
  static Color pattern(std::shared_ptr<const Image> image);

  double red() const { return red_; }
  double green() const { return green_; }
  double blue() const { return blue_; }
  double alpha() const { return alpha_; }
  bool isGrey() const { return grey_; }
  // The picture of a pattern colour, else null.
  const std::shared_ptr<const Image>& patternImage() const { return pattern_; }
  // For a grey: its white value; for others the mean of red, green and blue.
  double whiteValue() const { return grey_ ? red_ : (red_ + green_ + blue_) / 3; }

  Color withAlpha(double alpha) const;
  // Components on the 0 to 255 scale, rounded to the nearest whole number.
  uint8_t red8() const;
  uint8_t green8() const;
  uint8_t blue8() const;
  uint8_t alpha8() const;
  // "#RRGGBB" or, when not opaque, "#RRGGBBAA" (upper case), for logs and the console.
  std::string hexString() const;

  // Same components within 1e-6 (a grey equals the same colour given as red, green and blue); pattern
  // colours are equal when they show the same picture object.
  friend bool operator==(const Color& a, const Color& b);

 private:
  double red_ = 0, green_ = 0, blue_ = 0, alpha_ = 1;
  bool grey_ = false;
  std::shared_ptr<const Image> pattern_;
};

}  // namespace gfx
