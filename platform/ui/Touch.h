#pragma once
// One finger on the glass. The window hit-tests where it went down and sends every phase of it to the
// same view and to the gesture recognisers on that view and its ancestors.
#include <memory>

#include "platform/gfx/Geometry.h"

namespace ui {

class View;
class Window;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
  TouchPhase phase = TouchPhase::Began;
  std::weak_ptr<View> view;      // the view hit when the touch began
  std::weak_ptr<Window> window;
  gfx::Point windowLocation;
  gfx::Point previousWindowLocation;
  int tapCount = 1;
  double timestamp = 0;

  // The location in a view's own coordinates (the window's when null).
  gfx::Point locationIn(const View* view) const;
  gfx::Point previousLocationIn(const View* view) const;
};

}  // namespace ui
