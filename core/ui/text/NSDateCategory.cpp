/*
 * Turns dates into the Chinese texts that lists, notices and feeds show, and offers date
 * arithmetic and calendar tests. Relative texts pick a step either from the seconds elapsed,
 * through recentDescription, or from whether the date's calendar day is today or the day before,
 * through dayRelativeToNow. Arithmetic adds fixed multiples of 60, 3,600 and 86,400 s, while field
 * reads go through the current calendar and read an unset field as 0.
 */
#include "core/ui/text/NSDateCategory.h"

#include <cstdlib>

#include "core/ui/text/WholeUnits.h"
#include "platform/base/DateFormatter.h"
#include "platform/base/Strings.h"
#include "platform/base/TimeZone.h"

namespace NSDateCategory {

namespace {

constexpr double kMinute = 60;
constexpr double kHour = 3600;
constexpr double kDay = 86400;
constexpr double kWeek = 604800;
// Thirty days of 86,400 s each, and a 365-day year with no leap day.
constexpr double kThirtyDays = 2592000;
constexpr double kYear = 31536000;
// A value above this is taken as milliseconds: 1.4e11 ms is about 4.4 years after 1970, while
// 1.4e11 s lies thousands of years ahead.
constexpr double kMillisecondLimit = 140000000000.0;

// Every text is made by a formatter of its own, in the current locale and time zone.
std::string text(Date date, const char* pattern) { return base::DateFormatter(pattern).string(date); }

// Seconds from the date to now, positive in the past.
double secondsAgo(Date date) { return -date.timeIntervalSinceNow(); }

base::DateComponents fields(Date date, unsigned units) {
  return base::Calendar::current().components(units, date);
}

// Reads one component through a pointer to its optional member; a component the calendar leaves
// unset gives 0.
int64_t field(Date date, unsigned unit, std::optional<int> base::DateComponents::*member) {
  return (fields(date, unit).*member).value_or(0);
}

// The steps shared by the notice-list and feed texts; empty when the date is 30 days old or more.
std::string recentDescription(double s) {
  if (s < kMinute) return "1分钟内";
  // %.f rounds to whole units, so s = 170 gives 2.83 → "3分钟前" and s = 3,590 gives 59.83 → "60分钟前".
  // A future date has negative s and lands in "1分钟内".
  if (s < kHour) return base::format("%.f分钟前", s / kMinute);
  if (s < kDay) return base::format("%.f小时前", s / kHour);
  if (s < kThirtyDays) return base::format("%.f天前", s / kDay);
  return {};
}

enum class Relation { Same, Previous, Other };

// Compares the calendar days of the date and now through their "yyyy-MM-dd" texts; the day before
// is the one whose start lies exactly 86,400 s before today's.
Relation dayRelativeToNow(Date date) {
  const base::DateFormatter formatter("yyyy-MM-dd");
  const std::string dateDay = formatter.string(date);
  const std::string today = formatter.string(Date::now());
  if (dateDay == today) return Relation::Same;
  // Each day text is parsed back to that day's start; if either parse fails, the day counts as
  // Other.
  const auto dateStart = formatter.date(dateDay);
  const auto todayStart = formatter.date(today);
  if (dateStart && todayStart && todayStart->timeIntervalSince(*dateStart) == kDay) return Relation::Previous;
  return Relation::Other;
}

}  // namespace

std::string noticeCellTimeIntervalDescription(Date date) {
  const double s = secondsAgo(date);
  if (auto recent = recentDescription(s); !recent.empty()) return recent;
  // Between 30 and 365 days old, the year is dropped only when it matches this year; 40 days old
  // but last year keeps yyyy-MM-dd.
  if (s < kYear) return text(date, year(date) == year(Date::now()) ? "MM-dd" : "yyyy-MM-dd");
  return text(date, "yyyy-MM-dd");
}

std::string timeIntervalDescription(Date date) {
  const double s = secondsAgo(date);
  if (auto recent = recentDescription(s); !recent.empty()) return recent;
  // Up to 365 days the text is month and day with no year, even across a year change.
  if (s < kYear) return text(date, "M月d日");
  // Rounded years: s = 1.6 × 31,536,000 gives "2年前".
  return base::format("%.f年前", s / kYear);
}

std::string minuteDescription(Date date) {
  switch (dayRelativeToNow(date)) {
    case Relation::Same:
      // The locale's AM/PM marker comes before a 12-hour clock; any other day, past or future,
      // gets the full date.
      return text(date, "ah:mm");
    case Relation::Previous:
      return base::format("昨天 %@", text(date, "ah:mm"));
    case Relation::Other:
      break;
  }
  return text(date, "yyyy-MM-dd ah:mm");
}

std::string formattedDateDescription(Date date) {
  // The minute and hour texts use integer division, so n = 7,199 gives 7,199 / 3,600 = 1 → "1小时前".
  // From six hours on, the day relation decides.
  const int64_t n = text_detail::wholeUnits(secondsAgo(date), 1);
  if (n < 60) return "1分钟内";
  if (n < 3600) return base::format("%zd分钟前", n / 60);
  if (n < 21600) return base::format("%zd小时前", n / 3600);
  switch (dayRelativeToNow(date)) {
    case Relation::Same:
      return base::format("今天 %@", text(date, "HH:mm"));
    case Relation::Previous:
      return base::format("昨天 %@", text(date, "HH:mm"));
    case Relation::Other:
      break;
  }
  return text(date, "yyyy-MM-dd HH:mm");
}

std::string formattedTime(Date date) {
  // Today is the day in China, taken as midnight of that date in the device's own zone.
  base::DateFormatter china("yyyyMMdd");
  china.setTimeZone(*base::TimeZone::named("Asia/Shanghai"));
  const std::string today = china.string(Date::now());
  // The first four digits give the year, the next two the month and the last two the day; the
  // current calendar makes them a midnight in the device's zone.
  const auto midnight = base::Calendar::current().date({
      .year = std::atoi(today.substr(0, 4).c_str()),
      .month = std::atoi(today.substr(4, 2).c_str()),
      .day = std::atoi(today.substr(6, 2).c_str()),
  });
  if (!midnight) return text(date, "yyyy-MM-dd");
  // h is the offset from that midnight in whole hours; exactly 3 h before it gives h = -3 and
  // "昨天HH:mm".
  const int64_t h = text_detail::wholeUnits(date.timeIntervalSince(*midnight), kHour);

  // On a 12-hour clock the hour picks the day-part prefix, with h = 24 still 晚上; other hours fall
  // through to yesterday or the full date.
  if (!base::Locale::current().uses24HourClock()) {
    if (h >= 0 && h <= 6) return text(date, "凌晨hh:mm");
    if (h >= 7 && h <= 11) return text(date, "上午hh:mm");
    if (h >= 12 && h <= 17) return text(date, "下午hh:mm");
    if (h >= 18 && h <= 24) return text(date, "晚上hh:mm");
  } else if (h >= 0 && h <= 24) {
    return text(date, "HH:mm");
  }
  if (h >= -24 && h <= -1) return text(date, "昨天HH:mm");
  return text(date, "yyyy-MM-dd");
}

double timeIntervalSince1970InMilliSecond(Date date) { return date.timeIntervalSince1970() * 1000; }

Date dateWithTimeIntervalInMilliSecondSince1970(double value) {
  // Guesses the unit from the size: 1.5e12 becomes 1.5e9 s, while 1.0e9 stays as seconds.
  return Date(value > kMillisecondLimit ? value / 1000 : value);
}

std::string formattedTimeFromTimeInterval(int64_t value) {
  // Takes seconds or milliseconds alike, by the same size test.
  return formattedTime(dateWithTimeIntervalInMilliSecondSince1970(static_cast<double>(value)));
}

Date dateWithDaysFromNow(int64_t days) { return dateByAddingDays(Date::now(), days); }
Date dateWithDaysBeforeNow(int64_t days) { return dateBySubtractingDays(Date::now(), days); }
Date dateTomorrow() { return dateWithDaysFromNow(1); }
Date dateYesterday() { return dateWithDaysBeforeNow(1); }
Date dateWithHoursFromNow(int64_t hours) { return dateByAddingHours(Date::now(), hours); }
Date dateWithHoursBeforeNow(int64_t hours) { return dateBySubtractingHours(Date::now(), hours); }
Date dateWithMinutesFromNow(int64_t minutes) { return dateByAddingMinutes(Date::now(), minutes); }
Date dateWithMinutesBeforeNow(int64_t minutes) { return dateBySubtractingMinutes(Date::now(), minutes); }

// Adds elapsed time, days × 86,400 s, rather than calendar days.
Date dateByAddingDays(Date date, int64_t days) { return date.addingTimeInterval(kDay * days); }
Date dateBySubtractingDays(Date date, int64_t days) { return date.addingTimeInterval(-kDay * days); }
Date dateByAddingHours(Date date, int64_t hours) { return date.addingTimeInterval(kHour * hours); }
Date dateBySubtractingHours(Date date, int64_t hours) { return date.addingTimeInterval(-kHour * hours); }
Date dateByAddingMinutes(Date date, int64_t minutes) { return date.addingTimeInterval(kMinute * minutes); }
Date dateBySubtractingMinutes(Date date, int64_t minutes) {
  return date.addingTimeInterval(-kMinute * minutes);
}

Date dateAtStartOfDay(Date date) { return base::Calendar::current().startOfDay(date); }

base::DateComponents componentsWithOffsetFromDate(Date date, Date other) {
  using namespace base::CalendarUnit;
  return base::Calendar::current().components(
      Year | Month | Day | Hour | Minute | Second | WeekOfYear | Weekday | WeekdayOrdinal, other, date);
}

int64_t minutesAfterDate(Date date, Date other) {
  // Positive when date is later; an exact 5,400 s gap gives 90, and minutesBeforeDate on the same
  // pair gives -90.
  return text_detail::wholeUnits(date.timeIntervalSince(other), kMinute);
}
int64_t hoursAfterDate(Date date, Date other) {
  return text_detail::wholeUnits(date.timeIntervalSince(other), kHour);
}
int64_t daysAfterDate(Date date, Date other) {
  return text_detail::wholeUnits(date.timeIntervalSince(other), kDay);
}
int64_t minutesBeforeDate(Date date, Date other) { return minutesAfterDate(other, date); }
int64_t hoursBeforeDate(Date date, Date other) { return hoursAfterDate(other, date); }
int64_t daysBeforeDate(Date date, Date other) { return daysAfterDate(other, date); }

// Counts calendar days through the current calendar, unlike daysAfterDate's elapsed 86,400 s
// spans; an unset result gives 0.
int64_t distanceInDaysToDate(Date date, Date other) {
  return base::Calendar::current().components(base::CalendarUnit::Day, date, other).day.value_or(0);
}

bool isEqualToDateIgnoringTime(Date date, Date other) {
  using namespace base::CalendarUnit;
  const auto a = fields(date, Year | Month | Day);
  const auto b = fields(other, Year | Month | Day);
  // Only year, month and day are compared, so any two times on one calendar day are equal.
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool isToday(Date date) { return isEqualToDateIgnoringTime(date, Date::now()); }
bool isTomorrow(Date date) { return isEqualToDateIgnoringTime(date, dateTomorrow()); }
bool isYesterday(Date date) { return isEqualToDateIgnoringTime(date, dateYesterday()); }

bool isSameWeekAsDate(Date date, Date other) {
  // week() is the week of the month, so the numbers can match across months; the dates must also
  // lie under 604,800 s apart.
  if (week(date) != week(other)) return false;
  return std::abs(date.timeIntervalSince(other)) < kWeek;
}

bool isThisWeek(Date date) { return isSameWeekAsDate(date, Date::now()); }
// Shifts now by exactly one week of seconds before the same-week test.
bool isNextWeek(Date date) { return isSameWeekAsDate(date, Date::now().addingTimeInterval(kWeek)); }
bool isLastWeek(Date date) { return isSameWeekAsDate(date, Date::now().addingTimeInterval(-kWeek)); }

bool isSameMonthAsDate(Date date, Date other) {
  using namespace base::CalendarUnit;
  const auto a = fields(date, Year | Month);
  const auto b = fields(other, Year | Month);
  return a.year == b.year && a.month == b.month;
}

bool isThisMonth(Date date) { return isSameMonthAsDate(date, Date::now()); }
bool isSameYearAsDate(Date date, Date other) { return year(date) == year(other); }
bool isThisYear(Date date) { return isSameYearAsDate(date, Date::now()); }
bool isNextYear(Date date) { return year(date) == year(Date::now()) + 1; }
bool isLastYear(Date date) { return year(date) == year(Date::now()) - 1; }

bool isEarlierThanDate(Date date, Date other) { return date < other; }
bool isLaterThanDate(Date date, Date other) { return date > other; }
bool isInFuture(Date date) { return date > Date::now(); }
bool isInPast(Date date) { return date < Date::now(); }

bool isTypicallyWeekend(Date date) {
  const int64_t w = weekday(date);
  // Only weekday numbers 1 and 7 count as weekend.
  return w == 1 || w == 7;
}
bool isTypicallyWorkday(Date date) { return !isTypicallyWeekend(date); }

// Adding 30 minutes rounds the current hour: 14:31 becomes 15:01 → 15, and 14:29 becomes 14:59 →
// 14.
int64_t nearestHour(Date) { return hour(Date::now().addingTimeInterval(30 * kMinute)); }

int64_t hour(Date date) { return field(date, base::CalendarUnit::Hour, &base::DateComponents::hour); }
int64_t minute(Date date) {
  return field(date, base::CalendarUnit::Minute, &base::DateComponents::minute);
}
int64_t seconds(Date date) {
  return field(date, base::CalendarUnit::Second, &base::DateComponents::second);
}
int64_t day(Date date) { return field(date, base::CalendarUnit::Day, &base::DateComponents::day); }
int64_t month(Date date) { return field(date, base::CalendarUnit::Month, &base::DateComponents::month); }
int64_t year(Date date) { return field(date, base::CalendarUnit::Year, &base::DateComponents::year); }
// Week of the month, not of the year.
int64_t week(Date date) {
  return field(date, base::CalendarUnit::WeekOfMonth, &base::DateComponents::weekOfMonth);
}
int64_t weekday(Date date) {
  return field(date, base::CalendarUnit::Weekday, &base::DateComponents::weekday);
}
int64_t nthWeekday(Date date) {
  return field(date, base::CalendarUnit::WeekdayOrdinal, &base::DateComponents::weekdayOrdinal);
}

}  // namespace NSDateCategory
