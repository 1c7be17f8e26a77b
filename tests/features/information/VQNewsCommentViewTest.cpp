/*
 * Tests the comment overlay: showing and hiding it on the keyboard, keeping an unsent draft, how
 * long a reply hint lasts, and removing backdrops. Host, the delegate, records each text change
 * the view reports, and at each send the text and the hint the view held. Screen builds a key
 * window, the overlay and a driver, and counts the window's backdrop subviews by tag. settle
 * advances the driver one step, so the panel has moved before its frame is checked.
 */
#include "features/information/VQNewsCommentView.h"

#include <gtest/gtest.h>

#include "platform/testing/ui/Driver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

class Host : public VQNewsCommentViewDelegate {
 public:
  void commentViewChangeText(VQNewsCommentView&, const std::string& text) override { changes.push_back(text); }
  void commentViewTriggerSend(VQNewsCommentView& view) override {
    sends.push_back(view.text());
    // The hint is taken at send time, before the view clears it, so each send can be matched to
    // the hint it went out under.
    hintsAtSend.push_back(view.placeholder());
  }
  std::vector<std::string> changes, sends, hintsAtSend;
};

struct Screen {
  std::shared_ptr<ui::Window> window = ui::Window::make(ui::Screen::main().bounds());
  std::shared_ptr<Host> host = std::make_shared<Host>();
  std::shared_ptr<VQNewsCommentView> overlay;
  testing::Driver driver;

  Screen() {
    window->makeKeyAndVisible();
    overlay = VQNewsCommentView::initializationWithDelegate(host);
  }
  void settle() { testing::Driver::advance(1); }
  size_t backdrops() const {
    size_t count = 0;
    // Only direct subviews of the window are counted; two calls to beginEditing leave two of them.
    for (const auto& view : window->subviews()) count += view->tag() == VQNewsCommentTextView::kBackdropTag;
    return count;
  }
  // Fires the send button's touch-up action, the same path a tap takes.
  void send() { overlay->textView->sendButton->sendActionsForControlEvents(ui::ControlEventTouchUpInside); }
};

}  // namespace

TEST(VQNewsCommentView, PanelRestsOnTheKeyboardAndLeavesWithIt) {
  Screen screen;
  const double height = ui::Screen::main().bounds().height();
  EXPECT_TRUE(screen.overlay->isHidden());
  screen.overlay->beginEditing();
  screen.settle();
  EXPECT_FALSE(screen.overlay->isHidden());
  // When open, the panel's top sits 150 points above the system keyboard's top edge.
  EXPECT_EQ(screen.overlay->textView->frame().y(), height - ui::Keyboard::kSystemKeyboardHeight - 150);
  EXPECT_EQ(screen.backdrops(), 1u);

  screen.overlay->endEditing();
  screen.settle();
  EXPECT_TRUE(screen.overlay->isHidden());
  // When closed, the panel's top is at the screen's bottom edge, out of sight.
  EXPECT_EQ(screen.overlay->textView->frame().y(), height);
  EXPECT_EQ(screen.backdrops(), 0u);
}

TEST(VQNewsCommentView, TappingOutsideKeepsTheUnsentText) {
  Screen screen;
  screen.overlay->beginEditing();
  screen.settle();
  ASSERT_TRUE(screen.driver.typeText("草稿一"));
  EXPECT_TRUE(screen.host->changes.empty());  // typing reports nothing
  EXPECT_TRUE(screen.overlay->textView->sendButton->isEnabled());

  screen.overlay->textView->cancel();  // same road as a tap outside: endEditing
  screen.settle();
  EXPECT_EQ(screen.overlay->text(), "草稿一");
  ASSERT_FALSE(screen.host->changes.empty());
  EXPECT_EQ(screen.host->changes.back(), "草稿一");
  EXPECT_TRUE(screen.host->sends.empty());

  screen.overlay->beginEditing();
  // Opening again puts the kept draft back into the inner text view.
  EXPECT_EQ(screen.overlay->textView->textView->text(), "草稿一");
}

TEST(VQNewsCommentView, AReplyHintLastsForItsOwnSendOnly) {
  Screen screen;
  screen.overlay->setPlaceholder("回复张三");
  screen.overlay->beginEditing();
  screen.settle();
  ASSERT_TRUE(screen.driver.typeText("你好"));
  screen.send();
  screen.settle();
  EXPECT_EQ(screen.host->sends, std::vector<std::string>{"你好"});
  EXPECT_EQ(screen.host->hintsAtSend, std::vector<std::string>{"回复张三"});
  // After the send the hint is empty, so the next plain comment carries no reply target.
  EXPECT_EQ(screen.overlay->placeholder(), "");
  EXPECT_TRUE(screen.overlay->isHidden());

  // The host clears the text after a good send: send is off until the user types again.
  screen.overlay->setText("");
  EXPECT_FALSE(screen.overlay->textView->sendButton->isEnabled());
  // setText reports the change to the delegate, here an empty string.
  EXPECT_EQ(screen.host->changes.back(), "");

  screen.overlay->beginEditing();
  screen.settle();
  ASSERT_TRUE(screen.driver.typeText("评论"));
  screen.send();
  // The second send goes out with no hint, because the first send cleared it.
  EXPECT_EQ(screen.host->hintsAtSend.back(), "");

  screen.overlay->setPlaceholder("回复李四");
  screen.overlay->beginEditing();
  // A hint that is set and then dropped by a begin and end without a send is also cleared.
  screen.overlay->endEditing();
  EXPECT_EQ(screen.overlay->placeholder(), "");
}

TEST(VQNewsCommentView, OneEndRemovesEveryBackdropAndReductionLeavesTheWindow) {
  Screen screen;
  screen.overlay->beginEditing();
  screen.overlay->beginEditing();
  screen.settle();
  EXPECT_EQ(screen.backdrops(), 2u);
  screen.overlay->endEditing();
  screen.settle();
  EXPECT_EQ(screen.backdrops(), 0u);

  // reduction detaches the overlay from its superview.
  screen.overlay->reduction();
  EXPECT_EQ(screen.overlay->superview(), nullptr);
}
