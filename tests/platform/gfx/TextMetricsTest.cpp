#include <gtest/gtest.h>

#include "platform/gfx/TextMetrics.h"

using gfx::Font;
using gfx::Size;
using gfx::TextLayoutOptions;
using gfx::TextMetrics;

namespace {

// At 16 points a sixteenth of the size is one point, so the table's numbers read directly.
const Font kFont = Font::systemFont(16);

std::vector<std::string> lineTexts(const std::string& text, const gfx::TextLayout& layout) {
  gfx::AttributedString attributed(text);
  std::vector<std::string> lines;
  for (const gfx::TextLine& line : layout.lines) lines.push_back(attributed.substring(line.range).string());
  return lines;
}

}  // namespace

TEST(TextMetricsTest, WidthsFollowTheModel) {
  struct Case {
    const char* text;
    Font font;
    double width;
  } cases[] = {
      {"Hello", kFont, 12 + 9 + 4 + 4 + 9},
      {"Hello", Font::boldSystemFont(16), 12 + 9 + 4 + 4 + 9 + 5},  // bold adds 1/16 per ASCII letter
      {"a b", kFont, 9 + 4 + 9},
      {"中文", kFont, 32},
      {"中文", Font::boldSystemFont(16), 32},
      {"，。“好”", kFont, 16 * 5},        // CJK punctuation and curly quotes are full width
      {"iPhone手机", kFont, 4 + 10 + 9 + 9 + 9 + 9 + 32},
      {"😀", kFont, 16},                  // one code point, two UTF-16 units
      {"e\u0301", kFont, 9},              // combining accent adds nothing
      {"é", kFont, 9},                    // other letters are 9/16
      {"ab   ", kFont, 30},               // spaces at the end of the text count
      {"", kFont, 0},
      {"01234", Font::systemFont(15), 15 * 45 / 16.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(TextMetrics::width(c.text, c.font), c.width) << c.text;
}

TEST(TextMetricsTest, BreaksLines) {
  struct Case {
    const char* text;
    double maxWidth;
    std::vector<std::string> lines;
    Size size;
  } cases[] = {
      {"aaa bbb", 60, {"aaa bbb"}, {58, 20}},
      {"aaa bbb", 50, {"aaa ", "bbb"}, {27, 40}},               // break after the space, which hangs
      {"中文中文中", 40, {"中文", "中文", "中"}, {32, 60}},      // CJK breaks anywhere
      {"abcdefghij", 40, {"abcd", "efghij"}, {40, 40}},          // a word too long breaks by character
      {"ab中文", 30, {"ab", "中", "文"}, {18, 60}},              // before a wide character
      {"a\nb", 0, {"a\n", "b"}, {9, 40}},
      {"a\n", 0, {"a\n"}, {9, 20}},                              // a final break opens no line
      {"a\n\nb", 0, {"a\n", "\n", "b"}, {9, 60}},                // but an empty line inside counts
      {"a\r\nb", 0, {"a\r\n", "b"}, {9, 40}},
      {"m", 5, {"m"}, {14, 20}},                                 // a line holds at least one character
      {"", 100, {}, {0, 0}},
  };
  for (const Case& c : cases) {
    TextLayoutOptions options;
    options.maxWidth = c.maxWidth;
    gfx::TextLayout layout = TextMetrics::layout(c.text, kFont, options);
    EXPECT_EQ(lineTexts(c.text, layout), c.lines) << c.text;
    EXPECT_EQ(layout.size, c.size) << c.text;
  }
}

TEST(TextMetricsTest, NoLineStartsWithAClosingMarkNorEndsWithAnOpeningOne) {
  // Three ideographs a line: a mark that would open or close a line takes the character before or
  // after it along.
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"我们好，大家", {"我们", "好，大", "家"}},
      {"好的。好的。", {"好的。", "好的。"}},           // a closing mark that fits stays
      {"他说“你好”", {"他说", "“你", "好”"}},
      {"书名《红岩》很好", {"书名", "《红", "岩》很", "好"}},
      {"中文中)", {"中文", "中)"}},                       // ASCII closing marks too
      {"中文（字", {"中文", "（字"}},
      {"中文(中", {"中文", "(中"}},
      {"你好——呀", {"你好", "——呀"}},                  // the two halves of a dash stay together
      {"，，，，", {"，，，", "，"}},                       // nowhere else to break: by character
  };
  TextLayoutOptions options;
  options.maxWidth = 48;
  for (const Case& c : cases) {
    EXPECT_EQ(lineTexts(c.text, TextMetrics::layout(c.text, kFont, options)), c.lines) << c.text;
  }
}

