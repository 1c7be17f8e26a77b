/*
 * Keeps a control's enabled, selected and highlighted flags and its actions, each tagged with a
 * mask of events, and turns one tracked touch into control events. touchesBegan starts tracking
 * only on an enabled control and highlights it. touchesMoved reports drags inside or outside the
 * slop rectangle, plus enter or exit when the touch crosses it. touchesEnded or touchesCancelled
 * stop tracking and send the final event. Every state setter asks for layout.
 */
#include "platform/ui/Control.h"

#include "platform/ui/Touch.h"

namespace ui {

void Control::setEnabled(bool enabled) {
  enabled_ = enabled;
  // Disabling also drops the highlight; enabling again does not bring it back.
  if (!enabled) highlighted_ = false;
  setNeedsLayout();
}

void Control::setSelected(bool selected) {
  selected_ = selected;
  setNeedsLayout();
}

void Control::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  setNeedsLayout();
}

unsigned Control::state() const {
  // Bits combine; a highlighted, selected control gives 1 | 4 = 5.
  unsigned s = ControlStateNormal;
  if (highlighted_) s |= ControlStateHighlighted;
  if (!enabled_) s |= ControlStateDisabled;
  if (selected_) s |= ControlStateSelected;
  return s;
}

void Control::addAction(ControlEvents events, Action action) {
  // An empty action is dropped without a word.
  if (action) actions_.push_back({events, std::move(action)});
}

void Control::removeActions(ControlEvents events) {
  // Only the given bits are cleared from each entry: one added for TouchDown | TouchUpInside still
  // runs on TouchUpInside after removeActions(TouchDown). Entries left with no bits are erased.
  for (auto& e : actions_) e.events &= ~events;
  std::erase_if(actions_, [](const Entry& e) { return e.events == 0; });
}

bool Control::hasActions(ControlEvents events) const {
  for (const auto& e : actions_) {
    if (e.events & events) return true;
  }
  return false;
}

void Control::sendActionsForControlEvents(ControlEvents events) {
  // Holds the control alive while actions run, when a shared_ptr owns it.
  auto keep = weak_from_this().lock();
  // The due actions are copied out first, so an action that adds or removes actions does not
  // change the list being walked.
  std::vector<Action> due;
  for (const auto& e : actions_) {
    if (e.events & events) due.push_back(e.action);
  }
  for (auto& action : due) action(*this);
}

bool Control::isInsideForTracking(const Touch& touch) const {
  // Negative insets grow the bounds by 70 on each side; a 44-point-wide control tracks from x =
  // -70 to 114.
  return bounds().insetBy(-kTrackingSlop, -kTrackingSlop).contains(touch.locationIn(this));
}

void Control::touchesBegan(const Touch& touch) {
  // Without tracking_, the moved, ended and cancelled handlers return at once.
  if (!enabled_) return;
  tracking_ = true;
  inside_ = true;
  setHighlighted(true);
  // A repeat tap sends both bits in one call, so an action added for both runs once.
  sendActionsForControlEvents(touch.tapCount > 1 ? ControlEventTouchDown | ControlEventTouchDownRepeat
                                                 : ControlEventTouchDown);
}

void Control::touchesMoved(const Touch& touch) {
  if (!tracking_) return;
  const bool inside = isInsideForTracking(touch);
  ControlEvents events = inside ? ControlEventTouchDragInside : ControlEventTouchDragOutside;
  // inside_ starts true from touchesBegan, so the first move outside adds DragExit.
  if (inside != inside_) events |= inside ? ControlEventTouchDragEnter : ControlEventTouchDragExit;
  inside_ = inside;
  setHighlighted(inside);
  sendActionsForControlEvents(events);
}

void Control::touchesEnded(const Touch& touch) {
  if (!tracking_) return;
  tracking_ = false;
  const bool inside = isInsideForTracking(touch);
  setHighlighted(false);
  // endTracking runs before the up event, so up-inside actions see the subclass's change.
  endTracking(touch, inside);
  sendActionsForControlEvents(inside ? ControlEventTouchUpInside : ControlEventTouchUpOutside);
}

void Control::touchesCancelled(const Touch& touch) {
  if (!tracking_) return;
  tracking_ = false;
  setHighlighted(false);
  sendActionsForControlEvents(ControlEventTouchCancel);
}

std::string Control::debugDetails() const {
  std::string s;
  if (!enabled_) s += " disabled";
  if (selected_) s += " selected";
  if (highlighted_) s += " highlighted";
  // Drops the leading space: "disabled selected".
  return s.empty() ? s : s.substr(1);
}

}  // namespace ui
