/*
 * Builds the dictation accessory bar and runs its one switch button. Each tap flips
 * currentToolBarStatus_ between keyboard and dictation, swaps the text view's input view between
 * the system keyboard and voiceView_, and swaps the button's picture. The selection is recorded on
 * every selection change and when dictation starts, and audioInputView puts the recognised text
 * over that range. As the text view's delegate, textViewDidChange measures the height the text
 * needs and sends it only when it moves by more than kHeightTolerance, then sends the text itself.
 */
#include "input/VQInputAccessoryView.h"

#include <cmath>
#include <limits>

#include "input/VQDictationInputView.h"
#include "input/VQToolButtonPicture.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kButtonSide = 36;
constexpr double kButtonLeftSpace = 8;
// The dictation panel's height as a share of the screen's height: on a 667-point-tall screen the
// panel is 266.8 points.
constexpr double kPanelHeightRatio = 0.4;
// textViewDidChange measures the text at the screen's width less 10 and adds 15 to the fitted
// height.
constexpr double kTextWidthInset = 10;
constexpr double kTextHeightExtra = 15;
// Changes at or below this are not reported, so tiny float differences from sizeThatFits never
// resend the same height.
constexpr double kHeightTolerance = 0.01;
constexpr const char* kVoiceImage = "ToolViewVoice";
constexpr const char* kKeyboardImage = "ToolViewKeyboard";

}  // namespace

// The nib's layout: a white strip with the switch button at its left, showing the voice images.
VQInputAccessoryView::VQInputAccessoryView()
    : ui::View(gfx::Rect{0, 0, ui::Screen::main().bounds().width(), kLayoutHeight}) {
  setBackgroundColor(gfx::Color::rgb255(245, 245, 245));
  auto button = ui::Button::make(ui::ButtonType::Custom);
  // Centred vertically in the 40-point strip: (40 − 36) / 2 = 2 points from the top.
  button->setFrame({kButtonLeftSpace, (kLayoutHeight - kButtonSide) / 2, kButtonSide, kButtonSide});
  showToolPicture(*button, kVoiceImage);
  addSubview(button);
  changeVoiceTypeBtn_ = button;
}

VQInputAccessoryView::~VQInputAccessoryView() {
  // Released with its text view: the panel stops recognising and leaves the speech service.
  if (voiceView_) voiceView_->viewWillDisappear();
}

void VQInputAccessoryView::awakeFromNib() {
  auto button = changeVoiceTypeBtn();
  if (!button) return;
  // Pins the button's leading edge 8 points in from the bar's leading edge; the owner can reach it
  // through voiceButtonLeftSpaceConstraint().
  voiceButtonLeftSpaceConstraint_ =
      ui::LayoutConstraint::make(button, ui::LayoutAttribute::Leading, ui::LayoutRelation::Equal, shared_from_this(),
                                 ui::LayoutAttribute::Leading, 1, kButtonLeftSpace);
  // A tap on the button toggles between keyboard and dictation.
  button->addAction(
      ui::ControlEventTouchUpInside,
      guarded<VQInputAccessoryView>([](VQInputAccessoryView& self, ui::Control&) { self.changeVoiceTypeBtnClick(); }));
}

std::shared_ptr<VQInputAccessoryView> VQInputAccessoryView::getInstanceWithTextView(
    const std::shared_ptr<ui::TextView>& textView, unsigned /*type*/) {
  // Takes the bar from the last load of the registered nib; without one it builds the same layout
  // in code and calls awakeFromNib by hand, since no nib load will.
  auto bar = ui::Nib::last<VQInputAccessoryView>(kNibName);
  if (!bar) {  // the module's nibs not registered
    bar = std::make_shared<VQInputAccessoryView>();
    bar->awakeFromNib();
  }
  // Held weakly: the text view holds the bar as its accessory view, so a strong link back would
  // keep both alive.
  bar->myTextView_ = textView;
  const gfx::Rect screen = ui::Screen::main().bounds();
  bar->voiceView_ = VQDictationInputView::make({0, 0, screen.width(), kPanelHeightRatio * screen.height()});
  bar->voiceView_->setBackgroundColor(gfx::Color::white(250.0 / 255.0, 1));
  // The panel hands its recognised text back to this bar through audioInputView.
  bar->voiceView_->setDelegate(std::static_pointer_cast<VQDictationInputViewDelegate>(bar));
  return bar;
}

void VQInputAccessoryView::changeVoiceTypeBtnClick() {
  auto textView = myTextView();
  // Leaving dictation: clearing the input view brings back the system keyboard, reloadInputViews
  // shows the change at once, and the panel stops listening.
  if (currentToolBarStatus_ == kStatusDictation) {
    changeButtonIcon(1);
    currentToolBarStatus_ = kStatusKeyboard;
    if (textView) {
      textView->setInputView(nullptr);
      textView->reloadInputViews();
    }
    if (voiceView_) voiceView_->stopListening();
  } else {
    changeButtonIcon(2);
    currentToolBarStatus_ = kStatusDictation;
    if (textView) {
      textView->setInputView(voiceView_);
      textView->reloadInputViews();
      // Taken at switch time so dictated text lands where the cursor stood; later selection
      // changes keep it current through textViewDidChangeSelection.
      currentSelectedRange_ = textView->selectedRange();
    }
  }
}

void VQInputAccessoryView::changeButtonIcon(unsigned type) {
  auto button = changeVoiceTypeBtn();
  if (!button) return;
  const std::string name = type == 2 ? kKeyboardImage : type == 1 ? kVoiceImage : "";
  showToolPicture(*button, name);
}

void VQInputAccessoryView::audioInputView(VQDictationInputView&, const std::string& speechInput) {
  auto textView = myTextView();
  if (!textView) return;
  // Inserts at the range recorded at the last selection change or dictation switch, not at a
  // freshly read selection.
  textView->replaceRange(currentSelectedRange_, speechInput);
}

void VQInputAccessoryView::textViewDidChange(ui::TextView& textView) {
  auto target = delegate();
  if (!target) return;
  if (target->respondsToInputAccessoryTextUpdatedHeight()) {
    const double width = ui::Screen::main().bounds().width() - kTextWidthInset;
    // Fitted height at the screen's width less 10, plus 15: text that fits in 20 points gives 35.
    const double height =
        textView.sizeThatFits({width, std::numeric_limits<double>::max()}).height + kTextHeightExtra;
    // oldHeight_ starts at 0 and every height is at least 15, so the first measurement is always
    // sent.
    if (std::fabs(height - oldHeight_) > kHeightTolerance) {
      oldHeight_ = height;
      target->inputAccessoryTextUpdatedHeight(height);
    }
  }
  // The delegate may have gone while it heard of the height.
  if (auto still = delegate()) still->inputAccessoryTextDidChange(textView.text());
}

void VQInputAccessoryView::textViewDidChangeSelection(ui::TextView& textView) {
  currentSelectedRange_ = textView.selectedRange();
}

void VQInputAccessoryView::scrollViewWillBeginDragging(ui::ScrollView&) {
  if (auto target = delegate()) target->textViewWillBeginDragging();
}
