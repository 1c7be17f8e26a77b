/*
 * Drives VQNewsCommentView on a fresh key window with real taps and typing, and checks what the
 * Host delegate hears. Editing shows the overlay, with its panel 150 above the system keyboard,
 * and adds a backdrop to the window. Tapping cancel hides the overlay, parks the panel at the
 * screen's height and removes every backdrop. Typing reports nothing to the delegate; cancel
 * reports the kept text, and send passes both the text and the placeholder in effect at that
 * moment. Either send or cancel clears the reply placeholder afterward.
 */
#include "features/shared/VQNewsCommentView.h"

#include <gtest/gtest.h>

#include "platform/testing/ui/Driver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenHarness.h"

namespace {

class Host : public VQNewsCommentViewDelegate {
 public:
  void commentViewChangeText(VQNewsCommentView&, const std::string& text) override { changes.push_back(text); }
  void commentViewTriggerSend(VQNewsCommentView& view) override {
    sends.push_back(view.text());
    hintsAtSend.push_back(view.placeholder());
  }
  std::vector<std::string> changes, sends, hintsAtSend;
};

// The overlay on a key window of its own, driven by taps and typing.
class CommentOverlayTest : public ScreenHarness {
 protected:
  void SetUp() override {
    window = ui::Window::make(ui::Screen::main().bounds());
    window->makeKeyAndVisible();
    overlay = VQNewsCommentView::initializationWithDelegate(host);
  }
  size_t backdrops() const {
    size_t count = 0;
    // A true comparison adds one, so this counts the window's direct subviews that carry the
    // backdrop tag.
    for (const auto& view : window->subviews()) count += view->tag() == VQNewsCommentTextView::kBackdropTag;
    return count;
  }
  void edit() {
    overlay->beginEditing();
    settle();
  }

  std::shared_ptr<Host> host = std::make_shared<Host>();
  std::shared_ptr<VQNewsCommentView> overlay;
};

}  // namespace

TEST_F(CommentOverlayTest, PanelRestsOnTheKeyboardAndLeavesWithIt) {
  const double height = ui::Screen::main().bounds().height();
  EXPECT_TRUE(overlay->isHidden());
  edit();
  EXPECT_FALSE(overlay->isHidden());
  EXPECT_EQ(overlay->textView->frame().y(), height - ui::Keyboard::kSystemKeyboardHeight - 150);
  EXPECT_EQ(backdrops(), 1u);

  ASSERT_TRUE(driver.tap("取消"));
  settle();
  EXPECT_TRUE(overlay->isHidden());
  // When hidden, the panel's top sits at the screen's height, just off the bottom edge.
  EXPECT_EQ(overlay->textView->frame().y(), height);
  EXPECT_EQ(backdrops(), 0u);
}

TEST_F(CommentOverlayTest, CancellingKeepsTheUnsentText) {
  edit();
  ASSERT_TRUE(driver.typeText("草稿一"));
  EXPECT_TRUE(host->changes.empty());  // typing reports nothing
  EXPECT_TRUE(overlay->textView->sendButton->isEnabled());

  ASSERT_TRUE(driver.tap("取消"));
  settle();
  EXPECT_EQ(overlay->text(), "草稿一");
  ASSERT_FALSE(host->changes.empty());
  // Cancel reports the unsent text to the delegate and keeps it for the next edit.
  EXPECT_EQ(host->changes.back(), "草稿一");
  EXPECT_TRUE(host->sends.empty());

  edit();
  EXPECT_EQ(overlay->textView->textView->text(), "草稿一");
}

TEST_F(CommentOverlayTest, AReplyHintLastsForItsOwnSendOnly) {
  overlay->setPlaceholder("回复张三");
  edit();
  ASSERT_TRUE(driver.typeText("你好"));
  ASSERT_TRUE(driver.tap("发送"));
  settle();
  EXPECT_EQ(host->sends, std::vector<std::string>{"你好"});
  EXPECT_EQ(host->hintsAtSend, std::vector<std::string>{"回复张三"});
  // Sending clears the reply hint, so the next send reports an empty placeholder.
  EXPECT_EQ(overlay->placeholder(), "");
  EXPECT_TRUE(overlay->isHidden());

  // The host clears the text after a good send: send is off until the user types again.
  overlay->setText("");
  // setText("") turns send off and also reports the empty text through commentViewChangeText.
  EXPECT_FALSE(overlay->textView->sendButton->isEnabled());
  EXPECT_EQ(host->changes.back(), "");

  edit();
  ASSERT_TRUE(driver.typeText("评论"));
  ASSERT_TRUE(driver.tap("发送"));
  settle();
  EXPECT_EQ(host->hintsAtSend.back(), "");

  overlay->setPlaceholder("回复李四");
  edit();
  ASSERT_TRUE(driver.tap("取消"));
  settle();
  // Cancel clears the hint too, even with nothing sent.
  EXPECT_EQ(overlay->placeholder(), "");
}

TEST_F(CommentOverlayTest, OneEndRemovesEveryBackdropAndReductionLeavesTheWindow) {
  // Two begins stack two backdrops, and a single cancel removes both.
  overlay->beginEditing();
  edit();
  EXPECT_EQ(backdrops(), 2u);
  ASSERT_TRUE(driver.tap("取消"));
  settle();
  EXPECT_EQ(backdrops(), 0u);

  // reduction detaches the overlay from its superview.
  overlay->reduction();
  EXPECT_EQ(overlay->superview(), nullptr);
}
