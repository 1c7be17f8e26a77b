#include "input/VQInputTextView.h"

#include <gtest/gtest.h>

#include "input/InputRegistration.h"
#include "input/VQExpressionView.h"
#include "input/VQInputVoiceAnimationView.h"
#include "input/VQMoreFunctionView.h"
#include "input/VQMyScrollView.h"
#include "input/VQVoiceButton.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/KeyWindow.h"

namespace {

// With the 16-point text view: one line is 20 + 16 inset = 36, so the bar is 36 + 16 = 52 high;
// five lines are 100 + 16 = 116.
constexpr double kBarHeight = 52;
constexpr double kMaxTextHeight = 116;
constexpr double kKeyboard = ui::Keyboard::kSystemKeyboardHeight;

class Recorder : public VQInputTextViewDelegate {
 public:
  void inputTextViewSendContent(const std::string& content, const base::Value& value) override {
    sent.push_back(content);
    values.push_back(value);
  }
  void inputTextViewPhotoAlbumBtnClick() override { events.push_back("album"); }
  void inputTextViewTakePhotosBtnClick() override { events.push_back("camera"); }
  void inputTextViewSendVoice(const std::shared_ptr<void>& voice) override {
    events.push_back(voice ? "voice with data" : "voice");
  }
  void inputTextViewDidChange() override { ++changes; }
  std::vector<std::string> sent;
  std::vector<base::Value> values;
  std::vector<std::string> events;
  int changes = 0;
};

// A comment screen: a full-screen host view in the key window and a bar of the type on it.
struct CommentScreen {
  std::shared_ptr<ui::View> host = std::make_shared<ui::View>(ui::Screen::main().bounds());
  std::shared_ptr<ui::Window> window = showInKeyWindow(host);
  std::shared_ptr<VQInputTextView> bar;
  std::shared_ptr<Recorder> owner = std::make_shared<Recorder>();
  testing::Driver driver;
  double height = ui::Screen::main().bounds().height();

  explicit CommentScreen(unsigned type = 0, bool keyboard = true) {
    registerInput();
    bar = VQInputTextView::getInstance(host, type, keyboard);
    bar->setInputTextView_Delegate(owner);
    settle();
  }
  void settle() { testing::Driver::advance(0.5); }
  std::string text() const { return bar->myTextView()->text(); }
  // The emoji panel's delete key that shows (each page has one; the others lie off the panel).
  bool tapDeleteKey() {
    for (const auto& key : driver.findAll([](const ui::View& v) { return v.tag() == VQExpressionView::kDeleteKeyTag; }))
      if (driver.tap(key)) return true;
    return false;
  }
  // A tile of the more panel by its tag.
  bool tapTile(int tag) { return driver.tap(bar->moreFunctionView()->myScrollView()->viewWithTag(tag)); }
  // A finger on the view, at its centre in the window.
  void touch(ui::TouchPhase phase, const ui::View& view, gfx::Point offset = {}) {
    const auto centre = view.convertPoint({view.bounds().width() / 2, view.bounds().height() / 2}, window.get());
    window->sendTouch(phase, {centre.x + offset.x, centre.y + offset.y});
  }
};

}  // namespace

TEST(VQInputTextView, CreationLaysOutTheTypeAndRidesOnTheKeyboard) {
  CommentScreen screen(0, /*keyboard=*/false);
  auto& bar = *screen.bar;
  EXPECT_EQ(bar.toolBarDefaultHeight(), kBarHeight);
  EXPECT_EQ(bar.maxTextViewHeight(), kMaxTextHeight);
  EXPECT_EQ(bar.frame(), (gfx::Rect{0, screen.height - kBarHeight, 375, kBarHeight}));
  EXPECT_EQ(bar.superview(), screen.host);
  EXPECT_TRUE(bar.buttonLeft()->isHidden());
  EXPECT_TRUE(bar.buttonRightTwo()->isHidden());
  EXPECT_TRUE(bar.otherButton()->isHidden());
  EXPECT_EQ(bar.textViewRightSpaceConstraint()->constant(), 50);
  EXPECT_EQ(bar.expressionView()->frame().y(), screen.height) << "panels wait below the host";
  EXPECT_EQ(bar.moreFunctionView()->frame().y(), screen.height);

  // Tapping the text brings the keyboard; the bar rides on it.
  ASSERT_TRUE(screen.driver.tap(bar.myTextView()));
  screen.settle();
  EXPECT_EQ(bar.frame().y(), screen.height - kKeyboard - kBarHeight);
}

TEST(VQInputTextView, TypeTwoShowsTheExtraButtonWhichRunsTheOwnersBlock) {
  CommentScreen liked(2, false);
  EXPECT_FALSE(liked.bar->otherButton()->isHidden());
  EXPECT_EQ(liked.bar->otherButton()->frame().width(), 30);
  int taps = 0;
  liked.bar->setOtherBtnClickCallbackBlock([&] { ++taps; });
  ASSERT_TRUE(liked.driver.tap(liked.bar->otherButton()));
  EXPECT_EQ(taps, 1);
}

