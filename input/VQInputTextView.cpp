/*
 * Runs a chat input bar pinned to the bottom of a host view, with four states: keyboard,
 * press-to-talk voice, emoji panel and more-functions panel. configure sizes the bar from one
 * measured line, parks it at the host's bottom, creates both panels and listens for keyboard show
 * and hide. Each make…Status method sets currentToolBarStatus_, the pictures and which view takes
 * touches, then animates the bar and panels into place. textViewDidChange grows the bar with its
 * text up to five lines against the base frames the state changes refresh, and the emoji keys edit
 * the text at currentSelectedRange_.
 */
#include "input/VQInputTextView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/ui/text/NSStringCategories.h"
#include "input/VQExpressionView.h"
#include "input/VQInputVoiceAnimationView.h"
#include "input/VQMoreFunctionView.h"
#include "input/VQToolButtonPicture.h"
#include "input/VQVoiceButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Nib.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kButtonSide = 30;
constexpr double kEdge = 5;
constexpr double kTextViewVerticalSpace = 8;  // above and below the text view
constexpr double kButtonBottomSpace = 11;
constexpr double kTextFontSize = 16;
// Sample texts for heightOfText: one line sets the bar's default height, five lines the text
// view's height limit.
constexpr const char* kOneLine = "啦";
constexpr const char* kFiveLines = "啦\n啦\n啦\n啦\n啦";
// The voice button's titles in voice status, when normal and while held.
constexpr const char* kHoldToTalk = "按住 说话";
constexpr const char* kReleaseToEnd = "松开 结束";
constexpr const char* kVoicePicture = "ToolViewInputVoice";
constexpr const char* kEmojiPicture = "ToolViewEmotion";
constexpr const char* kKeyboardPicture = "ToolViewKeyboard";

void showImages(ui::Button* button, const std::string& name) {
  if (button) showToolPicture(*button, name);
}

// Hiding a control also disables it, so a hidden button cannot be tapped; showing it enables it
// again.
void setShown(ui::View* view, bool shown) {
  if (!view) return;
  view->setHidden(!shown);
  if (auto* control = dynamic_cast<ui::Control*>(view)) control->setEnabled(shown);
}

// A constraint that holds only a constant for one attribute; layoutSubviews reads these constants
// back to place the subviews, and applyLayoutOfType changes them.
std::shared_ptr<ui::LayoutConstraint> constant(const std::shared_ptr<ui::View>& item, ui::LayoutAttribute attribute,
                                               double value) {
  return ui::LayoutConstraint::make(item, attribute, value);
}

}  // namespace

// The nib's full layout: voice toggle at the left, the text view (and the press-to-talk button in
// its place), the emoji toggle and the more toggle at the right, the extra button hidden.
VQInputTextView::VQInputTextView() : ui::View(gfx::Rect{0, 0, ui::Screen::main().bounds().width(), 52}) {
  setBackgroundColor(gfx::Color::rgb255(245, 245, 245));
  auto textView = std::make_shared<ui::PlaceholderTextView>();
  textView->setFont(gfx::Font::systemFont(kTextFontSize));
  addSubview(textView);
  myTextView_ = textView;
  auto voice = std::make_shared<VQVoiceButton>();
  voice->setTitleColor(gfx::Color::darkGrayColor());
  addSubview(voice);
  voiceButton_ = voice;
  auto left = ui::Button::make(ui::ButtonType::Custom);
  auto rightOne = ui::Button::make(ui::ButtonType::Custom);
  auto rightTwo = ui::Button::make(ui::ButtonType::Custom);
  auto other = ui::Button::make(ui::ButtonType::Custom);
  for (const auto& b : {left, rightOne, rightTwo, other}) addSubview(b);
  showImages(left.get(), kVoicePicture);
  showImages(rightOne.get(), kEmojiPicture);
  buttonLeft_ = left;
  buttonRightOne_ = rightOne;
  buttonRightTwo_ = rightTwo;
  otherButton_ = other;
  // Start values of the full layout; applyLayoutOfType narrows them for the compact types 0 and 2.
  leftButtonWidth_ = constant(left, ui::LayoutAttribute::Width, kButtonSide);
  textViewLeftSpace_ = constant(textView, ui::LayoutAttribute::Leading, 5);
  textViewRightSpace_ = constant(textView, ui::LayoutAttribute::Trailing, 75);
  rightOneBtnRightSpace_ = constant(rightOne, ui::LayoutAttribute::Trailing, 40);
  rightTwoBtnWidth_ = constant(rightTwo, ui::LayoutAttribute::Width, kButtonSide);
  otherBtnWidth_ = constant(other, ui::LayoutAttribute::Width, kButtonSide);
}

