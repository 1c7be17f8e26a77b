#pragma once
// The explanation shown when the fingerprint switch cannot be turned on: a card over the whole
// screen that says why, with one button that dismisses it through the delegate.
#include <memory>

#include "platform/ui/View.h"

namespace ui {
class Button;
}

class VQTouchIDSettingView;

class VQTouchIDSettingViewDelegate {
 public:
  virtual ~VQTouchIDSettingViewDelegate() = default;
  virtual void understandSettingView(VQTouchIDSettingView& view) {}
};

class VQTouchIDSettingView : public ui::View {
 public:
  static constexpr const char* kExplanation = "您的设备暂不支持指纹识别，或尚未在系统设置中录入指纹";
  static constexpr const char* kDoneTitle = "我知道了";

  static std::shared_ptr<VQTouchIDSettingView> initWithDelegate(std::weak_ptr<VQTouchIDSettingViewDelegate> delegate);

  std::shared_ptr<ui::View> contentView;
  std::shared_ptr<ui::Button> doneButton;

  // Onto the key window, the card growing from nothing in 0.35 s.
  void show();
  void hidden();
  void understandSetting();
  void layoutSubviews() override;

 private:
  std::weak_ptr<VQTouchIDSettingViewDelegate> delegate_;
};