TEST(VQInputTextView, ReturnSendsTheUntrimmedTextWithTheContextOrNothingWhenBlank) {
  struct Case {
    std::string typed;
    std::vector<std::string> sent;
    std::string left;
  };
  for (const Case& c : {Case{"  ", {}, "  "}, Case{" ab ", {" ab "}, ""}}) {
    CommentScreen screen;
    screen.bar->setValueDic({{"commentId", "9"}});
    ASSERT_TRUE(screen.driver.typeText(c.typed));
    ASSERT_TRUE(screen.driver.pressReturn());
    EXPECT_EQ(screen.owner->sent, c.sent) << "[" << c.typed << "]";
    EXPECT_EQ(screen.text(), c.left) << "no line end goes in";
    if (!c.sent.empty()) {
      EXPECT_EQ(screen.owner->values[0]["commentId"], "9");
    }
  }
}

TEST(VQInputTextView, TheBarGrowsUpwardsToFiveLinesThenScrolls) {
  CommentScreen screen;
  auto& bar = *screen.bar;
  const double bottom = bar.frame().maxY();
  // Line breaks go in through the text view itself (return sends).
  auto textView = bar.myTextView();
  const auto typeLines = [&](int lines) {
    std::string text = "1";
    for (int i = 2; i <= lines; ++i) text += "\n" + std::to_string(i);
    textView->setText(text);
    bar.textViewDidChange(*textView);
  };
  for (const auto& [lines, height] : std::vector<std::pair<int, double>>{{1, 52}, {2, 72}, {5, 132}, {7, 132}}) {
    typeLines(lines);
    EXPECT_EQ(bar.frame().height(), height) << lines << " lines";
    EXPECT_EQ(bar.frame().maxY(), bottom) << "the bottom edge stays";
  }
  // At seven lines with the caret at the end the text view shows its end.
  EXPECT_EQ(textView->contentOffset().y, 7 * 20 + 16 - kMaxTextHeight);
  EXPECT_GT(screen.owner->changes, 0);
}

TEST(VQInputTextView, EmojiKeyboardDeleteKeyRemovesWholeFourCharacterCodes) {
  struct Case {
    std::string text;
    base::Range selection;
    std::string after;
    size_t caret;
  };
  const Case cases[] = {
      {"好[哈哈]", {5, 0}, "好", 1},
      {"[不高兴]", {5, 0}, "[不高兴", 4},  // five characters: not a code of four
      {"abcdef", {1, 3}, "aef", 1},       // a selection goes, nothing more
      {"abc", {0, 0}, "abc", 0},
      {"a😀", {3, 0}, "a", 1},            // a character of two units goes whole
  };
  for (const Case& c : cases) {
    CommentScreen screen;
    screen.bar->myTextView()->setText(c.text);
    screen.bar->myTextView()->setSelectedRange(c.selection);
    ASSERT_TRUE(screen.driver.tap(screen.bar->buttonRightOne()));
    screen.settle();
    ASSERT_TRUE(screen.tapDeleteKey());
    EXPECT_EQ(screen.text(), c.after) << c.text;
    EXPECT_EQ(screen.bar->currentSelectedRange(), (base::Range{c.caret, 0})) << c.text;
  }
}

TEST(VQInputTextView, EmojiPanelTakesTheKeyboardsPlaceAndEmojiGoInOneAfterAnother) {
  CommentScreen screen;
  auto& bar = *screen.bar;
  auto textView = bar.myTextView();
  screen.driver.typeText("你好");
  textView->setSelectedRange({1, 0});
  ASSERT_TRUE(screen.driver.tap(bar.buttonRightOne()));
  EXPECT_EQ(bar.currentToolBarStatus(), VQInputTextView::StatusEmoji);
  screen.settle();
  const double panel = bar.expressionView()->frame().height();
  EXPECT_EQ(bar.expressionView()->frame().y(), screen.height - panel);
  EXPECT_EQ(bar.frame().y(), screen.height - panel - kBarHeight);
  EXPECT_EQ(bar.buttonRightOne()->imageForState(ui::ControlStateNormal), gfx::Image::named("ToolViewKeyboard"));
  EXPECT_FALSE(textView->isFirstResponder());
  EXPECT_EQ(bar.expressionView()->symbolArray().size(), 34u);

  // The first key is [哈哈]; a person taps it.
  auto firstKey = screen.driver.findAllVisible([](const ui::View& v) { return v.tag() == VQExpressionView::kEmojiKeyTagBase; });
  ASSERT_EQ(firstKey.size(), 1u);
  ASSERT_TRUE(screen.driver.tap(firstKey.front()));
  bar.expressionViewInputEmoji("[高兴]");
  EXPECT_EQ(screen.text(), "你[哈哈][高兴]好");

  // The emoji keyboard's send key sends like return.
  bar.expressionViewSendMessage();
  EXPECT_EQ(screen.owner->sent, std::vector<std::string>{"你[哈哈][高兴]好"});
  EXPECT_EQ(screen.text(), "");

  // Tapping the text brings the keyboard back and the panel slides down.
  ASSERT_TRUE(screen.driver.tap(textView));
  screen.settle();
  EXPECT_EQ(bar.currentToolBarStatus(), VQInputTextView::StatusKeyboard);
  EXPECT_EQ(bar.frame().y(), screen.height - kKeyboard - kBarHeight);
  EXPECT_EQ(bar.expressionView()->frame().y(), screen.height);
}

