#pragma once
// The comment bar docked at the bottom of a screen: a text view with a placeholder that grows from
// one to five lines, a toggle between the system keyboard and the emoji keyboard, and in its full
// layout a press-to-talk button and a more-function panel. The return key sends the text with the
// owner's context dictionary. The bar follows the keyboard, sits above whichever panel is open and
// slides away when editing ends. Made from the nib "VQInputTextView" (registered by registerInput()).
//
// Types: 0 text view and emoji toggle; 2 the same plus an extra button at the right; any other
// value the full layout. All frames are in the host view's coordinates.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/VQExpressionViewDelegate.h"
#include "input/VQInputTextViewDelegate.h"
#include "input/VQMoreFunctionViewDelegate.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Strings.h"
#include "platform/base/Value.h"
#include "platform/gfx/Image.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class LayoutConstraint;
class PlaceholderTextView;
}  // namespace ui
class VQExpressionView;
class VQInputVoiceAnimationView;
class VQMoreFunctionView;
class VQVoiceButton;

class VQInputTextView : public ui::View,
                        public ui::TextViewDelegate,
                        public VQExpressionViewDelegate,
                        public VQMoreFunctionViewDelegate {
 public:
  static constexpr const char* kNibName = "VQInputTextView";
  enum Status : unsigned { StatusKeyboard = 0, StatusVoice = 1, StatusEmoji = 2, StatusMore = 3 };
  static constexpr double kStateAnimationTime = 0.25;
  static constexpr double kEndEditSlideTime = 0.3;

  // The bar at the screen's width, added to the host view at its bottom edge.
  static std::shared_ptr<VQInputTextView> getInstance(const std::shared_ptr<ui::View>& hostView, unsigned type,
                                                      bool isFirstResponder);
  // Nothing when the nib yields no bar.
  static std::shared_ptr<VQInputTextView> getInstance(const std::shared_ptr<ui::View>& hostView, unsigned type,
                                                      bool isFirstResponder, float width);
  // The bundle pictures a new bar shows (its tool buttons', its panels'), for decoding them ahead
  // (gfx::preloadNamedImages) on a screen that makes its bar when its reply comes.
  static std::vector<std::string> bundlePictures();

  // The nib's objects in the full layout.
  VQInputTextView();
  ~VQInputTextView() override;
  void awakeFromNib() override;

  // Owner's operations.
  // No text: the empty text; no colour: light grey.
  void setPlaceholder(const std::optional<std::string>& placeholder, const std::optional<gfx::Color>& color);
  const base::Value& valueDic() const { return valueDic_; }
  void setValueDic(base::Value value) { valueDic_ = std::move(value); }
  void setInputTextView_Delegate(std::weak_ptr<VQInputTextViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<VQInputTextViewDelegate> inputTextView_Delegate() const { return delegate_.lock(); }
  void setOtherBtnImage(gfx::ImagePtr image);
  void setOtherBtnClickCallbackBlock(std::function<void()> block) { otherBtnClickCallbackBlock_ = std::move(block); }
  void setExpressionSendBtnText(const std::string& text);
  // Puts the text in and brings the keyboard.
  void initTextView(const std::string& text);
  void endEditAndIsDeleted(bool isDeleted, std::function<void()> callBack);
  void endEditAndIsDeleted(bool isDeleted, std::function<void()> callBack, bool animated);
  // Keyboard input: the text view takes touches again; with true it becomes first responder.
  void makeKeyboardStatus(bool askKeyboard);

  // State, for the owner and for tests.
  unsigned currentToolBarStatus() const { return currentToolBarStatus_; }
  unsigned currentToolBarShowType() const { return currentToolBarShowType_; }
  double superViewHeight() const { return superViewHeight_; }
  void setSuperViewHeight(double height) { superViewHeight_ = height; }
  double toolBarDefaultHeight() const { return toolBarDefaultHeight_; }
  double maxTextViewHeight() const { return maxTextViewHeight_; }
  double hiddenEmojiKeyboardAnimationTime() const { return hiddenEmojiKeyboardAnimationTime_; }
  bool isTextViewMoving() const { return isTextViewMoving_; }
  base::Range currentSelectedRange() const { return currentSelectedRange_; }
  std::shared_ptr<VQExpressionView> expressionView() const { return expressionView_; }
  std::shared_ptr<VQMoreFunctionView> moreFunctionView() const { return moreFunctionView_; }
  std::shared_ptr<VQInputVoiceAnimationView> inputVoiceAnimationView() const { return inputVoiceAnimationView_; }

  // Outlets.
  std::shared_ptr<ui::PlaceholderTextView> myTextView() const { return myTextView_.lock(); }
  std::shared_ptr<VQVoiceButton> voiceButton() const { return voiceButton_.lock(); }
  std::shared_ptr<ui::Button> buttonLeft() const { return buttonLeft_.lock(); }
  std::shared_ptr<ui::Button> buttonRightOne() const { return buttonRightOne_.lock(); }
  std::shared_ptr<ui::Button> buttonRightTwo() const { return buttonRightTwo_.lock(); }
  std::shared_ptr<ui::Button> otherButton() const { return otherButton_.lock(); }
  std::shared_ptr<ui::LayoutConstraint> leftButtonWidthConstraint() const { return leftButtonWidth_; }
  std::shared_ptr<ui::LayoutConstraint> textViewLeftSpaceConstraint() const { return textViewLeftSpace_; }
  std::shared_ptr<ui::LayoutConstraint> textViewRightSpaceConstraint() const { return textViewRightSpace_; }
  std::shared_ptr<ui::LayoutConstraint> rightOneBtnRightSpaceConstraint() const { return rightOneBtnRightSpace_; }
  std::shared_ptr<ui::LayoutConstraint> rightTwoBtnWidthConstraint() const { return rightTwoBtnWidth_; }
  std::shared_ptr<ui::LayoutConstraint> otherBtnWidthConstraint() const { return otherBtnWidth_; }

  // Button actions.
  void buttonLeftClick();
  void buttonRightOneClick();
  void buttonRightTwoClick();
  void otherButtonClick();

  // The text view.
  bool shouldChangeTextInRange(ui::TextView& textView, base::Range range, const std::string& replacement) override;
  void textViewDidChange(ui::TextView& textView) override;
  // The emoji keyboard.
  void expressionViewInputEmoji(const std::string& emojiCode) override;
  void expressionViewDeleteBtnClick() override;
  void expressionViewSendMessage() override;
  void expressionViewAddEmojiBtnClick() override {}
  // The more panel.
  void moreFunctionViewPhotoAlbumBtnClick() override;
  void moreFunctionViewTakePhotosBtnClick() override;

  // Touches on the bar outside its controls stop here.
  void touchesBegan(const ui::Touch& touch) override {}
  void layoutSubviews() override;

 private:
  void configure(const std::shared_ptr<ui::View>& hostView, unsigned type, bool isFirstResponder, double width);
  void applyLayoutOfType(unsigned type);
  void connectActions();
  double heightOfText(const std::string& text) const;
  void makeVoiceStatus();
  void makeExpressionStatus();
  void makeMoreFunctionStatus();
  void changeToolBarHeightOnly();
  void setImagesForStatus(unsigned status);
  void keyboardWillShow(const base::Notification& n);
  void keyboardWillHide(const base::Notification& n);
  void setPanelShown(ui::View* panel, bool shown);
  void replaceText(base::Range range, const std::string& text);
  // Runs an animation of the bar that marks it moving until the animation completes.
  void animateMoving(double duration, const std::function<void()>& changes, std::function<void()> completion = {});
  void voiceTouchDown();
  void voiceTouchUp(bool inside);

  std::shared_ptr<VQExpressionView> expressionView_;
  std::shared_ptr<VQMoreFunctionView> moreFunctionView_;
  std::shared_ptr<VQInputVoiceAnimationView> inputVoiceAnimationView_;
  base::Range currentSelectedRange_;
  double superViewHeight_ = 0;
  unsigned currentToolBarStatus_ = StatusKeyboard;
  gfx::Rect originalFrameOfTextView_;
  gfx::Rect originalFrameOfSelf_;
  double maxTextViewHeight_ = 0;
  double toolBarDefaultHeight_ = 0;
  std::string currentTextViewContent_;
  bool isTextViewMoving_ = false;
  unsigned currentToolBarShowType_ = 0;
  double hiddenEmojiKeyboardAnimationTime_ = kStateAnimationTime;
  base::Value valueDic_ = base::Value::object();
  std::weak_ptr<VQInputTextViewDelegate> delegate_;
  std::function<void()> otherBtnClickCallbackBlock_;
  base::NotificationCenter::Token willShowToken_;
  base::NotificationCenter::Token willHideToken_;

  std::weak_ptr<ui::PlaceholderTextView> myTextView_;
  std::weak_ptr<VQVoiceButton> voiceButton_;
  std::weak_ptr<ui::Button> buttonLeft_;
  std::weak_ptr<ui::Button> buttonRightOne_;
  std::weak_ptr<ui::Button> buttonRightTwo_;
  std::weak_ptr<ui::Button> otherButton_;
  std::shared_ptr<ui::LayoutConstraint> leftButtonWidth_;
  std::shared_ptr<ui::LayoutConstraint> textViewLeftSpace_;
  std::shared_ptr<ui::LayoutConstraint> textViewRightSpace_;
  std::shared_ptr<ui::LayoutConstraint> rightOneBtnRightSpace_;
  std::shared_ptr<ui::LayoutConstraint> rightTwoBtnWidth_;
  std::shared_ptr<ui::LayoutConstraint> otherBtnWidth_;
};
