#include "input/VQRichTextLabel.h"

#include <gtest/gtest.h>

#include "input/VQRichTextHelper.h"
#include "input/VQTextLinePositionModifier.h"
#include "platform/base/RunLoop.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/DrawnPixels.h"
#include "tests/support/KeyWindow.h"

namespace {

const gfx::Font kRowFont = gfx::Font::systemFont(15);
const gfx::Color kLink = gfx::Color::hex(0x576B95);

ui::RichText build(const std::string& text, uint64_t types) {
  auto built = VQRichTextLabel::getAttributedTextWithText(text, kRowFont, kLink, types, std::nullopt);
  EXPECT_TRUE(built) << text;
  return built.value_or(ui::RichText());
}

size_t attachments(const ui::RichText& text) {
  size_t n = 0;
  for (const auto& run : text.attributed().runs()) n += run.attributes.attachment ? run.range.length : 0;
  return n;
}

class RecordingDelegate : public VQRichTextLabelDelegate {
 public:
  void handleHighlightClickInLabel(VQRichTextLabel& label, gfx::TextRange range) override {
    tapped.push_back(label.textLayout()->text().highlightAt(range.location)->userInfo);
  }
  void handleTextExceptHighlightClick() override { ++outside; }
  std::vector<base::Value> tapped;
  int outside = 0;
};

}  // namespace

TEST(VQRichTextLabel, DisplayTextHighlightsTopicsAndMentionsAndShowsEmoticons) {
  const ui::RichText text = build("#春游#@张三 [哈哈]", VQRichTextParserTypeAll);
  ASSERT_EQ(text.length(), 9u) << "the emoticon became one image";
  EXPECT_TRUE(text.attributesAt(8).attachment);
  EXPECT_EQ(attachments(text), 1u);
  auto topic = text.highlightAt(0);
  ASSERT_TRUE(topic);
  EXPECT_EQ(topic->userInfo, (base::Value{{"topic", "春游#"}})) << "the closing number sign stays";
  auto mention = text.highlightAt(4);
  ASSERT_TRUE(mention);
  EXPECT_EQ(mention->userInfo, (base::Value{{"at", "张三"}}));
  EXPECT_EQ(text.attributesAt(0).foregroundColor, kLink);
  EXPECT_EQ(text.attributesAt(7).foregroundColor, gfx::Color::hex(0x000000));
  ASSERT_TRUE(topic->backgroundBorder);
  EXPECT_EQ(topic->backgroundBorder->fillColor, gfx::Color::hex(0xBFDFFE));
  EXPECT_EQ(topic->backgroundBorder->insets, (gfx::EdgeInsets{-2, 0, -2, 0}));
}

TEST(VQRichTextLabel, ParserTypesDecideWhatIsStyled) {
  struct Case {
    uint64_t types;
    bool topic;
    bool mention;
    size_t images;
  };
  const std::string source = "#话题[哈哈]#@某人[哈哈]";  // the first emoticon lies inside the topic
  for (const Case& c : {Case{1, false, false, 0}, Case{VQRichTextParserTypeEmoticon, false, false, 2},
                        Case{VQRichTextParserTypeTopic | VQRichTextParserTypeEmoticon, true, false, 1},
                        Case{VQRichTextParserTypeAll, true, true, 1}}) {
    const ui::RichText text = build(source, c.types);
    EXPECT_EQ(attachments(text), c.images) << c.types;
    if (c.images == 1) {
      EXPECT_TRUE(text.plainText().starts_with("#话题[哈哈]#")) << "emoticon in a topic stays text";
    }
    EXPECT_EQ(static_cast<bool>(text.highlightAt(0)), c.topic) << c.types;
    EXPECT_EQ(static_cast<bool>(text.highlightAt(text.length() - 2)), c.mention) << c.types;
  }
  EXPECT_FALSE(VQRichTextLabel::getAttributedTextWithText(std::string(), kRowFont, kLink, 8, std::nullopt));
  EXPECT_FALSE(VQRichTextLabel::getAttributedTextWithText(std::nullopt, kRowFont, kLink, 8, std::nullopt));
  EXPECT_FALSE(VQRichTextLabel::getTextLayoutWithAttributedText(std::nullopt, kRowFont, 300));
}

TEST(VQRichTextLabel, MarkedRangeTakesColourBoldFontAndValue) {
  const gfx::Color red = gfx::Color::redColor();
  auto text = VQRichTextLabel::getAttributedTextWithText("回复张三：#话题#", kRowFont, red, VQRichTextParserTypeAll,
                                                         {2, 2}, base::Value{{"id", "7"}, {"name", "张三"}}, std::nullopt);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->attributesAt(2).foregroundColor, red);
  EXPECT_EQ(text->attributesAt(2).font, gfx::Font::boldSystemFont(15));
  EXPECT_EQ(text->highlightAt(3)->userInfo["highLightValue"]["name"], "张三");
  EXPECT_EQ(text->attributesAt(5).foregroundColor, kLink) << "topics take 576B95, not the given colour";
  EXPECT_EQ(text->attributesAt(1).foregroundColor, gfx::Color::hex(0x000000));
}

