#pragma once
// Background work: a small pool of worker threads. Work that must touch the interface uses the
// completion form below, or hops back with base::onMainQueue (platform/base/WeakSelf.h).
#include <functional>

namespace base {

// Starts the pool's threads now (they start with the first work otherwise). A thread started while
// another thread is loading a shared library waits for the loader to finish (a new thread's
// thread-local storage is set up under the loader's lock): whoever is about to load one on a thread of
// its own while the main thread works on starts the pool first.
void startBackgroundWorkers();

// Runs the work on a background thread.
void runInBackground(std::function<void()> work);
// Runs the work on a background thread, then the completion on the main queue.
void runInBackground(std::function<void()> work, std::function<void()> completionOnMain);

}  // namespace base
