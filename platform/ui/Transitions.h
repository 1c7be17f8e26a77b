#pragma once
// How long the screen keeps moving for pushes, pops and presentations, which run on a timer of
// their own (see ViewController::runTransition): for the testing driver, which waits for the screen
// to stop moving.
#include <optional>

namespace ui {

// When the last transition under way ends, on the clock; none when none is under way.
std::optional<double> endOfRunningTransitions();

}  // namespace ui
