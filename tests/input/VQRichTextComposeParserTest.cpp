#include "input/VQRichTextComposeParser.h"

#include <gtest/gtest.h>

#include "input/VQRichTextHelper.h"

#include "platform/testing/ui/Driver.h"
#include "platform/ui/RichTextView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/KeyWindow.h"

namespace {

// The post composer's editor: a rich-text view with the parser of emoticons only, focused.
struct Editor {
  std::shared_ptr<ui::RichTextView> view = std::make_shared<ui::RichTextView>(gfx::Rect{0, 0, 320, 200});
  std::shared_ptr<ui::Window> window = showInKeyWindow(view);
  std::shared_ptr<VQRichTextComposeParser> parser;

  explicit Editor(uint64_t types = VQRichTextParserTypeEmoticon)
      : parser(std::make_shared<VQRichTextComposeParser>(types)) {
    view->setTextParser(parser);
    view->becomeFirstResponder();
  }
  size_t attachments() const {
    size_t n = 0;
    for (const auto& run : view->attributedText().attributed().runs()) n += run.attributes.attachment ? run.range.length : 0;
    return n;
  }
};

}  // namespace

TEST(VQRichTextComposeParser, SelectionRuleTable) {
  struct Case {
    base::Range replaced;
    size_t newLength;
    base::Range selection;
    base::Range expected;
  };
  const Case cases[] = {
      {{2, 4}, 4, {1, 3}, {1, 3}},   // same length
      {{5, 4}, 1, {1, 3}, {1, 3}},   // after the selection
      {{4, 4}, 1, {1, 3}, {1, 3}},   // starting right at its end
      {{0, 4}, 1, {4, 0}, {1, 0}},   // caret after the replaced text
      {{0, 4}, 1, {6, 2}, {3, 2}},   // selection after it
      {{2, 4}, 1, {2, 4}, {2, 1}},   // the selection itself
      {{2, 4}, 1, {2, 6}, {2, 3}},   // same start, longer selection
      {{4, 4}, 1, {2, 6}, {2, 3}},   // same end, longer selection
      {{2, 4}, 1, {3, 1}, {3, 0}},   // inside it
      {{2, 4}, 1, {0, 3}, {3, 0}},   // overlapping its start
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VQRichTextComposeParser::_replaceTextInRange(c.replaced, c.newLength, c.selection), c.expected)
        << c.replaced.location << "+" << c.replaced.length << " -> " << c.newLength << " with selection "
        << c.selection.location << "+" << c.selection.length;
  }
}

TEST(VQRichTextComposeParser, TypingAnEmoticonTurnsItIntoOneImageThatCopiesAndDeletesWhole) {
  Editor editor;
  testing::Driver driver;
  ASSERT_TRUE(driver.typeText("好[哈哈"));
  EXPECT_EQ(editor.attachments(), 0u);
  ASSERT_TRUE(driver.typeText("]"));
  EXPECT_EQ(editor.view->attributedText().length(), 2u) << "four characters became one image";
  EXPECT_EQ(editor.attachments(), 1u);
  EXPECT_EQ(editor.view->selectedRange(), (base::Range{2, 0})) << "caret just after the image";

  driver.typeText("!");
  editor.view->setSelectedRange({0, 3});
  EXPECT_EQ(editor.view->copySelection(), "好[哈哈]!");

  editor.view->setSelectedRange({2, 0});
  driver.deleteBackward();
  EXPECT_EQ(editor.view->attributedText().plainText(), "好!");
}

TEST(VQRichTextComposeParser, EmoticonsInOnePassAndTextsThatStayText) {
  struct Case {
    std::string text;
    std::string plain;      // what the characters read as
    size_t length;          // after the parse
    size_t images;
  };
  const Case cases[] = {
      {"[哈哈][高兴]x", "[哈哈][高兴]x", 3, 2},      // the second lands right thanks to the running shift
      {"a[不认识]b", "a[不认识]b", 7, 0},             // not in the table
      {"[哈 哈]", "[哈 哈]", 5, 0},                   // a space inside
      {"[[哈哈]]", "[[哈哈]]", 3, 1},
  };
  for (const Case& c : cases) {
    Editor editor;
    editor.view->setText(c.text);
    EXPECT_EQ(editor.view->attributedText().plainText(), c.plain) << c.text;
    EXPECT_EQ(editor.view->attributedText().length(), c.length) << c.text;
    EXPECT_EQ(editor.attachments(), c.images) << c.text;
  }
}

