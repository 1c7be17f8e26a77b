/*
 * Base handling runs first; the action then runs from a copy, so it may replace itself while
 * running.
 */
#include "core/ui/VQTouchDownView.h"

void VQTouchDownView::touchesBegan(const ui::Touch& touch) {
  ui::View::touchesBegan(touch);
  if (auto action = touchDownAction_) action();
}
