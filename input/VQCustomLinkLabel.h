#pragma once
// A link label that also reports taps outside its links, when asked to, and darkens while a finger
// is down on it, so that a whole text block can act as one button around its links.
#include <memory>

#include "input/VQCustomLinkLabelDelegate.h"
#include "platform/ui/LinkLabel.h"

class VQCustomLinkLabel : public ui::LinkLabel {
 public:
  using ui::LinkLabel::LinkLabel;

  // The background while a finger is down.
  static gfx::Color pressedColor() { return gfx::Color::rgba(0.34, 0.42, 0.58, 0.3); }

  bool isOutsideLinkEnable() const { return isOutsideLinkEnable_; }
  void setIsOutsideLinkEnable(bool enable) { isOutsideLinkEnable_ = enable; }
  std::shared_ptr<VQCustomLinkLabelDelegate> clickDelegate() const { return clickDelegate_.lock(); }
  void setClickDelegate(std::weak_ptr<VQCustomLinkLabelDelegate> delegate) { clickDelegate_ = std::move(delegate); }

  void touchesBegan(const ui::Touch& touch) override;
  void touchesMoved(const ui::Touch& touch) override;
  void touchesEnded(const ui::Touch& touch) override;
  void touchesCancelled(const ui::Touch& touch) override;

 private:
  bool isOutsideLinkEnable_ = false;
  std::weak_ptr<VQCustomLinkLabelDelegate> clickDelegate_;
};
