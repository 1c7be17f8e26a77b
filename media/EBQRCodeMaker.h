#pragma once
// Crisp QR-code images of a text or a dictionary, drawn without interpolation so that the modules
// keep hard edges at any size (the branch QR-code page asks for 500 × 500).
#include <cstdint>
#include <span>
#include <string>

#include "platform/base/Value.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"

class EBQRCodeMaker {
 public:
  static constexpr gfx::Size kDefaultImageSize{500, 500};

  // The text's UTF-8 bytes as a QR image of the size; none for the empty text or one too long.
  gfx::ImagePtr encodeWithString(const std::string& text, gfx::Size imageSize = kDefaultImageSize) const;
  // The dictionary (or array) as pretty-printed JSON; none when it cannot be serialised (a text that
  // is not UTF-8, a value that is neither dictionary nor array), rather than a blank image.
  gfx::ImagePtr encodeWithDictionary(const base::Value& dictionary, gfx::Size imageSize = kDefaultImageSize) const;
  gfx::ImagePtr createQRFromData(std::span<const uint8_t> data, gfx::Size size) const;
};
