#pragma once
// The strip on top of a long text field's keyboard whose one button swaps the field's input view
// between the system keyboard and the voice dictation panel; dictated text goes in where the
// selection stood. The bar is also the text view's delegate: it reports every text change, and
// the height the text needs whenever that changes, so a form can grow the cell holding the field.
//
// The screen's order: getInstanceWithTextView, set the bar's delegate, clear the text view's input
// view, make the bar the text view's input accessory view and its delegate, set the end block.
// The text view then holds the bar; the bar holds the text view weakly. Made from the nib
// "VQInputAccessoryView".
#include <functional>
#include <memory>
#include <string>

#include "input/VQDictationInputViewDelegate.h"
#include "input/VQInputAccessoryViewDelegate.h"
#include "platform/base/Strings.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class LayoutConstraint;
}  // namespace ui
class VQDictationInputView;

class VQInputAccessoryView : public ui::View, public VQDictationInputViewDelegate, public ui::TextViewDelegate {
 public:
  static constexpr const char* kNibName = "VQInputAccessoryView";
  static constexpr double kLayoutHeight = 40;
  static constexpr unsigned kStatusKeyboard = 0;
  static constexpr unsigned kStatusDictation = 1;

  // Loads the bar and binds it to the text view: a dictation panel 0.4 × the screen's height tall,
  // grey 250/255, whose delegate is the bar. The type is not used.
  static std::shared_ptr<VQInputAccessoryView> getInstanceWithTextView(const std::shared_ptr<ui::TextView>& textView,
                                                                       unsigned type);

  VQInputAccessoryView();
  ~VQInputAccessoryView() override;

  void setDelegate(std::weak_ptr<VQInputAccessoryViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<VQInputAccessoryViewDelegate> delegate() const { return delegate_.lock(); }
  // Kept for the owner; the bar never runs it.
  void setEndEditBlock(std::function<void()> block) { endEditBlock_ = std::move(block); }
  const std::function<void()>& endEditBlock() const { return endEditBlock_; }

  std::shared_ptr<VQDictationInputView> voiceView() const { return voiceView_; }
  std::shared_ptr<ui::TextView> myTextView() const { return myTextView_.lock(); }
  base::Range currentSelectedRange() const { return currentSelectedRange_; }
  double oldHeight() const { return oldHeight_; }
  unsigned currentToolBarStatus() const { return currentToolBarStatus_; }
  std::shared_ptr<ui::Button> changeVoiceTypeBtn() const { return changeVoiceTypeBtn_.lock(); }
  std::shared_ptr<ui::LayoutConstraint> voiceButtonLeftSpaceConstraint() const { return voiceButtonLeftSpaceConstraint_; }

  // The switch button: keyboard to dictation and back.
  void changeVoiceTypeBtnClick();
  // 2: "ToolViewKeyboard", 1: "ToolViewVoice", others no image; highlighted: the name + "HL".
  void changeButtonIcon(unsigned type);

  // The dictation panel.
  void audioInputView(VQDictationInputView& panel, const std::string& speechInput) override;
  void audioInputViewOnError(VQDictationInputView& panel, const services::SpeechError& error) override {}

  // The text view.
  void textViewDidChange(ui::TextView& textView) override;
  void textViewDidChangeSelection(ui::TextView& textView) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

  void awakeFromNib() override;

 private:
  std::shared_ptr<VQDictationInputView> voiceView_;
  std::weak_ptr<ui::TextView> myTextView_;
  base::Range currentSelectedRange_;
  double oldHeight_ = 0;
  unsigned currentToolBarStatus_ = kStatusKeyboard;
  std::weak_ptr<VQInputAccessoryViewDelegate> delegate_;
  std::function<void()> endEditBlock_;
  std::weak_ptr<ui::Button> changeVoiceTypeBtn_;
  std::shared_ptr<ui::LayoutConstraint> voiceButtonLeftSpaceConstraint_;
};