// Every time the emoji panel comes up it shows its keys, each once: 26 emoji and the delete key on
// the first page, two pages in all, and a key enters its emoji once.
TEST(VQInputTextView, TheEmojiPanelShowsItsKeysOnceEachTimeItComesUp) {
  CommentScreen screen;
  auto& bar = *screen.bar;
  auto panel = bar.expressionView();
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    ASSERT_TRUE(screen.driver.tap(bar.buttonRightOne()));
    screen.settle();
    ASSERT_EQ(bar.currentToolBarStatus(), VQInputTextView::StatusEmoji);
    const ui::View* grid = panel->showExpressionListScrollView().get();
    const auto shown = screen.driver.findAllVisible([grid](const ui::View& v) {
      return v.superview().get() == grid && dynamic_cast<const ui::Button*>(&v) != nullptr;
    });
    EXPECT_EQ(shown.size(), 27u);
    EXPECT_EQ(panel->myPageControl()->numberOfPages(), 2);
    const auto firstKeys =
        screen.driver.findAll([](const ui::View& v) { return v.tag() == VQExpressionView::kEmojiKeyTagBase; });
    ASSERT_EQ(firstKeys.size(), 1u);
    ASSERT_TRUE(screen.driver.tap(firstKeys.front()));
    EXPECT_EQ(screen.text(), "[哈哈]");
    bar.myTextView()->setText("");
    // Back to the keyboard before the panel comes up again.
    ASSERT_TRUE(screen.driver.tap(bar.myTextView()));
    screen.settle();
    ASSERT_EQ(bar.currentToolBarStatus(), VQInputTextView::StatusKeyboard);
  }
}

TEST(VQInputTextView, EndingEditingSlidesTheBarAwayAndRunsTheBlockAfterTheSlide) {
  CommentScreen screen;
  auto& bar = *screen.bar;
  ASSERT_TRUE(screen.driver.tap(bar.buttonRightOne()));
  screen.settle();
  int blocks = 0;
  bar.endEditAndIsDeleted(true, [&] { ++blocks; }, /*animated=*/false);
  EXPECT_EQ(bar.hiddenEmojiKeyboardAnimationTime(), 0);
  EXPECT_EQ(bar.expressionView()->frame().y(), screen.height) << "the panel hides at once";
  EXPECT_EQ(bar.frame().y(), screen.height) << "just below the host's bottom edge";
  testing::Driver::advance(0.29);
  EXPECT_EQ(blocks, 0);
  testing::Driver::advance(0.02);
  EXPECT_EQ(blocks, 1);

  // Not deleted: the bar rests at the bottom; animated again restores 0.25.
  CommentScreen other;
  other.bar->endEditAndIsDeleted(false, nullptr);
  other.settle();
  EXPECT_EQ(other.bar->frame().y(), other.height - kBarHeight);
  EXPECT_EQ(other.bar->hiddenEmojiKeyboardAnimationTime(), 0.25);
}