VQInputTextView::~VQInputTextView() = default;

// Every bundle picture the bar may show: each tool's picture with its highlighted name, the more
// panel's tile, then the emoji keys' pictures.
std::vector<std::string> VQInputTextView::bundlePictures() {
  std::vector<std::string> names;
  for (const char* tool : {kVoicePicture, kEmojiPicture}) {
    names.emplace_back(tool);
    names.push_back(toolPictureHighlighted(tool));
  }
  names.emplace_back(VQMoreFunctionView::kTilePicture);
  // The emoji panel's keys, made with the bar.
  const std::vector<std::string> keys = VQExpressionView::keyPictures();
  names.insert(names.end(), keys.begin(), keys.end());
  return names;
}

// Once the nib has loaded, hooks the buttons up to their actions.
void VQInputTextView::awakeFromNib() {
  ui::View::awakeFromNib();
  connectActions();
}

void VQInputTextView::connectActions() {
  // Adds a tap handler that calls the given member on the bar, and skips an absent outlet.
  auto on = [&](const std::shared_ptr<ui::Control>& control, ui::ControlEvents events, void (VQInputTextView::*action)()) {
    if (control) control->addAction(events, guarded<VQInputTextView>([action](VQInputTextView& self, ui::Control&) { (self.*action)(); }));
  };
  on(buttonLeft(), ui::ControlEventTouchUpInside, &VQInputTextView::buttonLeftClick);
  on(buttonRightOne(), ui::ControlEventTouchUpInside, &VQInputTextView::buttonRightOneClick);
  on(buttonRightTwo(), ui::ControlEventTouchUpInside, &VQInputTextView::buttonRightTwoClick);
  on(otherButton(), ui::ControlEventTouchUpInside, &VQInputTextView::otherButtonClick);
  // Press-to-talk: touch down opens the recording overlay; dragging inside or outside switches its
  // prompt, and outside also greys the button; lifting inside sends, while lifting outside only
  // closes the overlay.
  if (auto voice = voiceButton()) {
    voice->addAction(ui::ControlEventTouchDown,
                     guarded<VQInputTextView>([](VQInputTextView& self, ui::Control&) { self.voiceTouchDown(); }));
    voice->addAction(ui::ControlEventTouchDragInside, guarded<VQInputTextView>([](VQInputTextView& self, ui::Control&) {
                       if (self.inputVoiceAnimationView_) self.inputVoiceAnimationView_->setPromptLabelStatus(0);
                     }));
    voice->addAction(ui::ControlEventTouchDragOutside,
                     guarded<VQInputTextView>([](VQInputTextView& self, ui::Control& control) {
                       if (self.inputVoiceAnimationView_) self.inputVoiceAnimationView_->setPromptLabelStatus(1);
                       control.setBackgroundColor(gfx::Color::lightGrayColor());
                     }));
    voice->addAction(ui::ControlEventTouchUpOutside,
                     guarded<VQInputTextView>([](VQInputTextView& self, ui::Control&) { self.voiceTouchUp(false); }));
    voice->addAction(ui::ControlEventTouchUpInside,
                     guarded<VQInputTextView>([](VQInputTextView& self, ui::Control&) { self.voiceTouchUp(true); }));
  }
}

std::shared_ptr<VQInputTextView> VQInputTextView::getInstance(const std::shared_ptr<ui::View>& hostView, unsigned type,
                                                              bool isFirstResponder) {
  // The bar takes the main screen's full width.
  return getInstance(hostView, type, isFirstResponder, static_cast<float>(ui::Screen::main().bounds().width()));
}

