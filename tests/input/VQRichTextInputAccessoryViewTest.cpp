/*
 * Tests VQRichTextInputAccessoryView, the bar above a rich-text editor's keyboard with an emoji
 * toggle and a voice toggle. currentToolBarStatus reads 0 for the system keyboard, where the
 * editor has no inputView, 1 for the expression view and 2 for the voice view. Each toggle tap
 * swaps the editor's inputView and the toggles' icons, and leaving voice stops a running
 * dictation. The tests also cover inserting emoji and dictated text at the selection, the send key
 * ending editing through the delegate, and the layout of type 1.
 */
#include "input/VQRichTextInputAccessoryView.h"

#include <gtest/gtest.h>

#include "input/InputRegistration.h"
#include "input/VQDictationInputView.h"
#include "input/VQExpressionView.h"
#include "input/VQRichTextComposeParser.h"
#include "input/VQRichTextHelper.h"
#include "platform/services/SpeechService.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/RichTextView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/KeyWindow.h"

namespace {

// Counts each end-of-editing callback the bar sends its delegate.
class EndEditRecorder : public VQRichTextInputAccessoryViewDelegate {
 public:
  void inputAccessoryEndEdit() override { ++ends; }
  int ends = 0;
};

// The post composer's text cell: an editor with the emoticon parser, the bar of the type as its
// accessory view, the cell as the bar's delegate; the editor is focused.
struct Composer {
  std::shared_ptr<ui::RichTextView> textView = std::make_shared<ui::RichTextView>(gfx::Rect{0, 0, 320, 200});
  std::shared_ptr<ui::Window> window = showInKeyWindow(textView);
  std::shared_ptr<VQRichTextInputAccessoryView> bar;
  // Held as a shared pointer so that a test can reset it and check a bar whose delegate is gone.
  std::shared_ptr<EndEditRecorder> cell = std::make_shared<EndEditRecorder>();
  testing::Driver driver;

  // The emoticon parser is set before the bar is built, so emoji that come in through the bar are
  // parsed into images. The view is focused before the pump, which lets pending work run so that
  // the tests see the bar and its views in place.
  explicit Composer(unsigned type = 0) {
    registerInput();
    textView->setTextParser(std::make_shared<VQRichTextComposeParser>(VQRichTextParserTypeEmoticon));
    bar = VQRichTextInputAccessoryView::getInstanceWithTextView(textView, type);
    bar->setDelegate(cell);
    textView->setInputAccessoryView(bar);
    textView->becomeFirstResponder();
    testing::Driver::pump();
  }
  // The normal images of the two toggles.
  std::pair<gfx::ImagePtr, gfx::ImagePtr> icons() const {
    // Reads the normal-state images, which the tests compare with named images to tell which mode
    // each toggle offers.
    return {bar->changeExpressionTypeBtn()->imageForState(ui::ControlStateNormal), bar->changeVoiceTypeBtn()->imageForState(ui::ControlStateNormal)};
  }
  static std::pair<gfx::ImagePtr, gfx::ImagePtr> named(const char* expression, const char* voice) {
    return {gfx::Image::named(expression), gfx::Image::named(voice)};
  }
};

}  // namespace

TEST(VQRichTextInputAccessoryView, TogglesSwapWhatStandsInTheKeyboardsPlace) {
  Composer composer;
  auto& driver = composer.driver;
  auto& bar = *composer.bar;
  // The bar starts on the system keyboard, yet its expression view already exists, 221 points
  // tall.
  EXPECT_EQ(bar.currentToolBarStatus(), 0u);
  ASSERT_TRUE(bar.expressionView());
  EXPECT_EQ(bar.expressionView()->frame().height(), 221);

  ASSERT_TRUE(driver.tap(bar.changeExpressionTypeBtn()));
  EXPECT_EQ(bar.currentToolBarStatus(), 1u);
  EXPECT_EQ(composer.textView->inputView(), bar.expressionView());
  // In emoji mode the emoji toggle shows the keyboard icon, as the way back.
  EXPECT_EQ(composer.icons(), Composer::named("ToolViewKeyboard", "ToolViewVoice"));

  // Voice straight from the emoji keyboard.
  ASSERT_TRUE(driver.tap(bar.changeVoiceTypeBtn()));
  // From emoji, voice takes status 2. The emoji toggle returns to its emotion icon and the voice
  // toggle now shows the keyboard.
  EXPECT_EQ(bar.currentToolBarStatus(), 2u);
  EXPECT_EQ(composer.textView->inputView(), bar.voiceView());
  EXPECT_EQ(composer.icons(), Composer::named("ToolViewEmotion", "ToolViewKeyboard"));
  // Entering voice mode alone leaves the speech service idle.
  EXPECT_FALSE(services::SpeechService::shared().isListening()) << "entering voice does not start listening";

  // A second tap on the voice toggle returns to status 0 and clears the editor's inputView.
  ASSERT_TRUE(driver.tap(bar.changeVoiceTypeBtn()));
  EXPECT_EQ(bar.currentToolBarStatus(), 0u);
  EXPECT_EQ(composer.textView->inputView(), nullptr);
  EXPECT_EQ(composer.icons(), Composer::named("ToolViewEmotion", "ToolViewVoice"));

  // Emoji toggle twice: back to the system keyboard.
  ASSERT_TRUE(composer.driver.tap(bar.changeExpressionTypeBtn()));
  ASSERT_TRUE(composer.driver.tap(bar.changeExpressionTypeBtn()));
  EXPECT_EQ(bar.currentToolBarStatus(), 0u);
  EXPECT_EQ(composer.textView->inputView(), nullptr);
  EXPECT_EQ(composer.icons(), Composer::named("ToolViewEmotion", "ToolViewVoice"));
}

