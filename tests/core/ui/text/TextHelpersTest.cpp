/*
 * Table tests for three text helpers: trimming and blank detection in NSStringCategories, Chinese
 * numerals across the whole int64_t range from VQTranslationArabicNumHelper, and
 * VQCommonFuntions::getAttributedString turning emoticon codes into bundle pictures. A text counts
 * as blank exactly when its trimmed form is empty, so both trimming functions are checked against
 * one column.
 */
#include <gtest/gtest.h>

#include "core/ui/text/NSStringCategories.h"
#include "core/ui/text/VQCommonFuntions.h"
#include "core/ui/text/VQTranslationArabicNumHelper.h"

TEST(NSStringCategories, TrimsUnicodeSpaceAndLineBreaksAndTellsBlankTexts) {
  struct Case {
    const char* text;
    const char* trimmed;
  };
  const Case cases[] = {
      {"  评论 内容\n", "评论 内容"}, {"\u3000\u3000你好\u3000", "你好"}, {"\r\n\t", ""},
      {"\u00a0a\u2029", "a"},        {"", ""},                               {"x", "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Besides ASCII blanks, U+3000, U+00A0 and U+2029 are trimmed, while the space inside 评论 内容
    // stays.
    EXPECT_EQ(NSStringCategories::stringByTrimingWhitespace(c.text), c.trimmed);
    EXPECT_EQ(NSStringCategories::isStringWithWhitespaceAndNewlineCharacter(c.text),
              std::string(c.trimmed).empty());
  }
}

TEST(VQTranslationArabicNumHelper, ChineseNumerals) {
  struct Case {
    int64_t number;
    const char* text;
  };
  const Case cases[] = {
      {0, ""},
      {5, "五"},
      {10, "十"},
      {12, "十二"},
      {19, "十九"},
      {20, "二十"},
      {101, "一百零一"},
      {110, "一百一十"},
      {1001, "一千零一"},
      {1010, "一千零一十"},
      {10000, "一万"},
      {10001, "一万零一"},
      {100000, "一十万"},
      {1002003, "一百万二千零三"},  // the 零 before the 万 group gives way to 万
      {100010000, "一亿零一万"},
      {100000000, "一亿"},            // a group of zeros is not named (not 一亿万)
      {100000001, "一亿零一"},
      {1234567890123, "一兆二千三百四十五亿六千七百八十九万零一百二十三"},  // 13 digits
      // Beyond 13 digits the units go on in the same scheme instead of running out.
      {10000000000000, "一十兆"},
      {INT64_MAX, "九百二十二京三千三百七十二兆零三百六十八亿五千四百七十七万五千八百零七"},
      // Negative numbers.
      {-1, "负一"},
      {-12, "负十二"},
      {INT64_MIN, "负九百二十二京三千三百七十二兆零三百六十八亿五千四百七十七万五千八百零八"},
  };
  // 0 gives an empty string rather than 零. A run of zeros inside a number shows as a single 零
  // before the next nonzero digit. A leading 十 takes 一 only below a larger unit: 10 is 十, but
  // 100000 is 一十万. INT64_MIN ends in 八, one more than INT64_MAX.
  for (const auto& c : cases) {
    EXPECT_EQ(VQTranslationArabicNumHelper::translationArabicNum(c.number), c.text) << c.number;
  }
}

TEST(VQCommonFuntions, KnownEmoticonTextsBecomeTheBundlesPictures) {
  struct Case {
    const char* text;
    const char* plain;  // attachments show as U+FFFC
    std::vector<std::string> pictures;
  };
  const Case cases[] = {
      {"[哈哈]好[abc]", "\uFFFC好[abc]", {"Expression.bundle/emo_001.png"}},
      {"[不高兴][生病]", "\uFFFC\uFFFC", {"Expression.bundle/emo_029.png", "Expression.bundle/emo_032.png"}},
      {"[哈哈", "[哈哈", {}},
      {"[[微笑]]!", "[\uFFFC]!", {"Expression.bundle/emo_003.png"}},
      {"", "", {}},
  };
  // Unlike the NSString_VQEmoji decoding, these names carry the .png extension, and each
  // attachment must have its image loaded; an unclosed [哈哈 stays as text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto result = VQCommonFuntions::getAttributedString(c.text);
    EXPECT_EQ(result.string(), c.plain);
    std::vector<std::string> pictures;
    // One name is collected per run, not per character; no case here puts the same picture twice
    // in a row.
    for (const auto& run : result.runs()) {
      if (!run.attributes.attachment) continue;
      pictures.push_back(run.attributes.attachment->imageName);
      EXPECT_TRUE(run.attributes.attachment->image) << "the picture is in the bundle";
    }
    EXPECT_EQ(pictures, c.pictures);
  }
}
