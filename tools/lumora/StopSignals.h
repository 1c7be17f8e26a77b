#pragma once
// Ctrl-C and SIGTERM end the session through the run loop, so that the temporary folders (a fresh
// device, the demo server's uploads) are removed as on "quit".
#include <functional>

namespace lumora_console {

// `onStop` runs on the main queue soon after the first stop signal.
void watchStopSignals(std::function<void()> onStop);

}  // namespace lumora_console
