#pragma once
// The overlay that covers the screen above the comment bar while a finger holds the press-to-talk
// button, with a prompt that tells how to cancel. Made from the nib "VQInputVoiceAnimationView".
#include <memory>

#include "platform/ui/View.h"

namespace ui {
class Label;
}

class VQInputVoiceAnimationView : public ui::View {
 public:
  static constexpr const char* kNibName = "VQInputVoiceAnimationView";
  static constexpr const char* kSlideUpPrompt = "手指上滑，取消发送";
  static constexpr const char* kReleasePrompt = "松开手指，取消发送";

  // The overlay at x 0, y 0, the screen's width, superViewHeight − toolBarDefaultHeight high.
  static std::shared_ptr<VQInputVoiceAnimationView> getInstance(double superViewHeight, double toolBarDefaultHeight);

  // The nib's objects: a dark rounded panel with an animation view and the prompt under it.
  VQInputVoiceAnimationView();

  // 0: the slide-up prompt on a clear background; 1: the release prompt on red; others: nothing.
  void setPromptLabelStatus(int status);

  std::shared_ptr<ui::View> animationView() const { return animationView_.lock(); }
  std::shared_ptr<ui::Label> promtLabel() const { return promtLabel_.lock(); }

  void layoutSubviews() override;

 private:
  std::weak_ptr<ui::View> panel_;
  std::weak_ptr<ui::View> animationView_;
  std::weak_ptr<ui::Label> promtLabel_;
};