TEST(VQRichTextLabel, HeightOfNLinesFollowsTheModifier) {
  struct Case {
    int systemVersion;
    size_t lines;
    double height;
  };
  for (const Case& c : {Case{9, 0, 0}, Case{9, 1, 19}, Case{9, 2, 39.4}, Case{8, 2, 38.6875}, Case{9, 3, 59.8}}) {
    VQTextLinePositionModifier modifier(c.systemVersion);
    modifier.font = kRowFont;
    modifier.paddingTop = 2;
    modifier.paddingBottom = 2;
    EXPECT_NEAR(modifier.heightForLineCount(c.lines), c.height, 1e-9) << c.systemVersion << "/" << c.lines;
  }
  // A 15-point text of 30 ideographs in a 150-point row wraps to three lines of ten.
  std::string thirty;
  for (int i = 0; i < 30; ++i) thirty += "字";
  const ui::RichText text = build(thirty, VQRichTextParserTypeEmoticon);
  auto layout = VQRichTextLabel::getTextLayoutWithAttributedText(text, kRowFont, 150);
  ASSERT_EQ(layout->rowCount(), 3u);
  EXPECT_NEAR(VQRichTextLabel::getRichTextLabelHeightWithTextLayout(layout, layout->rowCount()), 59.8, 1e-9);
  EXPECT_NEAR(layout->lines()[2].position.y, 0.86 * 15 + 2 + 2 * 20.4, 1e-9) << "lines spaced by size × multiple";
  EXPECT_LE(layout->textBoundingRect().maxY(), 59.8 + 1e-9);
  EXPECT_EQ(VQRichTextLabel::getRichTextLabelHeightWithTextLayout(nullptr, 3), 0);
}

TEST(VQRichTextLabel, TapsReportHighlightsWithValuesAndTheRestOfTheText) {
  auto label = std::make_shared<VQRichTextLabel>(gfx::Rect{0, 100, 320, 60});
  auto window = showInKeyWindow(label);
  auto delegate = std::make_shared<RecordingDelegate>();
  label->setVqDelegate(delegate);

  // "张三" marked without a value, then plain text, then a topic: each character 15 points wide.
  auto text = VQRichTextLabel::getAttributedTextWithText("张三说好#话题#", kRowFont, kLink, VQRichTextParserTypeAll, {0, 2},
                                                         std::nullopt, std::nullopt);
  auto layout = VQRichTextLabel::getTextLayoutWithAttributedText(text, kRowFont, 320);
  label->setRichTextLabelWithTextLayout(layout, text);
  base::RunLoop::main().pump();

  testing::Driver driver;
  const double y = 100 + 10;
  driver.tapAt({7, y});        // the name without a value
  driver.tapAt({37, y});       // plain text
  driver.tapAt({5 * 15 + 7, y});  // inside the topic
  driver.tapAt({300, y});      // after the text
  ASSERT_EQ(delegate->tapped.size(), 1u);
  EXPECT_EQ(delegate->tapped[0], (base::Value{{"topic", "话题#"}}));
  EXPECT_EQ(delegate->outside, 2);

  // The delegate is weak: once gone, taps reach no one and nothing breaks.
  delegate.reset();
  driver.tapAt({37, y});
}

// What a row shows: the topic in the link colour, the plain text in black, the emoticon as its
// picture, and the second line one line step (15 × 1.36 points) below the first.
TEST(VQRichTextLabel, TheLabelDrawsTopicsInTheLinkColourAndEmoticonsAsPictures) {
  auto label = std::make_shared<VQRichTextLabel>(gfx::Rect{0, 0, 150, 60});
  label->setBackgroundColor(gfx::Color::whiteColor());
  auto window = showInKeyWindow(label);
  // The picture (one 15-point character), "说说", the topic (its number signs narrower than the
  // ideographs), then enough plain text for a second line.
  auto text = VQRichTextLabel::getAttributedTextWithText("[哈哈]说说#话题#好好好第二行文字", kRowFont, kLink,
                                                         VQRichTextParserTypeAll, std::nullopt);
  auto layout = VQRichTextLabel::getTextLayoutWithAttributedText(text, kRowFont, 150);
  ASSERT_EQ(layout->rowCount(), 2u);
  label->setRichTextLabelWithTextLayout(layout, text);
  base::RunLoop::main().pump();
  const auto shot = drawn::picture(*label);
  const double top = 2, lineStep = 15 * 1.36;
  const gfx::Rect emoticon{0, top, 15, 15}, plain{17, top, 26, 15}, topic{56, top, 24, 15};
  // The link colour is blue-grey; the grey edges of black glyphs are not.
  const auto linkInk = [](gfx::Pixel p) { return p.a > 128 && p.b > p.r + 40 && p.b < 200; };
  const auto blackInk = drawn::near(gfx::Color::blackColor(), 60);
  EXPECT_GT(drawn::count(*shot, topic, linkInk), 0u);
  EXPECT_EQ(drawn::count(*shot, topic, blackInk), 0u);
  EXPECT_GT(drawn::count(*shot, plain, blackInk), 0u);
  EXPECT_EQ(drawn::count(*shot, plain, linkInk), 0u);
  // The picture: coloured pixels, neither text ink nor grey.
  EXPECT_GT(drawn::count(*shot, emoticon, [](gfx::Pixel p) { return p.a > 128 && std::abs(int(p.r) - int(p.b)) > 60; }), 10u);
  // The second line's ink lies within its own line step, none between the two lines' boxes.
  EXPECT_GT(drawn::count(*shot, {0, top + lineStep, 30, 15}, blackInk), 0u);
  EXPECT_EQ(drawn::count(*shot, {0, top + lineStep + 16, 150, 60 - top - lineStep - 16}, drawn::dark), 0u);
}
