/*
 * Tests for the emoji keyboard. The fixture registers input and shows a blank screen. It takes the
 * keyboard for the screen's view, gives it a recording delegate and sets it flush with the host's
 * bottom. Then it fetches the emoji grid and pumps the driver once. Tests touch the grid at
 * content points, which are converted to window points, or tap keys through the driver. They then
 * check frames, the preview bubble, the send key's looks and the delegate calls in the order they
 * were made.
 */
#include <gtest/gtest.h>

#include "input/InputRegistration.h"
#include "input/VQExpressionView.h"
#include "input/VQMyScrollView.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenHarness.h"

namespace {

// Records each callback as one string in call order: an emoji's code as given, or "delete" or
// "send". Tests can then compare the whole sequence at once.
struct RecordingDelegate : VQExpressionViewDelegate {
  std::vector<std::string> events;
  void expressionViewInputEmoji(const std::string& code) override { events.push_back(code); }
  void expressionViewDeleteBtnClick() override { events.push_back("delete"); }
  void expressionViewSendMessage() override { events.push_back("send"); }
};

class VQExpressionViewTest : public ScreenHarness {
 protected:
  void SetUp() override {
    registerInput();
    screen = showBlank();
    host = screen->view();
    keyboard = VQExpressionView::getInstance(host);
    keyboard->setExpressionView_delegate(delegate);
    // Bring it up from below the host's edge, as its owner does.
    keyboard->setFrame({0, host->frame().height() - keyboard->frame().height(), keyboard->frame().width(),
                        keyboard->frame().height()});
    grid = keyboard->showExpressionListScrollView();
    driver.pump();
  }

  // Only buttons count, so the preview bubble is never returned here, even though it carries its
  // key's tag (200 for the first key). Returns nullptr when no button has the tag.
  std::shared_ptr<ui::View> key(int tag) const {
    for (const auto& view : grid->subviews())
      if (view->tag() == tag && dynamic_cast<ui::Button*>(view.get())) return view;
    return nullptr;
  }
  // Keeps the grid's subview order, which the layout test relies on: slots 26 and 33 of this list
  // are the two delete keys.
  std::vector<std::shared_ptr<ui::View>> keys() const {
    std::vector<std::shared_ptr<ui::View>> found;
    for (const auto& view : grid->subviews())
      if (dynamic_cast<ui::Button*>(view.get())) found.push_back(view);
    return found;
  }
  // A finger at a point of the grid's content.
  void touch(ui::TouchPhase phase, gfx::Point inGrid) {
    // The point is converted from the grid's content through to the window, so after a scroll a
    // point still lands on the same key.
    window->sendTouch(phase, grid->convertPoint(inGrid, window.get()));
  }
  static gfx::Point middle(const ui::View& view) { return {view.frame().midX(), view.frame().midY()}; }
  // Returns the first label inside the bubble, or nullptr when no bubble is up.
  std::shared_ptr<ui::Label> bubbleLabel() const {
    auto bubble = keyboard->emojiDetailView();
    if (!bubble) return nullptr;
    for (const auto& sub : bubble->subviews())
      if (auto label = std::dynamic_pointer_cast<ui::Label>(sub)) return label;
    return nullptr;
  }

