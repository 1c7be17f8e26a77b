#pragma once
// Background work: a small pool of worker threads. Work that must touch the interface hops back to
// the main queue with RunLoop::main().post, or uses the completion form below.
#include <functional>

namespace base {

// Runs the work on a background thread.
void runInBackground(std::function<void()> work);
// Runs the work on a background thread, then the completion on the main queue.
void runInBackground(std::function<void()> work, std::function<void()> completionOnMain);

}  // namespace base
