#pragma once
// Keeps the background workers busy until released: a test then sees the moment after a screen
// handed work off and before that work ran. Work handed off meanwhile queues behind more blockers
// than the pool has threads, so it cannot start before release(), however the threads are timed.
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/base/Background.h"

class BusyWorkers {
 public:
  explicit BusyWorkers(int blockers = 16) {
    for (int i = 0; i < blockers; ++i) {
      base::runInBackground([gate = gate_] {
        std::unique_lock lock(gate->mutex);
        gate->changed.wait(lock, [&] { return gate->open; });
      });
    }
  }
  ~BusyWorkers() { release(); }
  BusyWorkers(const BusyWorkers&) = delete;
  BusyWorkers& operator=(const BusyWorkers&) = delete;

  void release() {
    std::lock_guard lock(gate_->mutex);
    gate_->open = true;
    gate_->changed.notify_all();
  }

 private:
  struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
  };
  std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
};
