/*
 * Exercises rich text whose characters carry marks (backed text, bindings, highlights), how those
 * marks move or drop when the text is edited, how a layout breaks the text into lines inside a
 * container, and how a text view deletes and copies bound ranges. The helper builds one shared
 * sample: "a", an emoticon attachment bound and backed by "[x]", then "b". The view tests need a
 * key, visible window holding the view, and the view made first responder, before selections are
 * set and backspace is sent.
 */
#include <gtest/gtest.h>

#include "platform/base/RunLoop.h"
#include "platform/ui/RichText.h"
#include "platform/ui/RichTextLayout.h"
#include "platform/ui/RichTextView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

std::shared_ptr<const ui::RichTextBacked> backed(std::string text) {
  return std::make_shared<ui::RichTextBacked>(ui::RichTextBacked{std::move(text)});
}

// "a" + one bound, backed attachment standing for "[x]" + "b".
ui::RichText textWithEmoticon() {
  // The attachment is a single character, so the whole text is three characters long, yet its
  // plain text is five because the backed text stands in for the attachment.
  ui::RichText emoticon = ui::RichText::emojiAttachment(gfx::Image::filled(4, 4, gfx::Color::redColor()), 16);
  emoticon.setBackedText(emoticon.rangeOfAll(), backed("[x]"));
  emoticon.setBinding(emoticon.rangeOfAll(), std::make_shared<ui::RichTextBinding>());
  ui::RichText text("a");
  text.append(emoticon);
  text.append(ui::RichText("b"));
  return text;
}

}  // namespace

TEST(RichText, MarksFollowReplacementsAndCopiesGiveBackedText) {
  ui::RichText text = textWithEmoticon();
  EXPECT_EQ(text.length(), 3u);
  EXPECT_EQ(text.plainText(), "a[x]b");

  // Text typed before the mark shifts it; the plain text of a range covers only that range.
  text.replace({0, 0}, ui::RichText("xy"));
  // Inserting "xy" at index 0 moves the emoticon from index 1 to index 3, and its binding moves
  // with it.
  gfx::TextRange bound;
  ASSERT_TRUE(text.bindingAt(3, &bound));
  EXPECT_EQ(bound, (gfx::TextRange{3, 1}));
  // The range {3, 2} covers the emoticon and "b", so the emoticon's backed text "[x]" is given in
  // place of the attachment.
  EXPECT_EQ(text.plainText(gfx::TextRange{3, 2}), "[x]b");
  EXPECT_EQ(text.plainText(gfx::TextRange{0, 2}), "xy");

  // Replacing the marked character drops its marks; a substring keeps them, moved to 0.
  ui::RichText copy = text.substring({3, 1});
  EXPECT_TRUE(copy.bindingAt(0));
  text.replace({3, 1}, ui::RichText("z"));
  EXPECT_FALSE(text.bindingAt(3));
  EXPECT_FALSE(text.backedTextAt(3));
  EXPECT_EQ(text.plainText(), "xyazb");
}

TEST(RichText, AHighlightSplitByAnInsertionKeepsBothSides) {
  ui::RichText text("#topic#");
  auto highlight = std::make_shared<ui::RichTextHighlight>();
  text.setHighlight(text.rangeOfAll(), highlight);
  // Inserting "XX" at index 3 of the seven-character "#topic#" leaves the highlight on {0, 3} and
  // {5, 4}; the two inserted characters at 3 and 4 carry none.
  text.replace({3, 0}, ui::RichText("XX"));
  gfx::TextRange left, right;
  EXPECT_EQ(text.highlightAt(0, &left), highlight);
  EXPECT_EQ(left, (gfx::TextRange{0, 3}));
  EXPECT_FALSE(text.highlightAt(3));
  EXPECT_EQ(text.highlightAt(5, &right), highlight);
  EXPECT_EQ(right, (gfx::TextRange{5, 4}));
}

