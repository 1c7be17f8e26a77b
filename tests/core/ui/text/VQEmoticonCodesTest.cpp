/*
 * Cross-checks VQEmoticonCodes against the main bundle's QNV_Expression table. The table must be
 * an object with one entry per code, the codes must be distinct and 32 in all, and each code's
 * entry, prefixed with the bundle folder, must equal imageName(i) plus .png. The last two checks
 * pin the numbering: index 0 is emo_001 and index 31 is emo_032.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/ui/text/VQEmoticonCodes.h"
#include "platform/base/Bundle.h"

// The keyboard's codes, the decoding's pictures and the bundle's table must name the same 32.
TEST(VQEmoticonCodesTest, TheBundlesTableMapsEveryCodeToItsPicture) {
  const base::Value table = base::Bundle::main().listNamed("QNV_Expression");
  ASSERT_TRUE(table.is_object());
  ASSERT_EQ(table.size(), VQEmoticonCodes::kCodes.size());
  std::set<std::string_view> distinct(VQEmoticonCodes::kCodes.begin(), VQEmoticonCodes::kCodes.end());
  EXPECT_EQ(distinct.size(), 32u);
  for (size_t i = 0; i < VQEmoticonCodes::kCodes.size(); ++i) {
    const std::string code(VQEmoticonCodes::kCodes[i]);
    ASSERT_TRUE(table.contains(code)) << code;
    EXPECT_EQ("Expression.bundle/" + table[code].get<std::string>(), VQEmoticonCodes::imageName(i) + ".png");
  }
  EXPECT_EQ(VQEmoticonCodes::imageName(0), "Expression.bundle/emo_001");
  EXPECT_EQ(VQEmoticonCodes::imageName(31), "Expression.bundle/emo_032");
}
