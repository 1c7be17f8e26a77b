#pragma once
// The progress of one transfer. The engine thread updates the counts; any thread may read them. A
// change handler, when set, runs on the main queue (coalesced: at most one pending call at a time).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace net {

class Progress : public std::enable_shared_from_this<Progress> {
 public:
  // -1 total: unknown yet.
  int64_t completedUnitCount() const { return completed_.load(); }
  int64_t totalUnitCount() const { return total_.load(); }
  // completed / total, 0 while the total is unknown, 1 once finished.
  double fractionCompleted() const;
  bool isFinished() const { return finished_.load(); }

  void setChangeHandler(std::function<void(const Progress&)> handler);

  // Engine side: safe from any thread.
  void update(int64_t completed, int64_t total);
  void finish();

 private:
  void notify();

  std::atomic<int64_t> completed_{0};
  std::atomic<int64_t> total_{-1};
  std::atomic<bool> finished_{false};
  std::atomic<bool> notificationPending_{false};
  mutable std::mutex handlerMutex_;
  std::function<void(const Progress&)> handler_;
};

}  // namespace net
