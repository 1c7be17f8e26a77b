#pragma once
// Reads the console's lines on a background thread and hands each to the main queue, so that the
// run loop keeps turning while the user thinks. The thread is left to end with the process: it may
// sit in a read that nothing can interrupt portably.
#include <functional>
#include <string>

namespace lumora_console {

// `onLine` and then, at the end of input, `onEnd` run on the main queue.
void readConsoleLines(std::function<void(std::string line)> onLine, std::function<void()> onEnd);

}  // namespace lumora_console