std::shared_ptr<VQInputTextView> VQInputTextView::getInstance(const std::shared_ptr<ui::View>& hostView, unsigned type,
                                                              bool isFirstResponder, float width) {
  auto bar = ui::Nib::last<VQInputTextView>(kNibName);
  // Returns null, and adds nothing, when the nib has no loaded bar or there is no host.
  if (!bar || !hostView) return nullptr;
  bar->configure(hostView, type, isFirstResponder, width);
  return bar;
}

void VQInputTextView::configure(const std::shared_ptr<ui::View>& hostView, unsigned type, bool isFirstResponder,
                                double width) {
  auto self = sharedThis<VQInputTextView>();
  auto textView = myTextView();
  // The bar is the text view's delegate, so edits reach shouldChangeTextInRange and
  // textViewDidChange.
  textView->setDelegate(std::static_pointer_cast<ui::TextViewDelegate>(self));

  currentToolBarShowType_ = type;
  // Panels hide with the standard animation until endEditAndIsDeleted changes this.
  hiddenEmojiKeyboardAnimationTime_ = kStateAnimationTime;
  // The extra button starts hidden at zero width; only type 2 shows it again in applyLayoutOfType.
  setShown(otherButton().get(), false);
  otherBtnWidth_->setConstant(0);
  applyLayoutOfType(type);

  // The width is set and laid out first so the text view has its final width before the line is
  // measured.
  setFrame({0, 0, width, frame().height()});
  layoutIfNeeded();
  // One line plus 8 above and below, rounded up: a 19.1-point line gives ceil(35.1) = 36.
  toolBarDefaultHeight_ = std::ceil(heightOfText(kOneLine) + kTextViewVerticalSpace * 2);
  superViewHeight_ = hostView->bounds().height();
  // Flush with the host's bottom edge.
  setFrame({0, superViewHeight_ - toolBarDefaultHeight_, width, toolBarDefaultHeight_});
  hostView->addSubview(self);
  layoutIfNeeded();

  for (ui::View* v : {static_cast<ui::View*>(voiceButton().get()), static_cast<ui::View*>(textView.get())}) {
    v->layer().borderWidth = 0.5;
    v->layer().borderColor = gfx::Color::lightGrayColor();
    v->layer().cornerRadius = 5;
    v->layer().masksToBounds = true;
  }
  // Five lines at the laid-out width cap how far the text view grows.
  maxTextViewHeight_ = heightOfText(kFiveLines);
  // Base frames for the growth arithmetic in textViewDidChange.
  originalFrameOfSelf_ = frame();
  originalFrameOfTextView_ = textView->frame();

  auto& center = base::NotificationCenter::defaultCenter();
  willShowToken_ = center.addObserver(
      ui::Keyboard::kWillShowNotification, nullptr,
      guarded<VQInputTextView>([](VQInputTextView& bar, const base::Notification& n) { bar.keyboardWillShow(n); }));
  willHideToken_ = center.addObserver(
      ui::Keyboard::kWillHideNotification, nullptr,
      guarded<VQInputTextView>([](VQInputTextView& bar, const base::Notification& n) { bar.keyboardWillHide(n); }));

  // Runs before the panels exist, so its panel moves do nothing here; with true it focuses the
  // field.
  makeKeyboardStatus(isFirstResponder);

  // The emoji panel starts just below the host's bottom edge; setPanelShown slides the panels in
  // and out.
  expressionView_ = VQExpressionView::getInstance(hostView);
  if (expressionView_) expressionView_->setExpressionView_delegate(std::static_pointer_cast<VQExpressionViewDelegate>(self));
  moreFunctionView_ = VQMoreFunctionView::getInstance(hostView);
  if (moreFunctionView_) moreFunctionView_->setMoreFunction_delegate(std::static_pointer_cast<VQMoreFunctionViewDelegate>(self));
}

void VQInputTextView::applyLayoutOfType(unsigned type) {
  // Types other than 0 and 2 keep the full layout. Both compact types drop the voice toggle, voice
  // button and more toggle; type 0 puts the emoji toggle 10 from the right edge, while type 2
  // keeps it 40 in and shows the 30-wide extra button at the far right.
  if (type != 0 && type != 2) return;  // the full layout as the nib has it
  setShown(buttonLeft().get(), false);
  leftButtonWidth_->setConstant(0);
  textViewLeftSpace_->setConstant(10);
  textViewRightSpace_->setConstant(type == 0 ? 50 : 75);
  setShown(voiceButton().get(), false);
  rightOneBtnRightSpace_->setConstant(type == 0 ? 10 : 40);
  setShown(buttonRightTwo().get(), false);
  rightTwoBtnWidth_->setConstant(0);
  setShown(otherButton().get(), type == 2);
  otherBtnWidth_->setConstant(type == 2 ? 30 : 0);
  setNeedsLayout();
}

