#pragma once
// A time zone of the system's tz database ("Asia/Shanghai", "UTC", "GMT+08:00"). The process has one
// current zone: taken from $TZ or the system at first use, settable by the client and by tests.
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Date.h"

namespace base {

class TimeZone {
 public:
  // The named zone, or nullopt for a name the tz database does not know.
  static std::optional<TimeZone> named(std::string_view identifier);
  static TimeZone utc();

  static TimeZone current();
  static void setCurrent(const TimeZone& zone);
  // Back to the zone of $TZ or the system.
  static void resetCurrent();

  const std::string& identifier() const { return identifier_; }
  // The zone's offset from UTC at the instant, daylight saving included.
  int secondsFromGMT(Date at) const;

  bool operator==(const TimeZone&) const = default;

 private:
  explicit TimeZone(std::string identifier) : identifier_(std::move(identifier)) {}
  static TimeZone system();

  std::string identifier_;
};

}  // namespace base
