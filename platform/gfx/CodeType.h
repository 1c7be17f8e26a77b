#pragma once

namespace gfx {

// The kinds of code a reader can tell apart.
enum class CodeType {
  QR,
  EAN13,
  EAN8,
  UPCA,
  UPCE,
  ISBN10,
  ISBN13,
  Code39,
  Code93,
  Code128,
  Interleaved2of5,
  Codabar,
  DataBar,
  PDF417,
  Aztec,
  Other,
};

}  // namespace gfx
