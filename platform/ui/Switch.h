/*
 * Declares the switch control. on_ holds the state that isOn reports and draw reads, onTint_
 * replaces the default green when set, and sizeThatFits answers 51 by 31 whatever size is offered.
 */
#pragma once
// An on/off switch: a tap toggles it and sends value-changed.
#include <optional>

#include "platform/ui/Control.h"

namespace ui {

class Switch : public Control {
 public:
  Switch();

  bool isOn() const { return on_; }
  void setOn(bool on, bool animated = false);
  std::optional<gfx::Color> onTintColor() const { return onTint_; }
  void setOnTintColor(std::optional<gfx::Color> color) { onTint_ = color; setNeedsDisplay(); }

  gfx::Size sizeThatFits(gfx::Size size) const override { return {51, 31}; }
  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
  std::string debugDetails() const override;

 protected:
  void endTracking(const Touch& touch, bool inside) override;

 private:
  bool on_ = false;
  std::optional<gfx::Color> onTint_;
};

}  // namespace ui
