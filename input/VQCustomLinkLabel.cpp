/*
 * Passes every touch phase to the base link label first, then recolours: pressed on begin, clear
 * on any move, cancel or end. Only at the end is a touch that is not on a link reported to the
 * click delegate, and only when outside taps are enabled.
 */
#include "input/VQCustomLinkLabel.h"

#include "platform/ui/Touch.h"

void VQCustomLinkLabel::touchesBegan(const ui::Touch& touch) {
  ui::LinkLabel::touchesBegan(touch);
  setBackgroundColor(pressedColor());
}

void VQCustomLinkLabel::touchesMoved(const ui::Touch& touch) {
  ui::LinkLabel::touchesMoved(touch);
  setBackgroundColor(gfx::Color::clearColor());
}

void VQCustomLinkLabel::touchesCancelled(const ui::Touch& touch) {
  ui::LinkLabel::touchesCancelled(touch);
  setBackgroundColor(gfx::Color::clearColor());
}

void VQCustomLinkLabel::touchesEnded(const ui::Touch& touch) {
  auto keep = shared_from_this();  // the link action or the delegate may let go of the label
  ui::LinkLabel::touchesEnded(touch);
  setBackgroundColor(gfx::Color::clearColor());
  if (linkAt(touch.locationIn(this)) || !isOutsideLinkEnable_) return;
  if (auto delegate = clickDelegate()) delegate->onClickLinkLabelOutsideLink(*this);
}
