#pragma once
// Base64 of the standard alphabet (RFC 4648, "=" padding on output). Decoding is lenient the way the
// server's texts need it: white space and "=" are skipped wherever they stand, the padding may be
// missing; anything else outside the alphabet makes the whole text invalid.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class VQBase64 {
 public:
  // The decoded bytes (empty for the empty text), or none when the text is not Base64: a byte
  // outside the alphabet, or a text that ends one character into a group of four.
  static std::optional<std::vector<uint8_t>> dataWithBase64EncodedString(std::string_view text);
  // The Base64 text of the bytes (despite its name, this one encodes).
  static std::string decodedStringWithBase64Data(std::span<const uint8_t> bytes);
  static std::string decodedStringWithBase64Data(std::string_view bytes);
};