TEST(VQInputTextView, FullLayoutVoiceStateAndPressToTalk) {
  CommentScreen screen(1);
  auto& bar = *screen.bar;
  auto voice = bar.voiceButton();
  screen.driver.typeText("草稿");
  ASSERT_TRUE(screen.driver.tap(bar.buttonLeft()));
  screen.settle();
  EXPECT_EQ(bar.currentToolBarStatus(), VQInputTextView::StatusVoice);
  EXPECT_TRUE(bar.myTextView()->isHidden());
  EXPECT_EQ(voice->titleForState(ui::ControlStateNormal), std::optional<std::string>("按住 说话"));
  EXPECT_EQ(bar.frame(), (gfx::Rect{0, screen.height - kBarHeight, 375, kBarHeight}));

  // Released inside: the overlay goes and the owner hears of a voice without data.
  ASSERT_TRUE(screen.driver.tap(voice));
  EXPECT_EQ(screen.owner->events, std::vector<std::string>{"voice"});
  EXPECT_FALSE(bar.inputVoiceAnimationView()->superview());

  // Dragged outside and released there: the prompt says so, nothing is sent.
  screen.touch(ui::TouchPhase::Began, *voice);
  auto overlay = bar.inputVoiceAnimationView();
  ASSERT_EQ(overlay->superview(), screen.host);
  EXPECT_EQ(overlay->frame(), (gfx::Rect{0, 0, 375, screen.height - kBarHeight}));
  const gfx::Point above = {0, -200};  // well out of the button
  screen.touch(ui::TouchPhase::Moved, *voice, above);
  EXPECT_EQ(overlay->promtLabel()->text(), "松开手指，取消发送");
  screen.touch(ui::TouchPhase::Ended, *voice, above);
  EXPECT_FALSE(overlay->superview());
  EXPECT_EQ(screen.owner->events.size(), 1u);

  // Back to the keyboard: the draft comes back.
  ASSERT_TRUE(screen.driver.tap(bar.buttonLeft()));
  screen.settle();
  EXPECT_EQ(screen.text(), "草稿");
  EXPECT_TRUE(bar.myTextView()->isFirstResponder());

  // The more panel's tiles reach the owner.
  ASSERT_TRUE(screen.driver.tap(bar.buttonRightTwo()));
  screen.settle();
  EXPECT_EQ(bar.moreFunctionView()->frame().y(), screen.height - bar.moreFunctionView()->frame().height());
  ASSERT_TRUE(screen.tapTile(100));
  ASSERT_TRUE(screen.tapTile(101));
  EXPECT_EQ(screen.owner->events, (std::vector<std::string>{"voice", "album", "camera"}));
}

TEST(VQInputTextView, AKeyboardThatChangesHeightLeavesTheBarAndAHidingKeyboardLeavesItOverThePanel) {
  CommentScreen screen;
  auto& bar = *screen.bar;
  const double resting = screen.height - kKeyboard - kBarHeight;
  ASSERT_EQ(bar.frame().y(), resting);
  const auto frameOf = [](double y, double h) {
    return base::Value{{"x", 0.0}, {"y", y}, {"width", 375.0}, {"height", h}};
  };
  // The keyboard grows while it is up (say a suggestion row comes): begin and end heights differ.
  base::NotificationCenter::defaultCenter().post(
      ui::Keyboard::kWillShowNotification, nullptr,
      base::Value{{"frameBegin", frameOf(screen.height - kKeyboard, kKeyboard)},
                  {"frameEnd", frameOf(screen.height - kKeyboard - 40, kKeyboard + 40)},
                  {"animationDuration", 0.25},
                  {"animationCurve", 7}});
  screen.settle();
  EXPECT_EQ(bar.frame().y(), resting) << "the bar stays where it was";

  // With the emoji panel up the keyboard goes down, and the bar stays above the panel.
  ASSERT_TRUE(screen.driver.tap(bar.buttonRightOne()));
  screen.settle();
  const double abovePanel = screen.height - bar.expressionView()->frame().height() - kBarHeight;
  EXPECT_EQ(bar.frame().y(), abovePanel);
  base::NotificationCenter::defaultCenter().post(
      ui::Keyboard::kWillHideNotification, nullptr,
      base::Value{{"frameBegin", frameOf(screen.height - kKeyboard, kKeyboard)},
                  {"frameEnd", frameOf(screen.height, kKeyboard)},
                  {"animationDuration", 0.25},
                  {"animationCurve", 7}});
  screen.settle();
  EXPECT_EQ(bar.frame().y(), abovePanel);
  EXPECT_EQ(bar.currentToolBarStatus(), VQInputTextView::StatusEmoji);
}

TEST(VQInputTextView, AnEmojiAfterTheOwnerShortenedTheTextGoesInAtItsEnd) {
  CommentScreen screen;
  auto& bar = *screen.bar;
  screen.driver.typeText("一段草稿");
  ASSERT_TRUE(screen.driver.tap(bar.buttonRightOne()));
  screen.settle();
  ASSERT_EQ(bar.currentSelectedRange(), (base::Range{4, 0}));
  // While the emoji panel is up the owner puts a shorter text in (a draft cleared, say).
  bar.myTextView()->setText("好");
  auto firstKey = screen.driver.findAllVisible([](const ui::View& v) { return v.tag() == VQExpressionView::kEmojiKeyTagBase; });
  ASSERT_EQ(firstKey.size(), 1u);
  ASSERT_TRUE(screen.driver.tap(firstKey.front()));
  EXPECT_EQ(screen.text(), "好[哈哈]");
  EXPECT_EQ(bar.currentSelectedRange(), (base::Range{5, 0}));
  bar.myTextView()->setText("");
  ASSERT_TRUE(screen.tapDeleteKey());
  EXPECT_EQ(screen.text(), "") << "nothing to delete, nothing breaks";
}