TEST(VQRichTextComposeParser, ReparsingChangesNothingAndASelectionOverTheTextSelectsTheImage) {
  VQRichTextComposeParser parser(VQRichTextParserTypeEmoticon);
  ui::RichText text("x[哈哈]", gfx::TextAttributes{});
  base::Range selection{1, 4};
  parser.parseText(text, &selection);
  EXPECT_EQ(selection, (base::Range{1, 1}));
  const auto image = text.attributesAt(1).attachment;
  ASSERT_TRUE(image);
  parser.parseText(text, &selection);
  EXPECT_EQ(text.length(), 2u);
  EXPECT_EQ(text.attributesAt(1).attachment, image) << "the same image, not a new one";
  EXPECT_EQ(text.plainText(), "x[哈哈]");
  EXPECT_EQ(selection, (base::Range{1, 1}));
  EXPECT_EQ(text.attributesAt(0).font, gfx::Font::systemFont(16));
  EXPECT_EQ(text.attributesAt(0).foregroundColor, gfx::Color::white(0.2, 1));
  // Without a selection to correct the parse still runs.
  ui::RichText other("[哈哈]");
  EXPECT_TRUE(parser.parseText(other, nullptr));
  EXPECT_EQ(other.length(), 1u);
}

TEST(VQRichTextComposeParser, TopicsAndMentionsTakeTheHighlightColourOnlyWhenAsked) {
  const gfx::Color highlight = gfx::Color::hex(0x527EAD), plain = gfx::Color::white(0.2, 1);
  struct Case {
    uint64_t types;
    gfx::Color topic, mention;
  };
  for (const Case& c : {Case{VQRichTextParserTypeEmoticon, plain, plain}, Case{VQRichTextParserTypeAll, highlight, highlight},
                        Case{VQRichTextParserTypeTopic, highlight, plain}, Case{VQRichTextParserTypeAt, plain, highlight}}) {
    VQRichTextComposeParser parser(c.types);
    ui::RichText text("#话题# @某人 .");
    parser.parseText(text, nullptr);
    EXPECT_EQ(text.attributesAt(1).foregroundColor, c.topic) << c.types;
    EXPECT_EQ(text.attributesAt(6).foregroundColor, c.mention) << c.types;
    EXPECT_EQ(text.attributesAt(9).foregroundColor, plain) << c.types;
  }
}

TEST(VQRichTextComposeParser, TheCaretStepsOverABoundNameAndOneBackspaceDeletesIt) {
  Editor editor(VQRichTextParserTypeAll);
  // A name the composer bound as one unit, between two plain characters: "好" "@张三" "!".
  ui::RichText text("好@张三!");
  text.setBinding({1, 3}, std::make_shared<ui::RichTextBinding>());
  editor.view->setAttributedText(text);
  EXPECT_EQ(editor.view->attributedText().attributesAt(2).foregroundColor, gfx::Color::hex(0x527EAD))
      << "a bound run of several characters takes the highlight colour";

  struct Step {
    base::Range from, to, lands;
  };
  const std::vector<Step> steps = {
      {{1, 0}, {2, 0}, {4, 0}},  // one step right from before the name: after it
      {{4, 0}, {3, 0}, {1, 0}},  // one step left from after it: before it
      {{0, 0}, {3, 0}, {4, 0}},  // a jump into it from before
      {{5, 0}, {2, 0}, {1, 0}},  // and from after
      {{0, 0}, {0, 2}, {0, 4}},  // a selection that reaches into it takes it whole
      {{5, 0}, {3, 2}, {1, 4}},
      {{0, 0}, {1, 3}, {1, 3}},  // exactly the name: unchanged
  };
  for (const Step& s : steps) {
    editor.view->setSelectedRange(s.from);
    editor.view->setSelectedRange(s.to);
    EXPECT_EQ(editor.view->selectedRange(), s.lands) << s.from.location << " -> " << s.to.location << "+" << s.to.length;
  }

  testing::Driver driver;
  editor.view->setSelectedRange({4, 0});
  ASSERT_TRUE(driver.deleteBackward());
  EXPECT_EQ(editor.view->attributedText().plainText(), "好!");
  EXPECT_EQ(editor.view->selectedRange(), (base::Range{1, 0}));
}