TEST(VQRichTextInputAccessoryView, LeavingVoiceStopsARunningDictation) {
  // Runs once for each toggle used to leave voice, and both must stop the listening.
  for (bool viaEmoji : {false, true}) {
    Composer composer;
    auto& bar = *composer.bar;
    ASSERT_TRUE(composer.driver.tap(bar.changeVoiceTypeBtn()));
    // Listening is started by hand because entering voice mode does not start it.
    bar.voiceView()->startListening();
    ASSERT_TRUE(services::SpeechService::shared().isListening());
    if (viaEmoji) {
      ASSERT_TRUE(composer.driver.tap(bar.changeExpressionTypeBtn()));
    }
    else ASSERT_TRUE(composer.driver.tap(bar.changeVoiceTypeBtn()));
    EXPECT_FALSE(services::SpeechService::shared().isListening()) << viaEmoji;
  }
}

TEST(VQRichTextInputAccessoryView, EmojiAndDictatedTextGoInAtTheSelection) {
  Composer composer;
  auto& bar = *composer.bar;
  composer.textView->setText("你好世界");
  composer.textView->setSelectedRange({2, 0});
  // "[哈哈]" goes in at caret 2. The parser turns its four characters into one image, so the text
  // length is 5 and the caret lands at 3, just after the image, while the plain text still reads
  // in full.
  bar.expressionViewInputEmoji("[哈哈]");
  EXPECT_EQ(composer.textView->attributedText().plainText(), "你好[哈哈]世界");
  EXPECT_EQ(composer.textView->attributedText().length(), 5u) << "the parser made it an image";
  EXPECT_EQ(composer.textView->selectedRange(), (base::Range{3, 0}));

  // The delete key removes the image whole.
  ASSERT_TRUE(composer.driver.tap(bar.changeExpressionTypeBtn()));
  bool deleted = false;  // each emoji page has a delete key; the one that shows takes the tap
  // findAll returns every delete key, and once one tap succeeds the rest are skipped.
  for (const auto& key : composer.driver.findAll([](const ui::View& v) { return v.tag() == VQExpressionView::kDeleteKeyTag; }))
    if (!deleted) deleted = composer.driver.tap(key);
  ASSERT_TRUE(deleted);
  EXPECT_EQ(composer.textView->attributedText().plainText(), "你好世界");

  // Dictation over a selection replaces it.
  ASSERT_TRUE(composer.driver.tap(bar.changeVoiceTypeBtn()));
  // Selecting from 2 for 2 covers "世界", so the delivered "朋友" takes its place.
  composer.textView->setSelectedRange({2, 2});
  bar.voiceView()->startListening();
  services::SpeechService::shared().deliverText("朋友", true);
  EXPECT_EQ(composer.textView->attributedText().plainText(), "你好朋友");
}

TEST(VQRichTextInputAccessoryView, SendKeyIsDoneAndAlwaysActive) {
  Composer composer;
  auto& driver = composer.driver;
  auto sendKey = composer.bar->expressionView()->sendButton();
  ASSERT_TRUE(sendKey);
  EXPECT_EQ(sendKey->titleForState(ui::ControlStateNormal), std::optional<std::string>("完成"));
  // The send key stays enabled with an empty text.
  EXPECT_TRUE(sendKey->isEnabled()) << "active with an empty text";
  ASSERT_TRUE(driver.tap(composer.bar->changeExpressionTypeBtn()));
  testing::Driver::pump();
  ASSERT_TRUE(driver.tap(sendKey));
  // One tap on the send key reaches the delegate exactly once.
  EXPECT_EQ(composer.cell->ends, 1);
  // A bar whose owner has gone ends nothing and does not fail.
  composer.cell.reset();
  composer.bar->expressionViewSendMessage();
}

TEST(VQRichTextInputAccessoryView, TypeOneHidesTheEmojiToggleAndPullsTheVoiceButtonLeft) {
  struct Case {
    unsigned type;
    bool emojiShown;
    double voiceLeft;
  };
  // Type 1 hides or disables the emoji toggle and sets the voice button's left constraint to 10.
  // Types 0 and 7 keep the toggle and a 50-point offset.
  for (const Case& c : {Case{0, true, 50}, Case{1, false, 10}, Case{7, true, 50}}) {
    Composer composer(c.type);
    auto expression = composer.bar->changeExpressionTypeBtn();
    EXPECT_EQ(!expression->isHidden() && expression->isEnabled(), c.emojiShown) << c.type;
    EXPECT_EQ(composer.bar->voiceButtonLeftSpaceConstraint()->constant(), c.voiceLeft) << c.type;
    // Layout applies the constraint, so the voice button's x matches its constant.
    composer.bar->layoutIfNeeded();
    EXPECT_EQ(composer.bar->changeVoiceTypeBtn()->frame().x(), c.voiceLeft) << c.type;
  }
}