void VQInputTextView::layoutSubviews() {
  ui::View::layoutSubviews();
  const double w = bounds().width(), h = bounds().height();
  // Buttons sit 11 points above the bar's bottom, so they stay by the last line as the bar grows.
  const double buttonY = h - kButtonBottomSpace - kButtonSide;
  const double leftWidth = leftButtonWidth_->constant();
  if (auto b = buttonLeft()) b->setFrame({kEdge, buttonY, leftWidth, kButtonSide});
  // With the left button present the text starts after it: 5 + 30 + 5 = 40; at width 0 only the
  // leading space counts, such as 10 in the compact types.
  const double textX = (leftWidth > 0 ? kEdge + leftWidth : 0) + textViewLeftSpace_->constant();
  const gfx::Rect textFrame{textX, kTextViewVerticalSpace, std::max(0.0, w - textX - textViewRightSpace_->constant()),
                            std::max(0.0, h - 2 * kTextViewVerticalSpace)};
  if (auto t = myTextView()) t->setFrame(textFrame);
  // The voice button takes the text view's frame, and the two swap by visibility; negative sizes
  // clamp to zero.
  if (auto v = voiceButton()) v->setFrame(textFrame);
  // On a 375-wide bar in the full layout: 375 − 40 − 30 = 305.
  if (auto b = buttonRightOne()) b->setFrame({w - rightOneBtnRightSpace_->constant() - kButtonSide, buttonY, kButtonSide, kButtonSide});
  const double twoWidth = rightTwoBtnWidth_->constant();
  // A zero-width button collapses onto the right edge.
  if (auto b = buttonRightTwo()) b->setFrame({w - kEdge - twoWidth, buttonY, twoWidth, kButtonSide});
  const double otherWidth = otherBtnWidth_->constant();
  if (auto b = otherButton()) b->setFrame({w - kEdge - otherWidth, buttonY, otherWidth, kButtonSide});
}

// Measures a sample inside the real text view, so font and width match, then restores the text and
// selection; the text view must already be laid out, since the width comes from its bounds.
double VQInputTextView::heightOfText(const std::string& text) const {
  auto textView = myTextView();
  if (!textView) return 0;
  const std::string kept = textView->text();
  const base::Range selection = textView->selectedRange();
  textView->setText(text);
  const double height =
      textView->sizeThatFits({textView->bounds().width(), std::numeric_limits<double>::max()}).height;
  textView->setText(kept);
  textView->setSelectedRange(selection);
  return height;
}

void VQInputTextView::setPlaceholder(const std::optional<std::string>& placeholder, const std::optional<gfx::Color>& color) {
  auto textView = myTextView();
  if (!textView) return;
  // Missing values fall back to no placeholder text and light grey.
  textView->setPlaceholder(placeholder.value_or(""));
  textView->setPlaceholderColor(color.value_or(gfx::Color::lightGrayColor()));
}

void VQInputTextView::setOtherBtnImage(gfx::ImagePtr image) {
  if (auto b = otherButton()) b->setImage(std::move(image));
}

void VQInputTextView::setExpressionSendBtnText(const std::string& text) {
  if (expressionView_) expressionView_->setSendBtnText(text);
}

// Focusing the field brings up the keyboard, and keyboardWillShow moves the bar.
void VQInputTextView::initTextView(const std::string& text) {
  if (auto textView = myTextView()) textView->setText(text);
  makeKeyboardStatus(true);
}

// --- States

void VQInputTextView::animateMoving(double duration, const std::function<void()>& changes,
                                    std::function<void()> completion) {
  // Stays raised for the whole animation so textViewDidChange ignores changes while frames move;
  // the completion lowers it, then runs the caller's completion.
  isTextViewMoving_ = true;
  ui::View::animate(duration, 0, ui::AnimationOptionNone, changes,
                    guarded<VQInputTextView>([completion](VQInputTextView& self, bool) {
                      self.isTextViewMoving_ = false;
                      if (completion) completion();
                    }));
}

