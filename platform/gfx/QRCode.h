#pragma once
// QR codes both ways: making the bitmap of a QR symbol (black modules on white, with a quiet zone of
// one module, error correction level M, as the platform's generator makes it by default) and reading
// QR and bar codes out of a picture.
// The code that calls the ZXing library is a module of its own (qr/QRModule.h), loaded the first time
// a code is made or read: the file the environment variable LUMORA_QR_MODULE names, else the one the
// build put beside its programs. When it cannot be used, nothing is made or found and
// unavailableReason() says why.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/CodeType.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"

namespace gfx {

std::string_view codeTypeName(CodeType type);

// One code found in a picture: its kind, its content (bytes as read, normally UTF-8 text) and the
// box around it in the picture's pixels.
struct DecodedCode {
  CodeType type = CodeType::Other;
  std::string text;
  Rect bounds;
};

namespace QRCode {

inline constexpr const char* kModuleVariable = "LUMORA_QR_MODULE";

// The module file that would be loaded now.
std::string moduleFile();
// Why codes can be neither made nor read (the module is missing, not a library, or from another
// build); empty when they can. Loads the module.
std::string unavailableReason();

// The symbol's modules, one pixel each, quiet zone included; none when the data is empty or does not
// fit in a QR symbol.
ImagePtr moduleImage(std::span<const uint8_t> data);
// The symbol scaled without interpolation to fill the size (in pixels, scale 1): each pixel takes the
// colour of the module under it, so every pixel is pure black or pure white. None for an empty size,
// empty data or data that does not fit.
ImagePtr encode(std::span<const uint8_t> data, Size size);
ImagePtr encode(std::string_view text, Size size);

// Every code found in the picture, in the reader's order (transparent parts read as white).
std::vector<DecodedCode> decode(const Image& image);

}  // namespace QRCode
}  // namespace gfx
