#pragma once
// The simulated phone's location permission: whether location services are on, and the
// application's authorisation with the platform's values. Set by tests and the console.
namespace services {

enum class LocationAuthorizationStatus {
  NotDetermined = 0,
  Restricted = 1,
  Denied = 2,
  AuthorizedAlways = 3,
  AuthorizedWhenInUse = 4,
};

class LocationPermission {
 public:
  static LocationPermission& shared();

  bool locationServicesEnabled() const { return enabled_; }
  void setLocationServicesEnabled(bool enabled) { enabled_ = enabled; }
  LocationAuthorizationStatus authorizationStatus() const { return status_; }
  void setAuthorizationStatus(LocationAuthorizationStatus status) { status_ = status; }

 private:
  LocationPermission() = default;
  bool enabled_ = true;
  LocationAuthorizationStatus status_ = LocationAuthorizationStatus::NotDetermined;
};

}  // namespace services