void VQInputTextView::setPanelShown(ui::View* panel, bool shown) {
  if (!panel) return;
  gfx::Rect f = panel->frame();
  // Shown: the panel's bottom meets the host's bottom. Hidden: its top sits at the host's bottom,
  // out of sight.
  f.origin.y = shown ? superViewHeight_ - f.height() : superViewHeight_;
  panel->setFrame(f);
}

void VQInputTextView::setImagesForStatus(unsigned status) {
  // The toggle of the active state shows the keyboard picture, as the way back.
  showImages(buttonLeft().get(), status == StatusVoice ? kKeyboardPicture : kVoicePicture);
  showImages(buttonRightOne().get(), status == StatusEmoji ? kKeyboardPicture : kEmojiPicture);
  if (auto voice = voiceButton()) {
    // The voice button has titles only in voice status.
    voice->setTitle(status == StatusVoice ? kHoldToTalk : "", ui::ControlStateNormal);
    voice->setTitle(status == StatusVoice ? kReleaseToEnd : "", ui::ControlStateHighlighted);
  }
}

// With askKeyboard the field is focused and the keyboard handler moves the bar; otherwise both
// panels slide away over hiddenEmojiKeyboardAnimationTime_ and the bar's frame stays.
void VQInputTextView::makeKeyboardStatus(bool askKeyboard) {
  currentToolBarStatus_ = StatusKeyboard;
  setImagesForStatus(StatusKeyboard);
  auto textView = myTextView();
  if (textView) {
    textView->setHidden(false);
    textView->setUserInteractionEnabled(true);
  }
  if (auto voice = voiceButton()) voice->setUserInteractionEnabled(false);
  if (askKeyboard) {
    // The keyboard handler moves the bar; the panels stay under the keyboard.
    if (textView) textView->becomeFirstResponder();
    return;
  }
  animateMoving(hiddenEmojiKeyboardAnimationTime_, [this] {
    setPanelShown(expressionView_.get(), false);
    setPanelShown(moreFunctionView_.get(), false);
  });
}

void VQInputTextView::makeVoiceStatus() {
  auto textView = myTextView();
  // Saved so changeToolBarHeightOnly can put the text and its height back on leaving voice status.
  currentTextViewContent_ = textView ? textView->text() : "";
  currentToolBarStatus_ = StatusVoice;
  setImagesForStatus(StatusVoice);
  if (textView) {
    textView->setHidden(true);
    textView->setUserInteractionEnabled(false);
    textView->resignFirstResponder();
  }
  if (auto voice = voiceButton()) voice->setUserInteractionEnabled(true);
  animateMoving(kStateAnimationTime, [this] {
    // In voice status the bar drops to its one-line height at the host's bottom, however tall the
    // text was.
    setFrame({frame().x(), superViewHeight_ - toolBarDefaultHeight_, frame().width(), toolBarDefaultHeight_});
    setPanelShown(expressionView_.get(), false);
    setPanelShown(moreFunctionView_.get(), false);
  });
}

void VQInputTextView::makeExpressionStatus() {
  currentToolBarStatus_ = StatusEmoji;
  setImagesForStatus(StatusEmoji);
  auto textView = myTextView();
  if (textView) {
    textView->setHidden(false);
    textView->setUserInteractionEnabled(true);
    textView->resignFirstResponder();
  }
  if (auto voice = voiceButton()) voice->setUserInteractionEnabled(false);
  // Read before the animation; with no panel the bar simply goes to the bottom.
  const double panelHeight = expressionView_ ? expressionView_->frame().height() : 0;
  animateMoving(
      kStateAnimationTime,
      [this, panelHeight] {
        gfx::Rect f = frame();
        // Just above the panel: host 600, panel 216, bar 36 gives y = 348.
        f.origin.y = superViewHeight_ - panelHeight - f.height();
        setFrame(f);
        setPanelShown(expressionView_.get(), true);
        setPanelShown(moreFunctionView_.get(), false);
      },
      [this] {
        // Once the bar is in place, its new frames become the base for growth, and the text is
        // measured again so the bar fits it.
        originalFrameOfSelf_ = frame();
        auto tv = myTextView();
        if (!tv) return;
        originalFrameOfTextView_ = tv->frame();
        textViewDidChange(*tv);
        currentSelectedRange_ = tv->selectedRange();
      });
}

