#pragma once
// Main-thread-only objects (timers, the notification centre, the object store, views) say so at
// their entry points. In the checked build (the sanitizer build defines LUMORA_CHECK_MAIN_THREAD) a
// use from another thread stops the program at once with a message naming the object, rather than
// racing silently; elsewhere the check compiles to nothing.
#include "platform/base/RunLoop.h"

namespace base {

// Prints which object was used off the main thread, then aborts.
[[noreturn]] void mainThreadViolation(const char* what);

inline constexpr bool kChecksMainThread =
#ifdef LUMORA_CHECK_MAIN_THREAD
    true;
#else
    false;
#endif

inline void requireMainThread([[maybe_unused]] const char* what) {
  if constexpr (kChecksMainThread) {
    if (!RunLoop::main().isMainThread()) mainThreadViolation(what);
  }
}

}  // namespace base