TEST(TextMetricsTest, LineHeightsSpacingAndLimits) {
  EXPECT_EQ(kFont.lineHeight(), 20);
  EXPECT_EQ(Font::systemFont(15).lineHeight(), 18.75);
  TextLayoutOptions options;
  options.maxWidth = 16;
  options.paragraph.lineSpacing = 1;
  // Spacing follows every line, the last included.
  EXPECT_EQ(TextMetrics::boundingSize("中文中", kFont, options), (Size{16, 63}));
  options.paragraph.lineHeightMultiple = 1.5;
  EXPECT_EQ(TextMetrics::boundingSize("中文", kFont, options), (Size{16, 62}));
  EXPECT_EQ(TextMetrics::lineHeight(kFont, options.paragraph), 31);

  TextLayoutOptions limited;
  limited.maxWidth = 16;
  limited.maxLines = 2;
  gfx::TextLayout two = TextMetrics::layout("中文中", kFont, limited);
  EXPECT_EQ(two.lines.size(), 2u);
  EXPECT_TRUE(two.truncated);
  EXPECT_EQ(two.size.height, 40);
  limited.maxLines = 0;
  limited.maxHeight = 45;
  EXPECT_EQ(TextMetrics::layout("中文中", kFont, limited).size.height, 40);
  limited.maxHeight = 5;  // the first line always stays
  EXPECT_EQ(TextMetrics::layout("中文中", kFont, limited).size.height, 20);
}

// boundingSize measures one-line plain texts without laying them out; whatever the text and the
// options, it must answer the size of the full layout.
TEST(TextMetricsTest, BoundingSizeIsTheLayoutsSizeForEveryTextAndOption) {
  const std::string texts[] = {
      "2026-01-05", "12评论", "iPhone手机 😀", "ab   ", "\tx", "e\u0301", "", " ", "\x01\x0b\x0c",
      "a\nb", "a\r\nb", "a\u2028b", "a\n",
      "bad \xff byte", "cut \xe4\xb8", "overlong \xe0\x80\xaf", "surrogate \xed\xa0\x80", "past \xf4\x90\x80\x80",
      "lone \x80 continuation",
  };
  TextLayoutOptions plain;
  TextLayoutOptions rowLimit;
  rowLimit.maxHeight = 5;  // the first line always stays
  TextLayoutOptions spaced;
  spaced.paragraph.lineSpacing = 3;
  spaced.paragraph.lineHeightMultiple = 1.5;
  spaced.maxLines = 1;
  TextLayoutOptions wrapped;
  wrapped.maxWidth = 20;
  for (const Font& font : {kFont, Font::boldSystemFont(13), Font::systemFont(10.5)}) {
    for (const TextLayoutOptions& options : {plain, rowLimit, spaced, wrapped}) {
      for (const std::string& text : texts) {
        EXPECT_EQ(TextMetrics::boundingSize(text, font, options), TextMetrics::layout(text, font, options).size)
            << "\"" << text << "\" at " << font.pointSize() << " max width " << options.maxWidth;
      }
    }
  }
}

TEST(TextMetricsTest, AttributedRunsAndAttachmentsShapeTheLine) {
  gfx::TextAttributes small, big;
  small.font = Font::systemFont(16);
  big.font = Font::systemFont(32);
  gfx::AttributedString text("A", small);
  text.append("B", big);
  gfx::TextLayout layout = TextMetrics::layout(text);
  EXPECT_EQ(layout.size, (Size{11 + 20, 40}));
  EXPECT_EQ(layout.lines[0].baseline, 32);

  auto attachment = std::make_shared<gfx::TextAttachment>();
  attachment->bounds = {0, -5, 30, 30};
  gfx::AttributedString withImage("a", small);
  withImage.append(gfx::AttributedString::attachment(attachment, small));
  // Ascent: the image top 25 above the baseline; descent: its bottom 5 below.
  EXPECT_EQ(TextMetrics::boundingSize(withImage), (Size{9 + 30, 30}));
  // Runs without a font use the default one.
  EXPECT_EQ(TextMetrics::boundingSize(gfx::AttributedString("中")), (Size{12, 15}));
}
