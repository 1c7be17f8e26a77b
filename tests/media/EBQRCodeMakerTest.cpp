/*
 * Checks EBQRCodeMaker by reading its images back with gfx::QRCode. A string comes back unchanged
 * in a 500 × 500 image when no size is given. An object dictionary comes back as text that parses
 * to an equal value, at the size asked for. Input that cannot become text gives no image at all.
 */
#include <gtest/gtest.h>

#include "media/EBQRCodeMaker.h"
#include "platform/gfx/QRCode.h"

namespace {

// Returns the text of the one code found. A missing image, or a count other than one, becomes a
// marker string, so a failed decode shows in the assertion message instead of ending the test.
std::string readBack(const gfx::ImagePtr& image) {
  if (!image) return "<no image>";
  const auto codes = gfx::QRCode::decode(*image);
  return codes.size() == 1 ? codes[0].text : "<" + std::to_string(codes.size()) + " codes>";
}

}  // namespace

TEST(EBQRCodeMaker, TextsAndDictionariesBecomeReadableImagesOfTheAskedSize) {
  EBQRCodeMaker maker;
  const gfx::ImagePtr image = maker.encodeWithString("http://127.0.0.1:8931/v3_1/Branch/Qrcode?code=B1001");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->size(), (gfx::Size{500, 500}));
  EXPECT_EQ(readBack(image), "http://127.0.0.1:8931/v3_1/Branch/Qrcode?code=B1001");

  base::Value branch = base::Value::object();
  branch["branch_id"] = 42;
  branch["name"] = "第一支部";
  const gfx::ImagePtr dictionaryImage = maker.encodeWithDictionary(branch, {300, 300});
  ASSERT_TRUE(dictionaryImage);
  EXPECT_EQ(dictionaryImage->size(), (gfx::Size{300, 300}));
  EXPECT_EQ(base::Value::parse(readBack(dictionaryImage)), branch);
}

TEST(EBQRCodeMaker, WhatCannotBeSerialisedGivesNoImage) {
  EBQRCodeMaker maker;
  base::Value broken = base::Value::object();
  // These bytes are not valid UTF-8, so the dictionary cannot be serialised.
  broken["name"] = std::string("\xff\xfe not UTF-8");
  EXPECT_FALSE(maker.encodeWithDictionary(broken));
  // A bare text value is not an object, so it gives no image either.
  EXPECT_FALSE(maker.encodeWithDictionary(base::Value("a bare text")));
  EXPECT_FALSE(maker.encodeWithString(""));
}
