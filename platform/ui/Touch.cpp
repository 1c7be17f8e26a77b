/*
 * Converts the touch's stored window positions into a view's own coordinates, or returns them
 * unchanged when no view is given.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/View.h"

namespace ui {

gfx::Point Touch::locationIn(const View* view) const {
  return view ? view->convertPointFrom(windowLocation, nullptr) : windowLocation;
}

gfx::Point Touch::previousLocationIn(const View* view) const {
  return view ? view->convertPointFrom(previousWindowLocation, nullptr) : previousWindowLocation;
}

}  // namespace ui
