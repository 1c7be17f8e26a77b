/*
 * Tests for the accessory bar on a text view. The fixture puts a text view on a blank screen and
 * makes a type-1 bar for it with a recording form. It installs the bar as the view's accessory and
 * its delegate, counts runs of the end-edit block and taps the view to focus it. Tests type text
 * and switch the bar between keyboard (status 0) and dictation panel (status 1). They drive the
 * shared speech service and check the form's events in order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "input/InputRegistration.h"
#include "input/VQDictationInputView.h"
#include "input/VQInputAccessoryView.h"
#include "platform/services/SpeechService.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenHarness.h"

namespace {

// Records height reports as "height", with the values kept in heights, and text changes as "text
// …". answersHeight decides whether the bar may send heights at all.
struct FormDelegate : VQInputAccessoryViewDelegate {
  bool answersHeight = true;
  std::vector<std::string> events;
  void inputAccessoryTextDidChange(const std::string& text) override { events.push_back("text " + text); }
  void inputAccessoryTextUpdatedHeight(double height) override { events.push_back("height"); heights.push_back(height); }
  bool respondsToInputAccessoryTextUpdatedHeight() const override { return answersHeight; }
  void textViewWillBeginDragging() override { events.push_back("drag"); }
  std::vector<double> heights;
};

class VQInputAccessoryViewTest : public ScreenHarness {
 protected:
  void SetUp() override {
    registerInput();
    screen = showBlank();
    textView = std::make_shared<ui::TextView>(gfx::Rect{10, 80, 300, 120});
    screen->view()->addSubview(textView);
    // What the forms do, in their order.
    bar = VQInputAccessoryView::getInstanceWithTextView(textView, 1);
    bar->setDelegate(form);
    textView->setInputView(nullptr);
    textView->setInputAccessoryView(bar);
    // As the text view's delegate, the bar sees typing and drags and forwards them to the form.
    textView->setDelegate(bar);
    bar->setEndEditBlock([this] { ++endBlockRuns; });
    driver.pump();
    ASSERT_TRUE(driver.tap(textView));
    ASSERT_TRUE(driver.hasFocus());
  }

  std::shared_ptr<ui::ViewController> screen;
  std::shared_ptr<ui::TextView> textView;
  std::shared_ptr<VQInputAccessoryView> bar;
  std::shared_ptr<FormDelegate> form = std::make_shared<FormDelegate>();
  int endBlockRuns = 0;
};

}  // namespace

TEST_F(VQInputAccessoryViewTest, MakesItsDictationPanelForTheScreen) {
  const gfx::Rect screenBounds = ui::Screen::main().bounds();
  auto panel = bar->voiceView();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->frame(), (gfx::Rect{0, 0, screenBounds.width(), 0.4 * screenBounds.height()}));
  EXPECT_EQ(panel->backgroundColor(), gfx::Color::white(250.0 / 255.0, 1));
  // The delegate is compared against the bar converted to the dictation-delegate base, because
  // with several bases that pointer may differ from bar.get().
  EXPECT_EQ(panel->delegate().get(), static_cast<VQDictationInputViewDelegate*>(bar.get()));
  EXPECT_EQ(bar->myTextView(), textView);
  EXPECT_EQ(bar->currentToolBarStatus(), 0u);
  EXPECT_TRUE(bar->voiceButtonLeftSpaceConstraint());
  EXPECT_EQ(bar->changeVoiceTypeBtn()->currentImage(), gfx::Image::named("ToolViewVoice"));
  EXPECT_EQ(bar->window(), ui::Keyboard::shared().window()) << "the bar rides on the keyboard";
}

// The first change always reports a height, before the text. Later changes report one only when
// the fitted height differs from oldHeight.
TEST_F(VQInputAccessoryViewTest, HeightIsReportedFirstAndOnlyWhenItChanges) {
  driver.typeText("a");
  ASSERT_EQ(form->events, (std::vector<std::string>{"height", "text a"})) << "the first change always has a new height";
  const double width = ui::Screen::main().bounds().width() - 10;
  // The reported height is the text fitted to screen width minus 10, plus 15. A fit of 36 reports
  // 51.
  EXPECT_DOUBLE_EQ(form->heights[0], textView->sizeThatFits({width, 1e9}).height + 15);
  EXPECT_EQ(bar->oldHeight(), form->heights[0]);

  form->events.clear();
  driver.typeText("b");
  EXPECT_EQ(form->events, std::vector<std::string>{"text ab"}) << "same line, same height";

  form->events.clear();
  // The lone "\n" keeps the old height. The "c" after it adds a line, so its height comes before
  // its text.
  driver.typeText("\nc");  // a line break alone adds no line until text follows it
  EXPECT_EQ(form->events, (std::vector<std::string>{"text ab\n", "height", "text ab\nc"}));
  EXPECT_GT(form->heights.back(), form->heights.front());
}

// Without the height answer no height is reported, and oldHeight is never updated from 0.
TEST_F(VQInputAccessoryViewTest, ADelegateThatDoesNotAnswerTheHeightGetsOnlyTheText) {
  form->answersHeight = false;
  driver.typeText("hi");
  EXPECT_EQ(form->events, (std::vector<std::string>{"text h", "text hi"}));
  EXPECT_EQ(bar->oldHeight(), 0);
}

// Range {1, 1} selects the second character. Entering dictation saves it as currentSelectedRange,
// and the dictated text replaces exactly that range.
TEST_F(VQInputAccessoryViewTest, DictatedTextReplacesTheSelectionTakenOnEnteringDictation) {
  driver.typeText("你们早");
  textView->setSelectedRange({1, 1});  // "们"
  ASSERT_TRUE(driver.tap(bar->changeVoiceTypeBtn()));
  EXPECT_EQ(bar->currentToolBarStatus(), 1u);
  EXPECT_EQ(textView->inputView(), bar->voiceView());
  EXPECT_EQ(bar->voiceView()->window(), ui::Keyboard::shared().window()) << "the panel shows in place of the keys";
  EXPECT_EQ(bar->changeVoiceTypeBtn()->currentImage(), gfx::Image::named("ToolViewKeyboard"));
  EXPECT_EQ(bar->changeVoiceTypeBtn()->imageForState(ui::ControlStateHighlighted), gfx::Image::named("ToolViewKeyboardHL"));
  EXPECT_EQ(bar->currentSelectedRange(), (base::Range{1, 1}));

  auto& speech = services::SpeechService::shared();
  ASSERT_TRUE(driver.tap(bar->voiceView()->audioInputButton()));
  ASSERT_TRUE(speech.isListening());
  speech.deliverText("我", true);
  EXPECT_EQ(textView->text(), "你我早");
}

// A speech error leaves the text alone and keeps the bar in dictation mode.
TEST_F(VQInputAccessoryViewTest, DictationErrorsChangeNothing) {
  driver.typeText("稿");
  driver.tap(bar->changeVoiceTypeBtn());
  driver.tap(bar->voiceView()->audioInputButton());
  services::SpeechService::shared().deliverError({20001, "网络错误"});
  EXPECT_EQ(textView->text(), "稿");
  EXPECT_EQ(bar->currentToolBarStatus(), 1u);
}

// Toggling back stops listening, clears inputView and restores the voice icon, all without running
// the end-edit block.
TEST_F(VQInputAccessoryViewTest, ReturningToTheKeyboardStopsListening) {
  driver.tap(bar->changeVoiceTypeBtn());
  driver.tap(bar->voiceView()->audioInputButton());
  auto& speech = services::SpeechService::shared();
  ASSERT_TRUE(speech.isListening());

  ASSERT_TRUE(driver.tap(bar->changeVoiceTypeBtn()));
  EXPECT_FALSE(speech.isListening());
  EXPECT_EQ(bar->currentToolBarStatus(), 0u);
  EXPECT_FALSE(textView->inputView());
  EXPECT_EQ(bar->changeVoiceTypeBtn()->currentImage(), gfx::Image::named("ToolViewVoice"));
  EXPECT_FALSE(bar->voiceView()->window()) << "the system keys are back";
  EXPECT_EQ(endBlockRuns, 0);
}

// The picture-only button is spoken (and tapped in the console) by what it does now.
TEST_F(VQInputAccessoryViewTest, ButtonIconTypes) {
  struct Case {
    unsigned type;
    std::string picture;
    std::string label;
  };
  const std::vector<Case> cases = {{2, "ToolViewKeyboard", "键盘"}, {1, "ToolViewVoice", "语音"}};
  for (const auto& [type, name, label] : cases) {
    bar->changeButtonIcon(type);
    EXPECT_EQ(bar->changeVoiceTypeBtn()->currentImage(), gfx::Image::named(name));
    EXPECT_EQ(bar->changeVoiceTypeBtn()->imageForState(ui::ControlStateHighlighted), gfx::Image::named(name + "HL"));
    EXPECT_EQ(bar->changeVoiceTypeBtn()->currentImageName(), name);
    EXPECT_EQ(bar->changeVoiceTypeBtn()->accessibilityLabel(), label);
  }
  bar->changeButtonIcon(7);
  EXPECT_FALSE(bar->changeVoiceTypeBtn()->currentImage());
  EXPECT_EQ(bar->changeVoiceTypeBtn()->accessibilityLabel(), "");
}

// Eleven lines overflow the 120-point view, so the text can scroll. A drag reports "drag" before
// anything else.
TEST_F(VQInputAccessoryViewTest, DraggingTheTextIsReported) {
  driver.typeText("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11");
  form->events.clear();
  driver.drag(*textView, 0, -30);
  ASSERT_FALSE(form->events.empty());
  EXPECT_EQ(form->events.front(), "drag");
}

// The text view's references are dropped first so that resetting the test's pointer can free the
// bar, as the weak pointer checks. The panel must then leave the speech service inactive, with no
// delegate and no parameters.
TEST_F(VQInputAccessoryViewTest, ReleasingTheBarDetachesItsPanelFromTheSpeechService) {
  driver.tap(bar->changeVoiceTypeBtn());
  driver.tap(bar->voiceView()->audioInputButton());
  auto& speech = services::SpeechService::shared();
  ASSERT_TRUE(speech.delegate());

  std::weak_ptr<VQInputAccessoryView> watch = bar;
  textView->resignFirstResponder();
  textView->setInputView(nullptr);
  textView->setInputAccessoryView(nullptr);
  bar.reset();
  driver.pump();
  ASSERT_TRUE(watch.expired());
  EXPECT_FALSE(speech.isSessionActive());
  EXPECT_FALSE(speech.delegate());
  EXPECT_TRUE(speech.recognizerParameters().empty());
}
