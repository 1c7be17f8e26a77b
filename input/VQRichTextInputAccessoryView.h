#pragma once
// The bar on top of the rich-text editor's keyboard. Its two toggles put the emoji keyboard or the
// voice dictation panel in the keyboard's place and back; emoji codes and dictated text go in at the
// text view's selection (the editor's parser then turns the codes into images), the emoji keyboard's
// delete key deletes one step backward, and its send key "完成" asks the owner to end editing.
// Made from the nib "VQRichTextInputAccessoryView" (registered by registerInput()).
#include <memory>
#include <string>

#include "input/VQDictationInputViewDelegate.h"
#include "input/VQExpressionViewDelegate.h"
#include "input/VQRichTextInputAccessoryViewDelegate.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class LayoutConstraint;
class RichTextView;
}  // namespace ui
class VQDictationInputView;
class VQExpressionView;

class VQRichTextInputAccessoryView : public ui::View,
                                     public VQExpressionViewDelegate,
                                     public VQDictationInputViewDelegate {
 public:
  static constexpr const char* kNibName = "VQRichTextInputAccessoryView";
  static constexpr double kLayoutHeight = 40;
  static constexpr double kExpressionViewHeight = 221;
  static constexpr const char* kSendTitle = "完成";
  // What stands in the keyboard's place.
  static constexpr unsigned kStatusKeyboard = 0;
  static constexpr unsigned kStatusExpression = 1;
  static constexpr unsigned kStatusVoice = 2;

  // The bar bound to the text view, laid out for the type (0: both toggles; 1: voice only).
  // Nothing when the nib yields no bar.
  static std::shared_ptr<VQRichTextInputAccessoryView> getInstanceWithTextView(
      const std::shared_ptr<ui::RichTextView>& textView, unsigned type);

  // The nib's objects: the emoji toggle and the voice toggle, showing the emotion and voice images.
  VQRichTextInputAccessoryView();
  ~VQRichTextInputAccessoryView() override;
  void awakeFromNib() override;

  void setDelegate(std::weak_ptr<VQRichTextInputAccessoryViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<VQRichTextInputAccessoryViewDelegate> delegate() const { return delegate_.lock(); }

  std::shared_ptr<VQExpressionView> expressionView() const { return expressionView_; }
  std::shared_ptr<VQDictationInputView> voiceView() const { return voiceView_; }
  unsigned currentToolBarStatus() const { return currentToolBarStatus_; }
  std::shared_ptr<ui::RichTextView> myTextView() const { return myTextView_.lock(); }
  std::shared_ptr<ui::Button> changeExpressionTypeBtn() const { return changeExpressionTypeBtn_.lock(); }
  std::shared_ptr<ui::Button> changeVoiceTypeBtn() const { return changeVoiceTypeBtn_.lock(); }
  std::shared_ptr<ui::LayoutConstraint> voiceButtonLeftSpaceConstraint() const { return voiceButtonLeftSpaceConstraint_; }

  // The toggles' actions.
  void changeExpressionTypeBtnClick();
  void changeVoiceTypeBtnClick();

  // The emoji keyboard.
  void expressionViewInputEmoji(const std::string& emojiCode) override;
  void expressionViewDeleteBtnClick() override;
  void expressionViewSendMessage() override;
  void expressionViewAddEmojiBtnClick() override {}
  // The dictation panel.
  void audioInputView(VQDictationInputView& panel, const std::string& speechInput) override;
  void audioInputViewOnError(VQDictationInputView& panel, const services::SpeechError& error) override {}

  // Icon states: 1 emoji keyboard shown, 2 dictation panel shown, 3 system keyboard shown.
  void changeButtonIcon(unsigned state);

 private:
  void configTextViewWithTextView(const std::shared_ptr<ui::RichTextView>& textView);
  void configUI(unsigned type);
  void makeKeyboardStatus();
  void makeExpressionStatus();
  void makeVoiceStatus();
  void showInputView(const std::shared_ptr<ui::View>& inputView);

  std::shared_ptr<VQExpressionView> expressionView_;
  std::shared_ptr<VQDictationInputView> voiceView_;
  unsigned currentToolBarStatus_ = kStatusKeyboard;
  // Weak: the text view holds the bar as its accessory view.
  std::weak_ptr<ui::RichTextView> myTextView_;
  std::weak_ptr<VQRichTextInputAccessoryViewDelegate> delegate_;
  std::weak_ptr<ui::Button> changeExpressionTypeBtn_;
  std::weak_ptr<ui::Button> changeVoiceTypeBtn_;
  std::shared_ptr<ui::LayoutConstraint> voiceButtonLeftSpaceConstraint_;
};