void VQInputTextView::makeMoreFunctionStatus() {
  currentToolBarStatus_ = StatusMore;
  setImagesForStatus(StatusMore);
  auto textView = myTextView();
  if (textView) {
    textView->setHidden(false);
    textView->setUserInteractionEnabled(true);
    textView->resignFirstResponder();
  }
  if (auto voice = voiceButton()) voice->setUserInteractionEnabled(false);
  const double panelHeight = moreFunctionView_ ? moreFunctionView_->frame().height() : 0;
  animateMoving(kStateAnimationTime, [this, panelHeight] {
    gfx::Rect f = frame();
    f.origin.y = superViewHeight_ - panelHeight - f.height();
    setFrame(f);
    setPanelShown(moreFunctionView_.get(), true);
    setPanelShown(expressionView_.get(), false);
  });
}

void VQInputTextView::changeToolBarHeightOnly() {
  // Only on leaving voice status: the text was saved and the bar shrunk to one line, so the text
  // is put back and the bar regrown before the next state.
  if (currentToolBarStatus_ != StatusVoice) return;
  auto textView = myTextView();
  if (!textView) return;
  textView->setText(currentTextViewContent_);
  const double h = heightOfText(currentTextViewContent_);
  textView->setContentSize({textView->bounds().width(), h});
  const double width = ui::Screen::main().bounds().width();
  // Up to five lines, the bar wraps the text plus 8 above and below. Past that it is capped at
  // five lines and scrolled to the end, but only with the caret at the end of the text; otherwise
  // the frame is left as is.
  if (h <= maxTextViewHeight_) {
    setFrame({0, superViewHeight_ - h - 2 * kTextViewVerticalSpace, width, h + 2 * kTextViewVerticalSpace});
  } else if (textView->selectedRange().location == base::utf16Length(textView->text())) {
    setFrame({0, superViewHeight_ - maxTextViewHeight_ - 2 * kTextViewVerticalSpace, frame().width(),
              maxTextViewHeight_ + 2 * kTextViewVerticalSpace});
    textView->setContentOffset({0, h - maxTextViewHeight_});
  }
}

// --- Buttons

void VQInputTextView::buttonLeftClick() {
  // From voice the height is restored before focusing; from any other state the bar enters voice
  // status.
  if (currentToolBarStatus_ == StatusVoice) {
    changeToolBarHeightOnly();
    makeKeyboardStatus(true);
  } else {
    makeVoiceStatus();
  }
}

void VQInputTextView::buttonRightOneClick() {
  // Tapping the active toggle returns to the keyboard; otherwise the voice height is restored
  // first, which does nothing outside voice status.
  if (currentToolBarStatus_ == StatusEmoji) {
    makeKeyboardStatus(true);
    return;
  }
  changeToolBarHeightOnly();
  makeExpressionStatus();
}

void VQInputTextView::buttonRightTwoClick() {
  if (currentToolBarStatus_ == StatusMore) {
    makeKeyboardStatus(true);
    return;
  }
  changeToolBarHeightOnly();
  makeMoreFunctionStatus();
}

void VQInputTextView::otherButtonClick() {
  if (otherBtnClickCallbackBlock_) otherBtnClickCallbackBlock_();
}

// --- Keyboard

void VQInputTextView::keyboardWillShow(const base::Notification& n) {
  const gfx::Rect begin = ui::Keyboard::frameBegin(n), end = ui::Keyboard::frameEnd(n);
  const double duration = ui::Keyboard::animationDuration(n);
  // Only a keyboard whose height is the same in its begin and end frames moves the bar, onto the
  // keyboard's top with y and height rounded up: host 600, keyboard 258, bar 36 gives y = 306.
  if (begin.height() == end.height()) {
    animateMoving(
        duration,
        [this, end] {
          const double barHeight = frame().height();
          setFrame({0, std::ceil(superViewHeight_ - end.height() - barHeight), frame().width(), std::ceil(barHeight)});
        },
        [this] {
          auto tv = myTextView();
          if (!tv) return;
          originalFrameOfTextView_ = tv->frame();
          originalFrameOfSelf_ = frame();
          textViewDidChange(*tv);
        });
  }
  // A keyboard that appears from another state returns the bar to keyboard status without asking
  // for focus again, which slides the panels away.
  if (currentToolBarStatus_ != StatusKeyboard) makeKeyboardStatus(false);
}

