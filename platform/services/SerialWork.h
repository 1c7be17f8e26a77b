#pragma once
// Work done in order on the background workers, one job at a time (a serial queue): the recorder's
// encoding, the player's decoding. Its jobs count as outstanding background work until they ran.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace services {

class SerialWork : public std::enable_shared_from_this<SerialWork> {
 public:
  static std::shared_ptr<SerialWork> make() { return std::make_shared<SerialWork>(); }

  // Runs the job after every job added before it, on a background thread.
  void add(std::function<void()> job);
  // Blocks until every job added so far has run.
  void waitUntilIdle();

 private:
  void drain();

  std::mutex mutex_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool running_ = false;
};

}  // namespace services
