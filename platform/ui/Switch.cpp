/*
 * Holds the switch's state and turns taps into changes. endTracking toggles it through setOn and
 * then sends value-changed. setOn stores the state and asks for a redraw. draw paints a
 * pill-shaped track, using the optional on-tint or green when on and light grey when off, with a
 * white round knob.
 */
#include "platform/ui/Switch.h"

#include "platform/gfx/DrawingContext.h"

namespace ui {

Switch::Switch() : Control(gfx::Rect{0, 0, 51, 31}) { setOpaque(false); }

void Switch::setOn(bool on, bool) {
  on_ = on;
  setNeedsDisplay();
}

void Switch::endTracking(const Touch&, bool inside) {
  if (!inside) return;
  setOn(!on_, true);
  sendActionsForControlEvents(ControlEventValueChanged);
}

void Switch::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  const gfx::Rect b = bounds();
  // A radius of half the height makes both ends of the track fully round; at the default height of
  // 31 it is 15.5.
  const double r = b.height() / 2;
  context.saveState();
  context.setFillColor(on_ ? onTint_.value_or(gfx::Color::rgb255(76, 217, 100)) : gfx::Color::white(0.9, 1));
  context.fillPath(gfx::Path::roundedRect(b, r));
  context.setFillColor(gfx::Color::whiteColor());
  // The knob is inset 2 points on every side, so at height 31 it is 27 across; with width 51 it
  // sits at x 2 when off and at x 22 when on.
  const double knob = b.height() - 4;
  context.fillEllipse({on_ ? b.maxX() - knob - 2 : b.x() + 2, b.y() + 2, knob, knob});
  context.restoreState();
}

std::string Switch::debugDetails() const {
  const std::string state = Control::debugDetails();
  // The state word comes first, and the base class's details follow after a space only when they
  // are non-empty, so a bare "on" or "off" is possible.
  return std::string(on_ ? "on" : "off") + (state.empty() ? "" : " " + state);
}

}  // namespace ui
