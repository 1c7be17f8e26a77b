#pragma once
// The seam between QRCode and the shared module that holds all code touching the ZXing library
// (liblumora_qr.so). Programs link none of it: QRCode loads the module the first time a code is made
// or read. Everything here is standard types and raw bytes, so the module depends on none of our
// libraries and holds no second copy of their state. The module and the programs come out of the
// same build; kInterfaceVersion guards against a module left over from another one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/CodeType.h"

namespace gfx::qr {

inline constexpr int kInterfaceVersion = 1;

// A QR symbol without its quiet zone: side × side modules, row by row, true for a dark module.
struct Symbol {
  int side = 0;
  std::vector<bool> dark;
};

// One code found in a picture: its kind, its bytes as read and the box around its corners.
struct Found {
  CodeType type = CodeType::Other;
  std::string bytes;
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
};

class Library {
 public:
  virtual ~Library() = default;
  // The symbol holding the bytes exactly as given (each the ISO 8859-1 character of its value, the
  // symbol's default byte encoding, so no charset marker is written), error correction level M;
  // false when they do not fit in the largest symbol.
  virtual bool encode(const uint8_t* data, size_t size, Symbol& symbol) = 0;
  // Every code found in a grey picture (one byte a pixel, rows without padding), in reading order.
  virtual std::vector<Found> read(const uint8_t* grey, int width, int height) = 0;
};

}  // namespace gfx::qr

// The module's one exported symbol: its library, or null when `version` is not its own.
#define LUMORA_QR_ENTRY "lumora_qr_library"
extern "C" gfx::qr::Library* lumora_qr_library(int version);
