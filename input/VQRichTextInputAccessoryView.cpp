/*
 * Builds the accessory bar, its two toggle buttons and the two panels that can take the keyboard's
 * place. currentToolBarStatus_ records which input view is shown. The click handlers flip between
 * that panel and the system keyboard, and changeButtonIcon keeps both toggle pictures in line with
 * the new state. The bar acts as delegate of both panels. It inserts their emoji codes and
 * dictated text at the text view's selection and forwards the emoji keyboard's send key to its own
 * delegate.
 */
#include "input/VQRichTextInputAccessoryView.h"

#include "input/VQDictationInputView.h"
#include "input/VQExpressionView.h"
#include "input/VQToolButtonPicture.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Nib.h"
#include "platform/ui/RichTextView.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kButtonSide = 36;
constexpr double kExpressionButtonLeftSpace = 10;
constexpr double kVoiceButtonLeftSpace = 50;
constexpr double kPanelHeightRatio = 0.4;

}  // namespace

VQRichTextInputAccessoryView::VQRichTextInputAccessoryView()
    : ui::View(gfx::Rect{0, 0, ui::Screen::main().bounds().width(), kLayoutHeight}) {
  setBackgroundColor(gfx::Color::rgb255(245, 245, 245));
  // The buttons are centred vertically: (40 - 36) / 2 = 2.
  const double y = (kLayoutHeight - kButtonSide) / 2;
  auto expression = ui::Button::make(ui::ButtonType::Custom);
  expression->setFrame({kExpressionButtonLeftSpace, y, kButtonSide, kButtonSide});
  showToolPicture(*expression, "ToolViewEmotion");
  addSubview(expression);
  changeExpressionTypeBtn_ = expression;
  auto voice = ui::Button::make(ui::ButtonType::Custom);
  voice->setFrame({kVoiceButtonLeftSpace, y, kButtonSide, kButtonSide});
  showToolPicture(*voice, "ToolViewVoice");
  addSubview(voice);
  changeVoiceTypeBtn_ = voice;
}

VQRichTextInputAccessoryView::~VQRichTextInputAccessoryView() {
  // Lets the dictation panel run its disappearance handling before the bar drops its reference to
  // it.
  if (voiceView_) voiceView_->viewWillDisappear();
}

void VQRichTextInputAccessoryView::awakeFromNib() {
  auto voice = changeVoiceTypeBtn();
  auto expression = changeExpressionTypeBtn();
  // If either toggle is gone, no constraint is made, and configUI's constant changes then have no
  // effect.
  if (!voice || !expression) return;
  // The constraint keeps the voice toggle 50 points from the bar's leading edge, matching its
  // frame, so configUI can later slide it by changing only the constant.
  voiceButtonLeftSpaceConstraint_ = ui::LayoutConstraint::make(voice, ui::LayoutAttribute::Leading, ui::LayoutRelation::Equal,
                                                               shared_from_this(), ui::LayoutAttribute::Leading, 1,
                                                               kVoiceButtonLeftSpace);
  addConstraint(voiceButtonLeftSpaceConstraint_);
  expression->addAction(ui::ControlEventTouchUpInside,
                        guarded<VQRichTextInputAccessoryView>([](VQRichTextInputAccessoryView& self, ui::Control&) {
                          self.changeExpressionTypeBtnClick();
                        }));
  voice->addAction(ui::ControlEventTouchUpInside,
                   guarded<VQRichTextInputAccessoryView>(
                       [](VQRichTextInputAccessoryView& self, ui::Control&) { self.changeVoiceTypeBtnClick(); }));
}

std::shared_ptr<VQRichTextInputAccessoryView> VQRichTextInputAccessoryView::getInstanceWithTextView(
    const std::shared_ptr<ui::RichTextView>& textView, unsigned type) {
  // Takes the last bar object the nib yields. Binding to the text view must come before configUI,
  // since configUI relies on the nib-made toggle and constraint.
  auto bar = ui::Nib::last<VQRichTextInputAccessoryView>(kNibName);
  if (!bar) return nullptr;
  bar->configTextViewWithTextView(textView);
  bar->configUI(type);
  return bar;
}

void VQRichTextInputAccessoryView::configTextViewWithTextView(const std::shared_ptr<ui::RichTextView>& textView) {
  myTextView_ = textView;
  const gfx::Rect screen = ui::Screen::main().bounds();
  auto self = sharedThis<VQRichTextInputAccessoryView>();
  expressionView_ = VQExpressionView::getInstance();
  if (expressionView_) {
    expressionView_->setFrame({0, 0, screen.width(), kExpressionViewHeight});
    // The bar registers itself as delegate, so emoji taps, delete and send from this panel all
    // come back to the handlers below.
    expressionView_->setExpressionView_delegate(std::static_pointer_cast<VQExpressionViewDelegate>(self));
    // The send key means "done" here: active even while the text is empty.
    expressionView_->changeSendBtnStatus(kSendTitle);
    expressionView_->setSendBtnText(kSendTitle);
  }
  // The dictation panel is sized from the screen. Example: on a 667-point-high screen it is 0.4 ×
  // 667 = 266.8 points high.
  voiceView_ = VQDictationInputView::make({0, 0, screen.width(), kPanelHeightRatio * screen.height()});
  voiceView_->setBackgroundColor(gfx::Color::rgb255(250, 250, 250));
  voiceView_->setDelegate(std::static_pointer_cast<VQDictationInputViewDelegate>(self));
}

