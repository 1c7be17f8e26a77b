#include <gtest/gtest.h>

#include "platform/gfx/AttributedString.h"

using gfx::AttributedString;
using gfx::TextAttributes;

TEST(AttributedStringTest, RunsFollowEditsInUtf16Units) {
  TextAttributes red, link;
  red.foregroundColor = gfx::Color::redColor();
  link.link = "https://example.org/a";
  AttributedString text("😀ab", red);
  EXPECT_EQ(text.length(), 4u);  // the emoji is two UTF-16 units
  text.append("中", link);
  EXPECT_EQ(text.string(), "😀ab中");
  gfx::TextRange run;
  EXPECT_EQ(text.attributesAt(4, &run).link, link.link);
  EXPECT_EQ(run, (gfx::TextRange{4, 1}));
  EXPECT_EQ(text.attributesAt(1, &run).foregroundColor, red.foregroundColor);
  EXPECT_EQ(run, (gfx::TextRange{0, 4}));
  EXPECT_FALSE(text.attributesAt(99).foregroundColor.has_value());

  // Adding attributes over part of a run splits it and keeps the other attributes.
  TextAttributes bold;
  bold.font = gfx::Font::boldSystemFont(15);
  text.addAttributes({2, 3}, bold);
  ASSERT_EQ(text.runs().size(), 3u);
  TextAttributes at3 = text.attributesAt(3);
  EXPECT_EQ(at3.font, bold.font);
  EXPECT_EQ(at3.foregroundColor, red.foregroundColor);
  TextAttributes at4 = text.attributesAt(4);
  EXPECT_EQ(at4.font, bold.font);
  EXPECT_EQ(at4.link, link.link);
  EXPECT_FALSE(text.attributesAt(0).font.has_value());
}

TEST(AttributedStringTest, ReplacingWithAnAttachment) {
  AttributedString text("你好[哈哈]!");
  auto attachment = std::make_shared<gfx::TextAttachment>();
  attachment->imageName = "Expression.bundle/emo_001";
  text.replace({2, 4}, AttributedString::attachment(attachment));
  EXPECT_EQ(text.utf16(), u"你好\uFFFC!");
  EXPECT_EQ(text.attributesAt(2).attachment, attachment);
  EXPECT_EQ(text.attributesAt(3).attachment, nullptr);
  // Ranges past the end are clamped rather than trusted.
  text.replace({3, 100}, AttributedString("?"));
  EXPECT_EQ(text.string(), "你好\uFFFC?");
  EXPECT_EQ(text.substring({1, 50}).string(), "好\uFFFC?");
  text.setAttributes({0, 99}, {});
  EXPECT_EQ(text.runs().size(), 1u);
}