void VQInputTextView::keyboardWillHide(const base::Notification& n) {
  // With a panel up, the keyboard's hiding must not pull the bar off the panel.
  if (currentToolBarStatus_ == StatusEmoji || currentToolBarStatus_ == StatusMore) return;
  animateMoving(ui::Keyboard::animationDuration(n), [this] {
    gfx::Rect f = frame();
    f.origin.y = superViewHeight_ - f.height();
    setFrame(f);
  });
}

// --- Text

bool VQInputTextView::shouldChangeTextInRange(ui::TextView& textView, base::Range, const std::string& replacement) {
  // Return is never inserted: it sends when the text holds more than white space, and is dropped
  // otherwise.
  if (replacement != "\n") return true;
  if (!NSStringCategories::stringByTrimingWhitespace(textView.text()).empty()) expressionViewSendMessage();
  return false;
}

void VQInputTextView::textViewDidChange(ui::TextView& textView) {
  // Skipped while frames animate; the completions of the emoji and keyboard moves call it again
  // once the bar lands.
  if (isTextViewMoving_) return;
  // Holds the bar alive to the end of the method, even if a callee drops the last other reference.
  auto keep = shared_from_this();
  if (expressionView_) expressionView_->changeSendBtnStatus(textView.text());
  const double h = textView.sizeThatFits({textView.bounds().width(), std::numeric_limits<double>::max()}).height;
  // Growth is measured from the text view's base height and capped at five lines: base 20, text
  // 60, cap 100 gives d = 40, so the bar rises 40 and grows 40 from its base frame.
  const double c = std::min(h, maxTextViewHeight_);
  const double d = c - originalFrameOfTextView_.height();
  textView.setContentSize({textView.bounds().width(), h});
  setFrame({frame().x(), std::ceil(originalFrameOfSelf_.y() - d), frame().width(),
            std::ceil(originalFrameOfSelf_.height() + d)});
  layoutIfNeeded();
  // At the cap with the caret at the end, scroll so the last line shows.
  if (c == maxTextViewHeight_ && textView.selectedRange().location == base::utf16Length(textView.text())) {
    textView.setContentOffset({0, h - maxTextViewHeight_});
  }
  if (auto d = inputTextView_Delegate()) d->inputTextViewDidChange();
}

void VQInputTextView::replaceText(base::Range range, const std::string& text) {
  auto textView = myTextView();
  if (!textView) return;
  // Ranges count UTF-16 units, as the text view's selection does.
  textView->setText(base::replacingUtf16Range(textView->text(), range, text));
}

void VQInputTextView::expressionViewInputEmoji(const std::string& emojiCode) {
  auto textView = myTextView();
  if (!textView) return;
  // The range was taken earlier; the text may have changed since, so keep it inside the text.
  const size_t length = base::utf16Length(textView->text());
  base::Range range = currentSelectedRange_;
  range.location = std::min(range.location, length);
  // A text of 3 units with a stored range {5, 2} becomes {3, 0}, so the emoji is appended.
  range.length = std::min(range.length, length - range.location);
  replaceText(range, emojiCode);
  textViewDidChange(*textView);
  // The caret goes after the emoji: "[哈哈]" is 4 units, so inserting it at 3 gives {7, 0}.
  currentSelectedRange_ = {range.location + base::utf16Length(emojiCode), 0};
}

