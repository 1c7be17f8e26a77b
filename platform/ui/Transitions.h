#pragma once
// How long the screen keeps moving for pushes, pops and presentations, which run on a timer of
// their own (see ViewController::runTransition): for the testing driver, which waits for the screen
// to stop moving. And the flips of single views (View::transition), for the renderer.
#include <optional>

#include "platform/gfx/Image.h"

namespace ui {

class View;

// When the last transition under way ends, on the clock; none when none is under way.
std::optional<double> endOfRunningTransitions();

// A flip of a view under way, as it shows now. The view turns a half turn about its horizontal
// axis through its centre: its old look turns away for the first half of the time until it is seen
// edge on, then the new look turns in for the second half. Flipped from the top, the top edge comes
// towards the viewer; from the bottom, the bottom edge does.
struct FlipShown {
  // The old look (the view's bounds as they were drawn when the flip began) while it turns away;
  // null once the new look, the view as it is now, turns in.
  gfx::ImagePtr before;
  // How far the face shown is turned, in radians between -π/2 and π/2; positive brings its top
  // edge towards the viewer.
  double angle = 0;
};
// Nothing when no flip of the view is under way.
std::optional<FlipShown> flipShownNow(const View& view);

}  // namespace ui
