#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/net/VQBase64.h"

namespace {

std::optional<std::string> decodeText(const std::string& text) {
  auto bytes = VQBase64::dataWithBase64EncodedString(text);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace

TEST(VQBase64, EncodesAsRfc4648) {
  // The test vectors of RFC 4648, section 10.
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(VQBase64::decodedStringWithBase64Data(plain), encoded);
    EXPECT_EQ(decodeText(encoded), plain);
  }
  // Every byte value, and the two characters that differ between the standard and URL alphabets.
  std::vector<uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
  EXPECT_EQ(VQBase64::dataWithBase64EncodedString(VQBase64::decodedStringWithBase64Data(all)), all);
  EXPECT_EQ(VQBase64::decodedStringWithBase64Data(std::string("\xfb\xff")), "+/8=");
}

TEST(VQBase64, DecodingIsLenientAboutPaddingAndSpaceButNothingElse) {
  struct Case {
    std::string text;
    std::optional<std::string> decoded;
  };
  const Case cases[] = {
      {"Zm9vYg==", "foob"},
      {"Zm9vYg", "foob"},           // padding left off
      {"Zm 9v\nYg\t==", "foob"},    // white space anywhere
      {"Z=m9=vYg", "foob"},         // "=" anywhere
      {" \r\n\v\f", ""},            // nothing but white space
      {"", ""},
      {"Zm9vY", std::nullopt},      // one character over after a full group
      {"Z", std::nullopt},
      {"Zm9-", std::nullopt},       // URL-safe alphabet is not accepted
      {"Zm9_", std::nullopt},
      {"Zm9v\x80", std::nullopt},   // not 7-bit
      {"Zm9v中", std::nullopt},
      {"Zm9v.", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeText(c.text), c.decoded) << '"' << c.text << '"';
}
