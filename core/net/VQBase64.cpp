/*
 * Encodes bytes as standard Base64 text and decodes such text back, both through the same
 * alphabet. The decoder looks each character up in a 256-entry table built from that alphabet at
 * compile time, where 127 marks characters outside it. Decoding gathers four 6-bit values into
 * three bytes and then handles a short last group. Encoding packs three bytes into 24 bits and
 * adds "=" for a short tail.
 */
#include "core/net/VQBase64.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kNotInAlphabet = 127;

// Built at compile time, so the first decode on two threads at once is as safe as any other.
constexpr std::array<uint8_t, 256> makeDecodingTable() {
  std::array<uint8_t, 256> table{};
  for (auto& entry : table) entry = kNotInAlphabet;
  for (uint8_t i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = i;
  return table;
}
constexpr std::array<uint8_t, 256> kDecodingTable = makeDecodingTable();

// White space as the C library's isspace() sees it in the "C" locale.
constexpr bool isSkippedSpace(uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::optional<std::vector<uint8_t>> VQBase64::dataWithBase64EncodedString(std::string_view text) {
  std::vector<uint8_t> out;
  // An upper bound, since every four characters give at most three bytes.
  out.reserve((text.size() + 3) / 4 * 3);
  uint8_t group[4];
  int filled = 0;
  for (const char ch : text) {
    const auto c = static_cast<uint8_t>(ch);
    // Padding is skipped wherever it stands, so "TW=E" decodes like "TWE".
    if (isSkippedSpace(c) || c == '=') continue;
    if (c > 127 || kDecodingTable[c] == kNotInAlphabet) return std::nullopt;
    group[filled++] = kDecodingTable[c];
    if (filled == 4) {
      out.push_back(static_cast<uint8_t>(group[0] << 2 | group[1] >> 4));
      out.push_back(static_cast<uint8_t>(group[1] << 4 | group[2] >> 2));
      out.push_back(static_cast<uint8_t>(group[2] << 6 | group[3]));
      filled = 0;
    }
  }
  switch (filled) {
    case 1:
      return std::nullopt;  // six bits cannot make a byte
    // Two values hold 12 bits, enough for one byte: "TQ" gives "M".
    case 2:
      out.push_back(static_cast<uint8_t>(group[0] << 2 | group[1] >> 4));
      break;
    // Three values hold 18 bits, enough for two bytes: "TWE" gives "Ma".
    case 3:
      out.push_back(static_cast<uint8_t>(group[0] << 2 | group[1] >> 4));
      out.push_back(static_cast<uint8_t>(group[1] << 4 | group[2] >> 2));
      break;
    default:
      break;
  }
  return out;
}

std::string VQBase64::decodedStringWithBase64Data(std::span<const uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t n = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
    out += kAlphabet[n >> 18 & 63];
    out += kAlphabet[n >> 12 & 63];
    out += kAlphabet[n >> 6 & 63];
    out += kAlphabet[n & 63];
  }
  const size_t rest = bytes.size() - i;
  // One leftover byte gives two characters and "==": "M" becomes "TQ==".
  if (rest == 1) {
    const uint32_t n = uint32_t(bytes[i]) << 16;
    out += kAlphabet[n >> 18 & 63];
    out += kAlphabet[n >> 12 & 63];
    out += "==";
  } else if (rest == 2) {
    const uint32_t n = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8;
    out += kAlphabet[n >> 18 & 63];
    out += kAlphabet[n >> 12 & 63];
    out += kAlphabet[n >> 6 & 63];
    out += '=';
  }
  return out;
}

std::string VQBase64::decodedStringWithBase64Data(std::string_view bytes) {
  return decodedStringWithBase64Data(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}
