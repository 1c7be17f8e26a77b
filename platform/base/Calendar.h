#pragma once
// The Gregorian calendar in a time zone: the fields of an instant, instants from fields, and
// differences between instants counted in calendar units. Week numbering follows the locale's
// first weekday, as the phone's current calendar does.
#include <optional>

#include "platform/base/Date.h"
#include "platform/base/Locale.h"
#include "platform/base/TimeZone.h"

namespace base {

// Calendar units, combined as a bit set to say which components to compute.
namespace CalendarUnit {
constexpr unsigned Year = 1u << 0;
constexpr unsigned Month = 1u << 1;
constexpr unsigned Day = 1u << 2;
constexpr unsigned Hour = 1u << 3;
constexpr unsigned Minute = 1u << 4;
constexpr unsigned Second = 1u << 5;
constexpr unsigned Weekday = 1u << 6;
constexpr unsigned WeekdayOrdinal = 1u << 7;
constexpr unsigned WeekOfMonth = 1u << 8;
constexpr unsigned WeekOfYear = 1u << 9;
constexpr unsigned All = (1u << 10) - 1;
}  // namespace CalendarUnit

// Fields of a date, or of a difference between two dates; a field not asked for is absent.
// Months count from 1, weekdays from 1 (Sunday) to 7 (Saturday).
struct DateComponents {
  std::optional<int> year = {};
  std::optional<int> month = {};
  std::optional<int> day = {};
  std::optional<int> hour = {};
  std::optional<int> minute = {};
  std::optional<int> second = {};
  std::optional<int> weekday = {};
  std::optional<int> weekdayOrdinal = {};
  std::optional<int> weekOfMonth = {};
  std::optional<int> weekOfYear = {};
  bool operator==(const DateComponents&) const = default;
};

class Calendar {
 public:
  explicit Calendar(TimeZone zone = TimeZone::current(), Locale locale = Locale::current());
  // The Gregorian calendar in the current time zone and locale.
  static Calendar current() { return Calendar(); }

  const TimeZone& timeZone() const { return zone_; }
  const Locale& locale() const { return locale_; }

  DateComponents components(unsigned units, Date date) const;
  // The difference from `from` to `to`, larger units first: asking for days and hours of 26 h gives
  // 1 day and 2 hours. Every field truncates towards zero and carries the sign of the difference.
  // Weekday and weekday ordinal name positions, not lengths, and are left out of a difference; a
  // week of month or of year counts whole weeks.
  DateComponents components(unsigned units, Date from, Date to) const;
  // The instant of the fields (year, month, day, hour, minute, second; absent ones count as the
  // first possible value). Fields out of range roll over into the next unit (month 13 is January of
  // the next year).
  std::optional<Date> date(const DateComponents& components) const;
  // 00:00:00 of the instant's day.
  Date startOfDay(Date date) const;

 private:
  TimeZone zone_;
  Locale locale_;
};

}  // namespace base