void VQRichTextInputAccessoryView::configUI(unsigned type) {
  auto expression = changeExpressionTypeBtn();
  // Type 0 shows the emoji toggle with the voice toggle at 50 points. Type 1 hides and disables
  // the emoji toggle and moves the voice toggle into its 10-point slot. Any other type changes
  // nothing.
  if (type == 0) {
    if (expression) {
      expression->setEnabled(true);
      expression->setHidden(false);
    }
    if (voiceButtonLeftSpaceConstraint_) voiceButtonLeftSpaceConstraint_->setConstant(50);
  } else if (type == 1) {
    if (expression) {
      expression->setEnabled(false);
      expression->setHidden(true);
    }
    if (voiceButtonLeftSpaceConstraint_) voiceButtonLeftSpaceConstraint_->setConstant(10);
  }
}

void VQRichTextInputAccessoryView::changeExpressionTypeBtnClick() {
  // A second tap on the emoji toggle while its panel is shown returns to the system keyboard.
  // Otherwise it shows the emoji panel, also when coming from dictation.
  if (currentToolBarStatus_ == kStatusExpression) {
    changeButtonIcon(3);
    makeKeyboardStatus();
  } else {
    changeButtonIcon(1);
    makeExpressionStatus();
  }
}

void VQRichTextInputAccessoryView::changeVoiceTypeBtnClick() {
  // The same toggle rule as the emoji toggle, for the dictation panel.
  if (currentToolBarStatus_ == kStatusVoice) {
    changeButtonIcon(3);
    makeKeyboardStatus();
  } else {
    changeButtonIcon(2);
    makeVoiceStatus();
  }
}

void VQRichTextInputAccessoryView::showInputView(const std::shared_ptr<ui::View>& inputView) {
  if (auto textView = myTextView()) {
    // A null view restores the system keyboard. reloadInputViews makes the swap take effect while
    // the text view is already editing.
    textView->setInputView(inputView);
    textView->reloadInputViews();
  }
}

void VQRichTextInputAccessoryView::makeKeyboardStatus() {
  currentToolBarStatus_ = kStatusKeyboard;
  showInputView(nullptr);
  // Leaving the dictation panel for the keyboard or the emoji panel stops any listening. Entering
  // the dictation panel does not call any listening method here.
  if (voiceView_) voiceView_->stopListening();
}

void VQRichTextInputAccessoryView::makeExpressionStatus() {
  currentToolBarStatus_ = kStatusExpression;
  showInputView(expressionView_);
  if (voiceView_) voiceView_->stopListening();
}

void VQRichTextInputAccessoryView::makeVoiceStatus() {
  currentToolBarStatus_ = kStatusVoice;
  showInputView(voiceView_);
}

void VQRichTextInputAccessoryView::changeButtonIcon(unsigned state) {
  const char* expressionImage = nullptr;
  const char* voiceImage = nullptr;
  // In each state, the toggle whose panel is shown displays the keyboard picture, since tapping it
  // goes back to the keyboard. State 3 shows both toggles' own pictures. Any other value leaves
  // the pictures unchanged.
  switch (state) {
    case 1: expressionImage = "ToolViewKeyboard"; voiceImage = "ToolViewVoice"; break;
    case 2: expressionImage = "ToolViewEmotion"; voiceImage = "ToolViewKeyboard"; break;
    case 3: expressionImage = "ToolViewEmotion"; voiceImage = "ToolViewVoice"; break;
    default: return;
  }
  if (auto b = changeExpressionTypeBtn()) showToolPicture(*b, expressionImage);
  if (auto b = changeVoiceTypeBtn()) showToolPicture(*b, voiceImage);
}

void VQRichTextInputAccessoryView::expressionViewInputEmoji(const std::string& emojiCode) {
  // The emoji code replaces the current selection, so any selected text is overwritten. The
  // editor's parser then turns a known code into an image.
  if (auto textView = myTextView()) textView->replaceRange(textView->selectedRange(), emojiCode);
}

void VQRichTextInputAccessoryView::expressionViewDeleteBtnClick() {
  // A single backward delete; on an emoticon image it removes the whole attachment.
  if (auto textView = myTextView()) textView->deleteBackward();
}

void VQRichTextInputAccessoryView::expressionViewSendMessage() {
  // The send key, titled "完成" here, asks the delegate to end editing rather than sending anything.
  if (auto target = delegate()) target->inputAccessoryEndEdit();
}

void VQRichTextInputAccessoryView::audioInputView(VQDictationInputView&, const std::string& speechInput) {
  // Dictated text goes in the same way as emoji codes, replacing the current selection.
  if (auto textView = myTextView()) textView->replaceRange(textView->selectedRange(), speechInput);
}
