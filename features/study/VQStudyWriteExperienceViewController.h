#pragma once
// Writing one experience of a material ("VQStudyWriteExperienceViewController" of the storyboard
// "Study"): a text page with dictation from the keyboard's accessory bar and "发布". A blank text is
// refused; one publication goes out at a time. The material page sets `dataId`.
#include <memory>
#include <string>

#include "core/ui/VQBaseViewController.h"
#include "input/VQInputAccessoryViewDelegate.h"
#include "platform/base/NotificationCenter.h"

namespace ui {
class PlaceholderTextView;
}
class VQInputAccessoryView;

class VQStudyWriteExperienceViewController : public VQBaseViewController, public VQInputAccessoryViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Study";
  static constexpr const char* kIdentifier = "VQStudyWriteExperienceViewController";

  std::string dataId;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void publishBtnClick();
  void textViewWillBeginDragging() override;

  const std::shared_ptr<ui::PlaceholderTextView>& textView() const { return textView_; }
  bool isPublishing() const { return publishing_; }

 private:
  void keyboardChanged(double keyboardHeight);

  std::shared_ptr<ui::PlaceholderTextView> textView_;
  std::shared_ptr<VQInputAccessoryView> accessoryBar_;
  bool publishing_ = false;
  bool keyboardManagerWasEnabled_ = true;
  base::NotificationCenter::Token keyboardShowObserver_;
  base::NotificationCenter::Token keyboardHideObserver_;
};
