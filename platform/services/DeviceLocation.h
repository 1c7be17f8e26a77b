#pragma once
// Where the phone is, and the requester that asks for it. The simulated phone has no GPS: its
// position (or a failure to find it) is set by a test or the console and holds until changed. A
// requester that starts updating hears the position, or the failure, on the main queue, as the real
// service's callbacks arrive; it hears nothing once its delegate is gone or it was stopped.
#include <memory>
#include <optional>
#include <string>

#include "platform/base/WeakSelf.h"

namespace services {

struct Coordinate {
  double latitude = 0;
  double longitude = 0;
  bool operator==(const Coordinate&) const = default;
};

// The great-circle distance between two coordinates, in metres.
double distanceInMetres(const Coordinate& a, const Coordinate& b);

struct LocationError {
  int code = 0;
  std::string description;
};

class DeviceLocationDelegate {
 public:
  virtual ~DeviceLocationDelegate() = default;
  virtual void didUpdateLocation(const Coordinate& coordinate) {}
  virtual void didFailToLocate(const LocationError& error) {}
};

class DeviceLocation : public base::WeakSelf<DeviceLocation> {
 public:
  static constexpr int kErrorLocationUnknown = 0;
  static constexpr int kErrorDenied = 1;

  // --- The phone's position, shared by every requester. Until set, the phone stands in the middle
  // of the capital.
  static void setPosition(const Coordinate& coordinate);
  // Locating fails from now on with this error.
  static void setFailure(LocationError error);
  // The position, none while locating fails.
  static std::optional<Coordinate> position();

  // --- One requester.
  void setDelegate(std::weak_ptr<DeviceLocationDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<DeviceLocationDelegate> delegate() const { return delegate_.lock(); }
  void startUpdatingLocation();
  void stopUpdatingLocation() { updating_ = false; }
  bool isUpdating() const { return updating_; }

 private:
  std::weak_ptr<DeviceLocationDelegate> delegate_;
  bool updating_ = false;
};

}  // namespace services
