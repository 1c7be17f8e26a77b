/*
 * Keeps one process-wide phone position, or a location failure, behind a mutex, and lets each
 * DeviceLocation requester report it to its delegate. Tests or the console write the state through
 * the static setters. Starting updates posts one task to the main run loop, and that task reports
 * the state as it is when it runs, not as it was when started. A process reset puts the phone back
 * at the starting position.
 */
#include "platform/services/DeviceLocation.h"

#include <cmath>
#include <mutex>
#include <numbers>
#include <variant>

#include "platform/base/ProcessReset.h"
#include "platform/base/RunLoop.h"
#include "platform/services/ServiceJournal.h"

namespace services {
namespace {

constexpr Coordinate kStartingPosition{39.9087, 116.3975};
constexpr double kEarthRadius = 6371000;

struct Phone {
  std::mutex mutex;
  std::variant<Coordinate, LocationError> where = kStartingPosition;
};

Phone& phone() {
  // Allocated on first use and never freed, so it outlives static destructors. The reset hook is
  // registered once, with it.
  static Phone* made = [] {
    auto* p = new Phone();  // lives for the process
    base::registerReset(base::ResetStage::Services, [p] {
      std::lock_guard lock(p->mutex);
      p->where = kStartingPosition;
    });
    return p;
  }();
  return *made;
}

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

}  // namespace

// Haversine formula on a sphere of kEarthRadius metres, with h clamped to 1 so rounding cannot
// push asin out of its domain. Example: two points one degree of latitude apart on one meridian
// give about 111195 m.
double distanceInMetres(const Coordinate& a, const Coordinate& b) {
  const double dLat = radians(b.latitude - a.latitude);
  const double dLon = radians(b.longitude - a.longitude);
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(radians(a.latitude)) * std::cos(radians(b.latitude)) * std::sin(dLon / 2) * std::sin(dLon / 2);
  return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

void DeviceLocation::setPosition(const Coordinate& coordinate) {
  auto& p = phone();
  std::lock_guard lock(p.mutex);
  p.where = coordinate;
}

void DeviceLocation::setFailure(LocationError error) {
  auto& p = phone();
  std::lock_guard lock(p.mutex);
  p.where = std::move(error);
}

std::optional<Coordinate> DeviceLocation::position() {
  auto& p = phone();
  std::lock_guard lock(p.mutex);
  if (const auto* at = std::get_if<Coordinate>(&p.where)) return *at;
  return std::nullopt;
}

void DeviceLocation::startUpdatingLocation() {
  ServiceJournal::shared().record("DeviceLocation.startUpdatingLocation");
  updating_ = true;
  // One report per call, on a later turn of the main queue. A stop before the task runs, or a
  // delegate gone by then, means no report.
  base::RunLoop::main().post(guarded<DeviceLocation>([](DeviceLocation& self) {
    if (!self.updating_) return;
    auto delegate = self.delegate();
    if (!delegate) return;
    // The state is copied under the lock and the delegate is called after the lock is released. A
    // delegate that sets the position again therefore does not deadlock on the non-recursive
    // mutex.
    std::variant<Coordinate, LocationError> where;
    {
      auto& p = phone();
      std::lock_guard lock(p.mutex);
      where = p.where;
    }
    if (const auto* at = std::get_if<Coordinate>(&where)) {
      delegate->didUpdateLocation(*at);
    } else {
      delegate->didFailToLocate(std::get<LocationError>(where));
    }
  }));
}

}  // namespace services