void VQInputTextView::expressionViewDeleteBtnClick() {
  auto textView = myTextView();
  if (!textView) return;
  const std::string text = textView->text();
  const std::u16string units = base::toUtf16(text);
  size_t location = std::min(currentSelectedRange_.location, units.size());
  size_t length = std::min(currentSelectedRange_.length, units.size() - location);
  // No selection and the caret at the start: nothing to delete.
  if (location == 0 && length == 0) return;
  // A selection goes whole; otherwise the four units before the caret go if they form an emoji
  // code; otherwise one character goes.
  if (length > 0) {
    replaceText({location, length}, "");
  } else if (location >= 4 && VQExpressionView::isEmojiString(base::utf16Substring(text, {location - 4, 4}))) {
    replaceText({location - 4, 4}, "");
    location -= 4;
  } else {
    // One character back; a character outside the basic plane is two units and goes whole.
    const bool pair = location >= 2 && units[location - 1] >= 0xDC00 && units[location - 1] <= 0xDFFF &&
                      units[location - 2] >= 0xD800 && units[location - 2] <= 0xDBFF;
    const size_t count = pair ? 2 : 1;
    replaceText({location - count, count}, "");
    location -= count;
  }
  // The caret rests where the deletion began.
  currentSelectedRange_ = {location, 0};
  textViewDidChange(*textView);
}

void VQInputTextView::expressionViewSendMessage() {
  auto textView = myTextView();
  if (!textView) return;
  auto keep = shared_from_this();
  // The text and valueDic_ go to the delegate before the field is cleared.
  if (auto d = inputTextView_Delegate()) d->inputTextViewSendContent(textView->text(), valueDic_);
  textView->setText("");
  currentSelectedRange_ = {0, 0};
  // Measuring again shrinks the bar back and greys the send key for the empty text.
  textViewDidChange(*textView);
}

void VQInputTextView::moreFunctionViewPhotoAlbumBtnClick() {
  if (auto d = inputTextView_Delegate()) d->inputTextViewPhotoAlbumBtnClick();
}

void VQInputTextView::moreFunctionViewTakePhotosBtnClick() {
  if (auto d = inputTextView_Delegate()) d->inputTextViewTakePhotosBtnClick();
}

// --- Press-to-talk

void VQInputTextView::voiceTouchDown() {
  // Each press makes a new overlay, placed from the host's height and the bar's default height,
  // and adds it to the host.
  inputVoiceAnimationView_ = VQInputVoiceAnimationView::getInstance(superViewHeight_, toolBarDefaultHeight_);
  if (auto host = superview()) host->addSubview(inputVoiceAnimationView_);
}

void VQInputTextView::voiceTouchUp(bool inside) {
  // Lifting closes the overlay either way; only a lift inside the button notifies the delegate.
  if (inputVoiceAnimationView_) inputVoiceAnimationView_->removeFromSuperview();
  if (!inside) return;
  if (auto d = inputTextView_Delegate()) d->inputTextViewSendVoice(nullptr);
}

// --- End of editing

void VQInputTextView::endEditAndIsDeleted(bool isDeleted, std::function<void()> callBack) {
  endEditAndIsDeleted(isDeleted, std::move(callBack), true);
}

void VQInputTextView::endEditAndIsDeleted(bool isDeleted, std::function<void()> callBack, bool animated) {
  auto keep = shared_from_this();
  if (auto textView = myTextView()) textView->resignFirstResponder();
  // Types 0 and 2 slide the whole bar; the others only drop it to the host's bottom. In keyboard
  // status the full layout needs nothing more once the field resigns.
  const bool compact = currentToolBarShowType_ == 0 || currentToolBarShowType_ == 2;
  if (currentToolBarStatus_ == StatusKeyboard && !compact) return;
  // Without animation the panels leave sight at once.
  hiddenEmojiKeyboardAnimationTime_ = animated ? kStateAnimationTime : 0;
  makeKeyboardStatus(false);
  if (compact) {
    animateMoving(
        kEndEditSlideTime,
        [this, isDeleted] {
          gfx::Rect f = frame();
          // Deleted: the bar slides fully below the host's bottom; otherwise it rests on it. The
          // callback runs once the slide ends.
          f.origin.y = isDeleted ? superViewHeight_ : superViewHeight_ - f.height();
          setFrame(f);
        },
        [callBack] {
          if (callBack) callBack();
        });
  } else {
    animateMoving(kStateAnimationTime, [this] {
      gfx::Rect f = frame();
      f.origin.y = superViewHeight_ - f.height();
      setFrame(f);
    });
  }
}