TEST(RichTextLayout, LinesFollowTheMetricsModelAndAModifierMovesThem) {
  class Shift : public ui::RichTextLinePositionModifier {
   public:
    void modifyLines(std::vector<ui::RichTextLine>& lines, const ui::RichText&, const ui::RichTextContainer&) const override {
      // Each line's y is set to 100 × (row + 1) whatever the font metrics say, so row 1 lands at
      // 200.
      for (auto& line : lines) line.position.y = 100.0 * (line.row + 1);
    }
    std::shared_ptr<ui::RichTextLinePositionModifier> copy() const override { return std::make_shared<Shift>(*this); }
  };
  // Four 10-point ideographs are 40 points wide: a 25-point container holds two a line.
  gfx::TextAttributes tenPoint;
  tenPoint.font = gfx::Font::systemFont(10);
  ui::RichText text("中文中文", tenPoint);
  ui::RichTextContainer container({25, ui::RichTextContainer::kUnlimited});
  auto plain = ui::RichTextLayout::make(container, text);
  ASSERT_EQ(plain->rowCount(), 2u);
  EXPECT_DOUBLE_EQ(plain->lines()[1].position.y, 12.5 + 10);
  // The point at y 14 lies in the second line, which starts at character 2; x 15 falls in that
  // line's second 10-point ideograph, giving index 3.
  EXPECT_EQ(plain->characterIndexAt({15, 14}), 3u);
  EXPECT_EQ(plain->characterIndexAt({24, 2}), 4u) << "no character after a line's last one";

  container.setLinePositionModifier(std::make_shared<Shift>());
  auto moved = ui::RichTextLayout::make(container, text);
  EXPECT_DOUBLE_EQ(moved->lines()[1].position.y, 200);
  // An empty text yields no layout.
  EXPECT_FALSE(ui::RichTextLayout::make(container, ui::RichText()));
}

TEST(RichTextView, BackspaceDeletesABoundRangeWholeAndCopyGivesItsText) {
  auto window = ui::Window::make(ui::Screen::main().bounds());
  window->makeKeyAndVisible();
  auto view = std::make_shared<ui::RichTextView>(gfx::Rect{0, 0, 300, 100});
  window->addSubview(view);
  view->setAttributedText(textWithEmoticon());
  ASSERT_TRUE(view->becomeFirstResponder());

  view->setSelectedRange({0, 3});
  EXPECT_EQ(view->copySelection(), "a[x]b");

  // The caret sits at index 2, right after the bound emoticon, so one backspace removes the whole
  // bound character and the caret ends up at 1.
  view->setSelectedRange({2, 0});  // just after the attachment
  view->deleteBackward();
  EXPECT_EQ(view->attributedText().plainText(), "ab");
  EXPECT_EQ(view->selectedRange(), (base::Range{1, 0}));
  EXPECT_EQ(view->text(), "ab");
}

TEST(RichTextView, ABindingThatAsksForConfirmationIsSelectedFirstThenDeleted) {
  auto window = ui::Window::make(ui::Screen::main().bounds());
  window->makeKeyAndVisible();
  auto view = std::make_shared<ui::RichTextView>(gfx::Rect{0, 0, 300, 100});
  window->addSubview(view);
  ui::RichText text("a@bc d");
  auto binding = std::make_shared<ui::RichTextBinding>();
  binding->deleteConfirm = true;
  text.setBinding({1, 3}, binding);
  view->setAttributedText(text);
  ASSERT_TRUE(view->becomeFirstResponder());

  // Index 4 is just after the bound range {1, 3} ("@bc"); because the binding asks for
  // confirmation, the first backspace selects that range and the second deletes the selection.
  view->setSelectedRange({4, 0});
  view->deleteBackward();
  EXPECT_EQ(view->text(), "a@bc d") << "the first press only selects";
  EXPECT_EQ(view->selectedRange(), (base::Range{1, 3}));
  view->deleteBackward();
  EXPECT_EQ(view->text(), "a d");
}
