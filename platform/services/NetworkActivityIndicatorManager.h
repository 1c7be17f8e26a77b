#pragma once
// The HTTP client's manager of the status bar's network-activity spinner: once enabled, the spinner
// shows while at least one request runs. Requests report their start and end from any thread; the
// visibility changes reach the application's status bar on the main queue.
#include <functional>
#include <mutex>

namespace services {

class NetworkActivityIndicatorManager {
 public:
  static NetworkActivityIndicatorManager& shared();

  void setEnabled(bool enabled);
  bool isEnabled() const;

  void incrementActivityCount();
  // A stray extra decrement leaves the count at 0.
  void decrementActivityCount();
  int activityCount() const;

  // Enabled and at least one request running.
  bool isNetworkActivityIndicatorVisible() const;

 private:
  NetworkActivityIndicatorManager() = default;
  void update(const std::function<void(bool& enabled, int& count)>& change);

  mutable std::mutex mutex_;
  bool enabled_ = false;
  int count_ = 0;
};

}  // namespace services