  std::shared_ptr<ui::ViewController> screen;
  std::shared_ptr<ui::View> host;
  std::shared_ptr<VQExpressionView> keyboard;
  std::shared_ptr<VQMyScrollView> grid;
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

}  // namespace

// A second getInstance call on the same host still attaches to that host. Its top edge sits at the
// host's height, so it starts just out of sight, at full screen width and kLayoutHeight tall.
TEST_F(VQExpressionViewTest, GetInstancePutsItJustBelowTheHost) {
  auto other = VQExpressionView::getInstance(host);
  EXPECT_EQ(other->superview(), host);
  EXPECT_EQ(other->frame(), (gfx::Rect{0, host->frame().height(), ui::Screen::main().bounds().width(),
                                       VQExpressionView::kLayoutHeight}));
  EXPECT_EQ(grid->tag(), VQExpressionView::kGridTag);
}

// The 34 slots are 32 codes plus two empty entries where the delete keys sit. Page 1 holds three
// rows of nine, which is 26 emoji and a delete key. Page 2 holds the remaining 6 emoji and a
// delete key.
TEST_F(VQExpressionViewTest, ThirtyTwoEmojiMakeTwoPagesWithADeleteKeyOnEach) {
  const double width = ui::Screen::main().bounds().width();
  EXPECT_EQ(keyboard->numberOfPages(), 2);
  EXPECT_EQ(keyboard->myPageControl()->numberOfPages(), 2);
  EXPECT_EQ(grid->contentSize(), (gfx::Size{2 * width, grid->frame().height()}));

  const auto& symbols = keyboard->symbolArray();
  ASSERT_EQ(symbols.size(), 34u);
  for (size_t i = 0; i < symbols.size(); ++i) EXPECT_EQ(!symbols[i], i == 26 || i == 33) << i;
  EXPECT_EQ(symbols[0], "[哈哈]");
  EXPECT_EQ(symbols[27], "[吃惊]");
  EXPECT_EQ(symbols[32], "[生病]");
  ASSERT_EQ(keyboard->itemArray().size(), 34u);
  EXPECT_TRUE(keyboard->itemArray()[0]);
  EXPECT_FALSE(keyboard->itemArray()[26]);

  const auto all = keys();
  ASSERT_EQ(all.size(), 34u);
  // The 88 is two 20-point margins plus eight 6-point gaps between nine keys. On a 375-wide screen
  // that makes side = 287 / 9 ≈ 31.9. A key in column c starts at x = 20 + c·(side + 6).
  const double side = (width - 88) / 9;
  const double rowStep = (grid->frame().height() - 60) / 3 + 10;
  // Page 1 ends with the delete key in row 3, column 9; page 2's delete key is its seventh slot.
  EXPECT_EQ(all[26]->tag(), VQExpressionView::kDeleteKeyTag);
  EXPECT_EQ(all[26]->frame(), (gfx::Rect{20 + 8 * (side + 6), 20 + 2 * rowStep, side, side}));
  // Emoji keys are tagged 200 plus their slot, so slot 27 is 227. It opens page 2 one screen width
  // to the right.
  EXPECT_EQ(all[27]->tag(), 227);
  EXPECT_EQ(all[27]->frame(), (gfx::Rect{width + 20, 20, side, side}));
  EXPECT_EQ(all[33]->tag(), VQExpressionView::kDeleteKeyTag);
  EXPECT_EQ(all[33]->frame(), (gfx::Rect{width + 20 + 6 * (side + 6), 20, side, side}));
  EXPECT_EQ(std::dynamic_pointer_cast<ui::Button>(all[26])->currentImage(), gfx::Image::named("DeleteEmoticonBtn"));
  EXPECT_EQ(std::dynamic_pointer_cast<ui::Button>(all[0])->currentImage(),
            gfx::Image::named("Expression.bundle/emo_001.png"));
}

// A margin touch at (5, 5) hits no key and sends nothing. After the content is scrolled one page
// over, tag 228 is page 2's second emoji.
TEST_F(VQExpressionViewTest, TappingKeysEntersEmojiOrDeleteAndMarginsNothing) {
  driver.tap(key(200));
  driver.tap(key(VQExpressionView::kDeleteKeyTag));
  touch(ui::TouchPhase::Began, {5, 5});  // the margin left of and above the first key
  touch(ui::TouchPhase::Ended, {5, 5});
  grid->setContentOffset({ui::Screen::main().bounds().width(), 0});
  driver.tap(key(228));  // page 2's second emoji, through the scrolled content
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"[哈哈]", "delete", "[恐怖]"}));
  EXPECT_FALSE(keyboard->emojiDetailView());
}

// The bubble is 1.8 key-widths wide, reaching 0.4·s past each side of the key. It is 3.5·s tall,
// rising 2.5·s above the key's top. For s = 32 it is 57.6 by 112 points.
TEST_F(VQExpressionViewTest, PressingAndMovingShowsOnePreviewAtATime) {
  const auto first = key(200), second = key(201), deleteKey = key(VQExpressionView::kDeleteKeyTag);
  touch(ui::TouchPhase::Began, middle(*first));
  auto bubble = keyboard->emojiDetailView();
  ASSERT_TRUE(bubble);
  EXPECT_EQ(bubble->tag(), 200);
  EXPECT_EQ(bubbleLabel()->text(), "哈哈");
  const double s = first->frame().width();
  EXPECT_EQ(bubble->frame(), (gfx::Rect{first->frame().x() - 0.4 * s, first->frame().y() - 2.5 * s, 1.8 * s, 3.5 * s}));
  EXPECT_FALSE(grid->isScrollEnabled()) << "the grid holds still under a pressing finger";

  touch(ui::TouchPhase::Moved, {first->frame().x() + 1, first->frame().y() + 1});
  EXPECT_EQ(keyboard->emojiDetailView(), bubble) << "moving within a key keeps its bubble";
  touch(ui::TouchPhase::Moved, middle(*second));
  ASSERT_TRUE(keyboard->emojiDetailView());
  EXPECT_EQ(keyboard->emojiDetailView()->tag(), 201);
  EXPECT_EQ(bubbleLabel()->text(), "高兴");
  // Exactly one non-button subview shows that moving to a new key replaces the old bubble instead
  // of adding another.
  EXPECT_EQ(std::count_if(grid->subviews().begin(), grid->subviews().end(),
                          [](auto& v) { return !dynamic_cast<ui::Button*>(v.get()); }),
            1);
  touch(ui::TouchPhase::Moved, middle(*deleteKey));
  EXPECT_FALSE(keyboard->emojiDetailView()) << "the delete key shows no bubble";
  touch(ui::TouchPhase::Moved, middle(*second));
  touch(ui::TouchPhase::Moved, {2, 2});
  EXPECT_FALSE(keyboard->emojiDetailView()) << "off the keys the bubble goes";
  // A cancelled touch turns scrolling back on, and nothing is entered.
  touch(ui::TouchPhase::Cancelled, {2, 2});
  EXPECT_TRUE(grid->isScrollEnabled());
  EXPECT_TRUE(delegate->events.empty());
}

