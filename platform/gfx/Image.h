#pragma once
// A bitmap image as the platform keeps one: pixels, a scale (pixels per point) and an orientation that
// says how the stored bitmap is to be turned when shown. Images are immutable and shared.
//
// Pixels are stored row by row from the top left, 4 bytes each in the order red, green, blue, alpha,
// NOT premultiplied by alpha (a transparent pixel may keep its colour). The stored bitmap is the one
// decoded; the orientation is applied only when the image is drawn (DrawingContext::drawImage) or
// when a caller makes an upright copy.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"

namespace gfx {

class Image;
using ImagePtr = std::shared_ptr<const Image>;

// The platform's eight orientations (the values of its enumeration, 0 to 7): how the stored bitmap is
// turned to show it upright. Left is a quarter turn counter-clockwise, right a quarter turn clockwise.
enum class ImageOrientation {
  Up = 0,
  Down = 1,
  Left = 2,
  Right = 3,
  UpMirrored = 4,
  DownMirrored = 5,
  LeftMirrored = 6,
  RightMirrored = 7,
};

struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Pixel&, const Pixel&) = default;
};

enum class ImageFormat { Png, Jpeg, WebP, Unknown };

class Image {
 public:
  // `rgba` must hold pixelWidth × pixelHeight × 4 bytes (else it is cut or padded with transparent).
  Image(int pixelWidth, int pixelHeight, std::vector<uint8_t> rgba, double scale = 1,
        ImageOrientation orientation = ImageOrientation::Up);
  // A bitmap whose every byte its maker has written: `written` holds pixelWidth × pixelHeight × 4
  // bytes (a decoder's buffer, left unfilled until the decoder writes all of it).
  Image(int pixelWidth, int pixelHeight, std::unique_ptr<uint8_t[]> written, double scale,
        ImageOrientation orientation);
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  static ImagePtr make(int pixelWidth, int pixelHeight, std::vector<uint8_t> rgba, double scale = 1,
                       ImageOrientation orientation = ImageOrientation::Up);
  // A bitmap of one colour.
  static ImagePtr filled(int pixelWidth, int pixelHeight, const Color& color, double scale = 1);
  // The same bitmap with another scale or orientation.
  ImagePtr withScale(double scale, ImageOrientation orientation) const;

  // The image of the bundle's resources named so: images/<name>@2x.png, @3x.png, .png, .jpg, in this
  // order (@3x first when the screen's scale is 3; a name with an extension is looked up as given,
  // its @2x/@3x forms first), then the same under the resources folder itself; the scale comes from
  // the suffix. Nothing for the empty name, a name with no file or one that leaves the resources
  // folder. Images are cached by name.
  static ImagePtr named(std::string_view name);

  // Decoding PNG, JPEG or WebP (told apart by their signatures). Nothing for anything else, including
  // truncated or corrupt data. A JPEG's EXIF orientation becomes the image's orientation.
  static ImagePtr decode(std::span<const uint8_t> bytes, double scale = 1);
  static ImagePtr fromFile(const std::filesystem::path& path, double scale = 1);
  static ImageFormat sniffFormat(std::span<const uint8_t> bytes);

  // Encodings of the stored bitmap (the orientation is not applied, as the platform's PNG
  // representation does not). JPEG quality 0...1 (clamped); JPEG drops alpha over black.
  std::vector<uint8_t> pngData() const;
  std::vector<uint8_t> jpegData(double quality) const;

  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  double scale() const { return scale_; }
  ImageOrientation orientation() const { return orientation_; }
  // The size in points as shown: pixel size / scale, width and height swapped for the four left and
  // right orientations.
  Size size() const;
  bool isTransposed() const;

  Pixel pixelAt(int x, int y) const;  // in the stored bitmap; transparent outside it
  // The stored bitmap, pixelWidth × pixelHeight × 4 bytes; valid as long as the image lives.
  std::span<const uint8_t> rgba() const { return pixels_; }
  // True when every pixel is fully opaque.
  bool isOpaque() const;

 private:
  int width_ = 0, height_ = 0;
  double scale_ = 1;
  ImageOrientation orientation_ = ImageOrientation::Up;
  // The bitmap is owned by one of the two: a vector handed in, or a decoder's buffer.
  std::vector<uint8_t> handed_;
  std::unique_ptr<uint8_t[]> written_;
  std::span<const uint8_t> pixels_;
};

}  // namespace gfx
