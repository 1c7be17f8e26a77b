/*
 * Each call builds a fresh ICU GregorianCalendar from the stored zone and locale, so a Calendar
 * holds no ICU state. A calendar that cannot be built gives empty components, nullopt, or the date
 * back unchanged. Reading fields walks the kFields table, which maps each unit bit to an ICU field
 * and a DateComponents member with an offset. Differences use their own ordered step list, because
 * each step moves the calendar.
 */
#include "platform/base/Calendar.h"

#include <unicode/gregocal.h>

#include <memory>

#include "platform/base/IcuSupport.h"

namespace base {

namespace {

std::unique_ptr<icu::GregorianCalendar> makeCalendar(const TimeZone& zone, const Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  auto calendar = std::make_unique<icu::GregorianCalendar>(
      icu_support::timeZone(zone).release(), icu_support::locale(locale), status);
  if (U_FAILURE(status)) return nullptr;
  return calendar;
}

struct Field {
  unsigned unit;
  UCalendarDateFields field;
  std::optional<int> DateComponents::*member;
  int offset;  // ICU counts months from 0
};

constexpr Field kFields[] = {
    {CalendarUnit::Year, UCAL_YEAR, &DateComponents::year, 0},
    {CalendarUnit::Month, UCAL_MONTH, &DateComponents::month, 1},
    {CalendarUnit::Day, UCAL_DATE, &DateComponents::day, 0},
    {CalendarUnit::Hour, UCAL_HOUR_OF_DAY, &DateComponents::hour, 0},
    {CalendarUnit::Minute, UCAL_MINUTE, &DateComponents::minute, 0},
    {CalendarUnit::Second, UCAL_SECOND, &DateComponents::second, 0},
    {CalendarUnit::Weekday, UCAL_DAY_OF_WEEK, &DateComponents::weekday, 0},
    {CalendarUnit::WeekdayOrdinal, UCAL_DAY_OF_WEEK_IN_MONTH, &DateComponents::weekdayOrdinal, 0},
    {CalendarUnit::WeekOfMonth, UCAL_WEEK_OF_MONTH, &DateComponents::weekOfMonth, 0},
    {CalendarUnit::WeekOfYear, UCAL_WEEK_OF_YEAR, &DateComponents::weekOfYear, 0},
};

}  // namespace

Calendar::Calendar(TimeZone zone, Locale locale) : zone_(std::move(zone)), locale_(std::move(locale)) {}

DateComponents Calendar::components(unsigned units, Date date) const {
  DateComponents result;
  auto calendar = makeCalendar(zone_, locale_);
  if (!calendar) return result;
  UErrorCode status = U_ZERO_ERROR;
  calendar->setTime(icu_support::udate(date), status);
  for (const Field& f : kFields) {
    if (!(units & f.unit)) continue;
    const int32_t value = calendar->get(f.field, status);
    // status is shared: once setTime or a get fails, every later read also fails, and the rest of
    // the fields stay absent. Weekdays need no offset because ICU also counts Sunday as 1.
    if (U_SUCCESS(status)) result.*(f.member) = value + f.offset;
  }
  return result;
}

DateComponents Calendar::components(unsigned units, Date from, Date to) const {
  DateComponents result;
  auto calendar = makeCalendar(zone_, locale_);
  if (!calendar) return result;
  UErrorCode status = U_ZERO_ERROR;
  calendar->setTime(icu_support::udate(from), status);
  const UDate target = icu_support::udate(to);
  // fieldDifference moves the calendar by the whole units it counts, so each smaller unit counts
  // what the larger ones left over.
  struct Step {
    unsigned units;
    UCalendarDateFields field;
    std::optional<int> DateComponents::*member;
  };
  // Order matters: from 10:00 to 12:00 the next day, with Day and Hour asked for, the day step
  // counts 1 and moves to 10:00 the next day, so the hour step counts 2. Weekday and weekday
  // ordinal have no step here.
  const Step steps[] = {
      {CalendarUnit::Year, UCAL_YEAR, &DateComponents::year},
      {CalendarUnit::Month, UCAL_MONTH, &DateComponents::month},
      {CalendarUnit::WeekOfYear, UCAL_WEEK_OF_YEAR, &DateComponents::weekOfYear},
      {CalendarUnit::WeekOfMonth, UCAL_WEEK_OF_MONTH, &DateComponents::weekOfMonth},
      {CalendarUnit::Day, UCAL_DATE, &DateComponents::day},
      {CalendarUnit::Hour, UCAL_HOUR_OF_DAY, &DateComponents::hour},
      {CalendarUnit::Minute, UCAL_MINUTE, &DateComponents::minute},
      {CalendarUnit::Second, UCAL_SECOND, &DateComponents::second},
  };
  for (const Step& s : steps) {
    if (!(units & s.units)) continue;
    const int32_t count = calendar->fieldDifference(target, s.field, status);
    // On failure the fields counted so far are kept and the rest stay absent.
    if (U_FAILURE(status)) return result;
    result.*(s.member) = count;
  }
  return result;
}

std::optional<Date> Calendar::date(const DateComponents& c) const {
  auto calendar = makeCalendar(zone_, locale_);
  if (!calendar) return std::nullopt;
  // Clearing makes every field not set below take ICU's default instead of the current time.
  calendar->clear();
  calendar->set(UCAL_YEAR, c.year.value_or(1));
  // DateComponents months count from 1 and ICU months from 0. Month 13 becomes ICU 12, which the
  // calendar rolls into January of the next year; an absent year gives year 1.
  calendar->set(UCAL_MONTH, c.month.value_or(1) - 1);
  calendar->set(UCAL_DATE, c.day.value_or(1));
  calendar->set(UCAL_HOUR_OF_DAY, c.hour.value_or(0));
  calendar->set(UCAL_MINUTE, c.minute.value_or(0));
  calendar->set(UCAL_SECOND, c.second.value_or(0));
  UErrorCode status = U_ZERO_ERROR;
  const UDate ms = calendar->getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  return icu_support::fromUDate(ms);
}

Date Calendar::startOfDay(Date date) const {
  auto calendar = makeCalendar(zone_, locale_);
  if (!calendar) return date;
  UErrorCode status = U_ZERO_ERROR;
  calendar->setTime(icu_support::udate(date), status);
  // Milliseconds are zeroed too, so the result is exactly 00:00:00.000; if ICU fails, the input
  // comes back unchanged.
  calendar->set(UCAL_HOUR_OF_DAY, 0);
  calendar->set(UCAL_MINUTE, 0);
  calendar->set(UCAL_SECOND, 0);
  calendar->set(UCAL_MILLISECOND, 0);
  const UDate ms = calendar->getTime(status);
  return U_SUCCESS(status) ? icu_support::fromUDate(ms) : date;
}

}  // namespace base
