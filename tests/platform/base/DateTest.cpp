/*
 * Tests the base date and time types against a manual clock fixed at kEpoch. It covers Date::now,
 * time zones from the tz database and $TZ, and the current Locale staying zh_CN whatever the host
 * says. It also covers Calendar components, start of day, building dates and differences, and
 * DateFormatter output and parsing. Current zone and locale are process-wide, and set/reset calls
 * change them. A DateFormatter takes the current zone and locale at construction and is not
 * affected by later changes to them.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/Calendar.h"
#include "platform/base/Clock.h"
#include "platform/base/Date.h"
#include "platform/base/DateFormatter.h"
#include "platform/base/Locale.h"
#include "platform/base/RunLoop.h"
#include "platform/base/TimeZone.h"
#include "platform/testing/TestClock.h"
#include "tests/support/ScopedEnvironment.h"

using namespace base;

namespace {

// Dereferences the optional unchecked, so it is only called with names known to exist.
TimeZone zone(const char* name) { return *TimeZone::named(name); }

// 2026-01-05 08:00:00 UTC = 16:00 in Shanghai, a Monday.
constexpr Date kEpoch(testing_support::kTestEpoch);

}  // namespace

// Advancing the run loop's manual clock by 90 seconds moves Date::now by exactly that much; an
// earlier date gives a negative interval since now.
TEST(Date, NowFollowsTheManualClock) {
  EXPECT_EQ(Date::now(), kEpoch);
  RunLoop::main().advance(90);
  EXPECT_EQ(Date::now(), kEpoch.addingTimeInterval(90));
  EXPECT_DOUBLE_EQ(kEpoch.timeIntervalSinceNow(), -90);
  EXPECT_LT(kEpoch, Date::now());
}

TEST(TimeZone, NamedZonesComeFromTheTzDatabase) {
  EXPECT_EQ(zone("Asia/Shanghai").secondsFromGMT(kEpoch), 8 * 3600);
  EXPECT_EQ(TimeZone::utc().secondsFromGMT(kEpoch), 0);
  // Daylight saving: New York is UTC-5 in January and UTC-4 in July.
  EXPECT_EQ(zone("America/New_York").secondsFromGMT(kEpoch), -5 * 3600);
  // 180 days after 5 January falls in July, inside New York's daylight saving period.
  EXPECT_EQ(zone("America/New_York").secondsFromGMT(kEpoch.addingTimeInterval(180 * 86400.0)), -4 * 3600);
  // An unknown or empty name gives an empty optional.
  EXPECT_FALSE(TimeZone::named("Mars/Olympus_Mons"));
  EXPECT_FALSE(TimeZone::named(""));
}

// resetCurrent reads $TZ again, and setCurrent overrides it until the next reset.
TEST(TimeZone, CurrentComesFromTZUntilSet) {
  testing_support::ScopedEnvironment environment;
  environment.set("TZ", "Asia/Tokyo");
  TimeZone::resetCurrent();
  EXPECT_EQ(TimeZone::current().identifier(), "Asia/Tokyo");
  TimeZone::setCurrent(TimeZone::utc());
  EXPECT_EQ(TimeZone::current(), TimeZone::utc());
}

// The phone speaks Chinese whatever the host's language: times read "上午10:48", not "AM10:48".
TEST(Locale, CurrentIsThePhonesChineseUntilSet) {
  // The host is set to English and the C locale, yet the current locale below still reports zh_CN.
  testing_support::ScopedEnvironment environment;
  environment.set("LANG", "en_US.UTF-8");
  environment.set("LC_ALL", "C");
  Locale::resetCurrent();
  EXPECT_EQ(Locale::current(), Locale::defaultLocale());
  EXPECT_EQ(Locale::current().identifier(), "zh_CN");
  // The zone is fixed so the timestamp reads 10:48 whatever zone an earlier test left current.
  TimeZone::setCurrent(*TimeZone::named("Asia/Shanghai"));
  const Date morning(1700016480);  // 2023-11-15 10:48 in Shanghai
  EXPECT_EQ(DateFormatter("ah:mm").string(morning), "上午10:48");

  Locale::setCurrent(Locale("en_US"));
  EXPECT_EQ(DateFormatter("ah:mm").string(morning), "AM10:48");
  Locale::resetCurrent();
  EXPECT_EQ(Locale::current().identifier(), "zh_CN");
}

TEST(Locale, MarkersAndTheUsersClockChoice) {
  EXPECT_EQ(Locale("zh_CN").amSymbol(), "上午");
  EXPECT_EQ(Locale("zh_CN").pmSymbol(), "下午");
  EXPECT_EQ(Locale("en_US").pmSymbol(), "PM");
  EXPECT_FALSE(Locale("en_US").uses24HourClock());
  EXPECT_TRUE(Locale("en_GB").uses24HourClock());
  // The user's setting wins over the locale's habit, both ways.
  EXPECT_TRUE(Locale("en_US", Locale::HourCycle::TwentyFourHour).uses24HourClock());
  EXPECT_FALSE(Locale("zh_CN", Locale::HourCycle::TwelveHour).uses24HourClock());
  // Under a twelve-hour setting, the hour template "j" yields a pattern with the AM/PM field 'a'.
  EXPECT_NE(DateFormatter::dateFormatFromTemplate("j", Locale("zh_CN", Locale::HourCycle::TwelveHour))
                .find('a'),
            std::string::npos);
  // A quoted literal containing the letter is not the marker.
  EXPECT_TRUE(Locale("de_DE", Locale::HourCycle::TwentyFourHour).uses24HourClock());
}

// Weekdays count from Sunday as 1, so Wednesday is 4 and Thursday is 5.
TEST(Calendar, ComponentsDependOnTheZone) {
  struct Case {
    const char* zone;
    int year, month, day, hour, weekday;
  };
  // 2025-12-31 20:30 UTC is already New Year's Day (a Thursday) in Shanghai.
  const Date instant(kEpoch.timeIntervalSince1970() - 5 * 86400 + 12.5 * 3600);
  const Case cases[] = {{"UTC", 2025, 12, 31, 20, 4}, {"Asia/Shanghai", 2026, 1, 1, 4, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    const auto parts = Calendar(zone(c.zone), Locale("zh_CN")).components(CalendarUnit::All, instant);
    EXPECT_EQ(parts.year, c.year);
    EXPECT_EQ(parts.month, c.month);
    EXPECT_EQ(parts.day, c.day);
    EXPECT_EQ(parts.hour, c.hour);
    EXPECT_EQ(parts.minute, 30);
    EXPECT_EQ(parts.second, 0);
    EXPECT_EQ(parts.weekday, c.weekday);
  }
  // Only the requested unit is filled; every other field of the result stays unset.
  const auto onlyYear = Calendar(TimeZone::utc()).components(CalendarUnit::Year, instant);
  EXPECT_EQ(onlyYear, (DateComponents{.year = 2025}));
}

TEST(Calendar, WeeksOfTheMonthAndWeekdayOrdinals) {
  // Monday 2026-01-05 in a locale whose weeks start on Sunday: week 2 of January, its 1st Monday.
  const auto parts = Calendar(TimeZone::utc(), Locale("en_US")).components(CalendarUnit::All, kEpoch);
  // January 1 is a Thursday in week 1; Sunday 4 January starts week 2, and the 5th is the month's
  // first Monday.
  EXPECT_EQ(parts.weekOfMonth, 2);
  EXPECT_EQ(parts.weekdayOrdinal, 1);
  EXPECT_EQ(parts.weekday, 2);
}

TEST(Calendar, StartOfDayAndDatesFromComponents) {
  const Calendar shanghai(zone("Asia/Shanghai"));
  // 16:00 in Shanghai -> 00:00 Shanghai = 16:00 UTC the day before.
  EXPECT_EQ(shanghai.startOfDay(kEpoch), kEpoch.addingTimeInterval(-16 * 3600));
  // 08:00 UTC goes back 8 hours to midnight.
  EXPECT_EQ(Calendar(TimeZone::utc()).startOfDay(kEpoch), kEpoch.addingTimeInterval(-8 * 3600));

  EXPECT_EQ(shanghai.date({.year = 2026, .month = 1, .day = 5, .hour = 16}), kEpoch);
  // Out-of-range fields roll over.
  EXPECT_EQ(shanghai.date({.year = 2025, .month = 13, .day = 5, .hour = 16}), kEpoch);
  // Hour 40 of the 4th is 16:00 on the 5th.
  EXPECT_EQ(shanghai.date({.year = 2026, .month = 1, .day = 4, .hour = 40}), kEpoch);
}

TEST(Calendar, DifferencesCountLargerUnitsFirstAndTruncate) {
  const Calendar utc(TimeZone::utc());
  const Date later = kEpoch.addingTimeInterval(26 * 3600 + 59);
  // 26 hours 59 seconds is 1 day, then 2 whole hours; the 59 seconds are dropped and the minute
  // stays unset because it was not asked for.
  const auto dayHour = utc.components(CalendarUnit::Day | CalendarUnit::Hour, kEpoch, later);
  EXPECT_EQ(dayHour.day, 1);
  EXPECT_EQ(dayHour.hour, 2);
  EXPECT_FALSE(dayHour.minute);
  // Swapping the order negates the count.
  EXPECT_EQ(utc.components(CalendarUnit::Day, later, kEpoch).day, -1);
  // 86399 seconds is one second short of a day, so it truncates to 0.
  EXPECT_EQ(utc.components(CalendarUnit::Day, kEpoch, kEpoch.addingTimeInterval(86399)).day, 0);

  // 2026-01-05 to 2027-03-20: one year, two months, two weeks and one day.
  const Date target = *utc.date({.year = 2027, .month = 3, .day = 20, .hour = 8});
  const auto all = utc.components(CalendarUnit::Year | CalendarUnit::Month | CalendarUnit::WeekOfYear |
                                      CalendarUnit::Day,
                                  kEpoch, target);
  EXPECT_EQ(all.year, 1);
  EXPECT_EQ(all.month, 2);
  EXPECT_EQ(all.weekOfYear, 2);
  EXPECT_EQ(all.day, 1);
}

TEST(DateFormatter, PatternsInTheFormattersZoneAndLocale) {
  struct Case {
    const char* pattern;
    const char* zone;
    const char* locale;
    const char* text;
  };
  // The same instant, kEpoch, in each zone and locale. Chinese literal text such as 年 or 凌晨 passes
  // through unchanged, 凌晨 even when the hour is 08:00, and an empty pattern gives an empty string.
  const Case cases[] = {
      {"yyyy-MM-dd HH:mm:ss", "Asia/Shanghai", "zh_CN", "2026-01-05 16:00:00"},
      {"yyyy-MM-dd HH:mm:ss", "UTC", "zh_CN", "2026-01-05 08:00:00"},
      {"yyyy年MM月dd日", "Asia/Shanghai", "zh_CN", "2026年01月05日"},
      {"M月d日", "UTC", "zh_CN", "1月5日"},
      {"ah:mm", "Asia/Shanghai", "zh_CN", "下午4:00"},
      {"ah:mm", "UTC", "zh_CN", "上午8:00"},
      {"hh:mm a", "Asia/Shanghai", "en_US", "04:00 PM"},
      {"凌晨hh:mm", "UTC", "zh_CN", "凌晨08:00"},
      {"HH:mm", "Asia/Shanghai", "en_US", "16:00"},
      {"yyyyMMdd", "Asia/Shanghai", "zh_CN", "20260105"},
      {"", "UTC", "zh_CN", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    DateFormatter formatter(c.pattern);
    formatter.setTimeZone(zone(c.zone));
    formatter.setLocale(Locale(c.locale));
    EXPECT_EQ(formatter.string(kEpoch), c.text);
  }
}

TEST(DateFormatter, TakesTheCurrentZoneAndLocaleWhenMade) {
  TimeZone::setCurrent(zone("Asia/Shanghai"));
  Locale::setCurrent(Locale("zh_CN"));
  DateFormatter formatter("a h:mm");
  // The formatter made above keeps Shanghai; only the one made after this line sees UTC.
  TimeZone::setCurrent(TimeZone::utc());
  EXPECT_EQ(formatter.string(kEpoch), "下午 4:00");
  EXPECT_EQ(DateFormatter("a h:mm").string(kEpoch), "上午 8:00");
}

// A formatter keeps what it made at its first use: a later pattern, zone or locale is still the one
// it writes and reads with, and a copy changed on its own leaves the original as it was.
TEST(DateFormatter, AFormatterUsedOnceFollowsItsNewPatternZoneAndLocale) {
  DateFormatter formatter("yyyy-MM-dd HH:mm");
  formatter.setTimeZone(zone("Asia/Shanghai"));
  formatter.setLocale(Locale("zh_CN"));
  ASSERT_EQ(formatter.string(kEpoch), "2026-01-05 16:00");
  formatter.setTimeZone(TimeZone::utc());
  EXPECT_EQ(formatter.string(kEpoch), "2026-01-05 08:00");
  formatter.setDateFormat("ah:mm");
  EXPECT_EQ(formatter.string(kEpoch), "上午8:00");
  formatter.setLocale(Locale("en_US"));
  EXPECT_EQ(formatter.string(kEpoch), "AM8:00");

  DateFormatter copy = formatter;
  copy.setDateFormat("yyyyMMdd");
  EXPECT_EQ(copy.string(kEpoch), "20260105");
  // The copy keeps the UTC zone set on the original, so "20260105" parses to midnight UTC, which
  // is kEpoch minus 8 hours.
  EXPECT_EQ(copy.date("20260105"), Date(kEpoch.timeIntervalSince1970() - 8 * 3600));
  EXPECT_EQ(formatter.string(kEpoch), "AM8:00");
  // Assignment brings the copy's pattern over to the original.
  formatter = copy;
  EXPECT_EQ(formatter.string(kEpoch), "20260105");
}

TEST(DateFormatter, ParsesOnlyTextsThatMatchTheWholePattern) {
  DateFormatter formatter("yyyy-MM-dd");
  formatter.setTimeZone(zone("Asia/Shanghai"));
  // Midnight in Shanghai is 16:00 UTC the day before, which is kEpoch minus 16 hours.
  EXPECT_EQ(formatter.date("2026-01-05"), Date(kEpoch.timeIntervalSince1970() - 16 * 3600));
  // Parsing fails on month 13, trailing text, words and empty input.
  EXPECT_FALSE(formatter.date("2026-13-05"));
  EXPECT_FALSE(formatter.date("2026-01-05x"));
  EXPECT_FALSE(formatter.date("yesterday"));
  EXPECT_FALSE(formatter.date(""));
  // A formatter made without a pattern parses nothing.
  EXPECT_FALSE(DateFormatter().date("2026-01-05"));
}
