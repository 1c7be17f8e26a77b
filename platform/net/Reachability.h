#pragma once
// The one monitor of general network reachability (whether the phone has any network route, not a
// particular host). It is unknown until monitoring starts and gives its first answer on a later turn
// of the main queue; then reachable or not reachable. The simulated phone has a network switch: off
// makes the monitor answer not reachable and every transfer fail with "not connected" (-1009). The
// switch's network kind (Wi-Fi at start, or mobile data) is what a reachable answer reports, for the
// features that spare the user's data plan.
#include <atomic>
#include <functional>

namespace net {

class Reachability {
 public:
  enum class Status { Unknown = -1, NotReachable = 0, ReachableViaWWAN = 1, ReachableViaWiFi = 2 };

  static Reachability& shared();

  // Starts watching; a second call changes nothing. The first answer is posted to the main queue.
  void startMonitoring();
  Status status() const { return status_.load(); }
  bool isReachable() const;

  // The simulated phone's network switch (on at start). Safe from any thread.
  void setNetworkEnabled(bool enabled);
  bool isNetworkEnabled() const { return networkEnabled_.load(); }
  enum class NetworkKind { WiFi, Cellular };
  void setNetworkKind(NetworkKind kind);
  NetworkKind networkKind() const { return networkKind_.load(); }

  // Runs on the main queue whenever the status changes.
  void setStatusChangeHandler(std::function<void(Status)> handler);

 private:
  Reachability() = default;
  void answer();

  std::atomic<Status> status_{Status::Unknown};
  std::atomic<bool> networkEnabled_{true};
  std::atomic<NetworkKind> networkKind_{NetworkKind::WiFi};
  std::atomic<bool> monitoring_{false};
  std::function<void(Status)> handler_;  // main thread only
};

}  // namespace net
