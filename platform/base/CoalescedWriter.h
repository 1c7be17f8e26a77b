#pragma once
// Writes a store's state to its file off the main thread, once per run-loop turn however many
// changes the turn made: login sets a handful of values in one turn, and each whole-file write
// ends in an fsync. The store's memory stays the truth for reads; only the file lags behind.
//
// The write function takes its own snapshot of the state (under the store's lock) and writes it;
// writes never overlap, and a change made while one runs is written by the next. A write that fails
// stays pending: flush() tries it again and says whether the file now holds the newest state.
// Pending writes are flushed when the program exits normally and at a process reset.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace base {

class CoalescedWriter {
 public:
  // `write` runs on a background thread, or on the caller's inside flush(); true when it succeeded.
  explicit CoalescedWriter(std::function<bool()> write);
  CoalescedWriter(const CoalescedWriter&) = delete;
  CoalescedWriter& operator=(const CoalescedWriter&) = delete;

  // The state changed: a write is scheduled for the end of the current turn. Safe from any thread.
  void changed();
  // Waits for a running write, then writes what is still pending on the calling thread; true when
  // the file holds the newest state.
  bool flush();
  // Drops what is pending without writing it (the state it came from was forgotten).
  void discard();

  // Writes attempted so far (tests count them).
  uint64_t writeCount() const;

 private:
  void writeInBackground();

  std::function<bool()> write_;
  std::mutex writing_;  // held for the whole of a write: writes never overlap
  mutable std::mutex mutex_;
  bool dirty_ = false;
  bool scheduled_ = false;
  uint64_t writes_ = 0;
};

}  // namespace base