TEST_F(VQExpressionViewTest, LiftingOverTheBubbleEntersItsEmoji) {
  // Second row: its bubble reaches up over the first row's keys... pick a point of the bubble that
  // lies in the gap between keys, over no key.
  const auto pressed = key(200 + 9 + 4);  // row 2, column 5
  touch(ui::TouchPhase::Began, middle(*pressed));
  auto bubble = keyboard->emojiDetailView();
  ASSERT_TRUE(bubble);
  const gfx::Point overBubbleOnly{bubble->frame().midX(), key(200)->frame().maxY() + 2};
  ASSERT_TRUE(bubble->frame().contains(overBubbleOnly));
  touch(ui::TouchPhase::Moved, overBubbleOnly);
  EXPECT_EQ(keyboard->emojiDetailView(), bubble);
  // Lifting while over the bubble enters the pressed key's emoji, even though the finger is over
  // no key.
  touch(ui::TouchPhase::Ended, overBubbleOnly);
  EXPECT_EQ(delegate->events, std::vector<std::string>{"[鄙视]"});
  EXPECT_FALSE(keyboard->emojiDetailView());
}

// Empty text and text of only spaces, newlines or tabs count as blank. Blank text disables the key
// and gives a white background with a grey title. Anything else gives a blue background and a
// white title.
TEST_F(VQExpressionViewTest, SendKeyIsTouchableOnlyForTextThatIsNotBlank) {
  auto send = keyboard->sendButton();
  const std::vector<std::pair<std::string, bool>> cases = {
      {"", false}, {"  \n\t ", false}, {"完成", true}, {" a ", true}, {"[哈哈]", true}};
  for (const auto& [text, touchable] : cases) {
    keyboard->changeSendBtnStatus(text);
    EXPECT_EQ(send->isUserInteractionEnabled(), touchable) << text;
    EXPECT_EQ(send->backgroundColor(), touchable ? gfx::Color::rgb255(23, 127, 249) : gfx::Color::whiteColor());
    EXPECT_EQ(send->currentTitleColor(), touchable ? gfx::Color::whiteColor() : gfx::Color::rgb255(143, 143, 143));
  }
  keyboard->changeSendBtnStatus(" ");
  driver.tap(send);
  EXPECT_TRUE(delegate->events.empty());
  keyboard->setSendBtnText("完成");
  keyboard->changeSendBtnStatus("完成");
  EXPECT_EQ(send->currentTitle(), "完成");
  driver.tap(send);
  EXPECT_EQ(delegate->events, std::vector<std::string>{"send"});
  EXPECT_EQ(keyboard->sendBGView()->layer().shadowOpacity, 0.5);
  EXPECT_EQ(keyboard->sendBGView()->layer().shadowOffset, (gfx::Size{-1, 0}));
}

// Only an exact code matches: the brackets are needed and a trailing space fails.
TEST_F(VQExpressionViewTest, RecognisesExactlyTheThirtyTwoCodes) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"[哈哈]", true}, {"[不高兴]", true}, {"[生病]", true}, {"哈哈", false}, {"[哈哈", false}, {"[哈哈] ", false}, {"", false}};
  for (const auto& [text, emoji] : cases) EXPECT_EQ(VQExpressionView::isEmojiString(text), emoji) << text;
}

// The page is the whole part of offset / width. So 0.6 and 0.99 widths read page 0, and exactly
// one width reads page 1.
TEST_F(VQExpressionViewTest, PageControlFollowsTheWholePartOfTheOffset) {
  const double width = ui::Screen::main().bounds().width();
  const std::vector<std::pair<double, int>> cases = {{0, 0}, {width * 0.6, 0}, {width, 1}, {width * 0.99, 0}};
  for (const auto& [offset, page] : cases) {
    grid->setContentOffset({offset, 0});
    EXPECT_EQ(keyboard->myPageControl()->currentPage(), page) << offset;
  }
  // After a drag of 0.8 widths and one second of time, the grid has come to rest on page 1.
  driver.drag(*grid, -width * 0.8, 0);
  driver.advance(1);
  EXPECT_EQ(keyboard->myPageControl()->currentPage(), 1);
}

// With the delegate cleared, a tap must do nothing. A key kept alive past its keyboard is then
// fired directly, because it no longer sits in a window.
TEST_F(VQExpressionViewTest, AKeyboardWithoutDelegateOrGoneStaysQuiet) {
  keyboard->setExpressionView_delegate({});
  driver.tap(key(200));
  auto held = key(201);
  keyboard->removeFromSuperview();
  keyboard.reset();
  std::dynamic_pointer_cast<ui::Button>(held)->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  EXPECT_TRUE(delegate->events.empty());
}
