/*
 * Pins down the texts and calendar arithmetic of NSDateCategory, NSDateFormatterCategory and
 * VQCommonFuntions::dayDifferenceFromDate against a fixed test clock. The DateTexts fixture sets a
 * zh_CN locale on a twelve-hour clock and the UTC zone before each test; cases then switch zone or
 * hour cycle, because most results depend on both. Instants are written as seconds before now, so
 * a negative value lies in the future. Table-driven tests name each case through SCOPED_TRACE, so
 * a failure reports its zone and input.
 */
#include <gtest/gtest.h>

#include "core/ui/text/NSDateCategory.h"
#include "core/ui/text/NSDateFormatterCategory.h"
#include "core/ui/text/VQCommonFuntions.h"
#include "platform/base/Clock.h"
#include "platform/base/Locale.h"
#include "platform/base/RunLoop.h"
#include "platform/base/TimeZone.h"
#include "platform/testing/TestClock.h"

using base::Date;
using namespace NSDateCategory;

namespace {

// Fixed lengths: days here are always 86400 seconds, whatever the zone.
constexpr double kMinute = 60, kHour = 3600, kDay = 86400;

// The test clock starts at 2026-01-05 08:00:00 UTC, a Monday: 16:00 the same day in Shanghai.
Date now() { return Date::now(); }
// ago(-x) is x seconds after now; building instants from the clock keeps every case relative to
// the fixed start.
Date ago(double seconds) { return now().addingTimeInterval(-seconds); }

// The result of named() is dereferenced, so only zone names that base::TimeZone knows may be
// passed.
void useZone(const char* name) { base::TimeZone::setCurrent(*base::TimeZone::named(name)); }

class DateTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every DateTexts test starts from zh_CN on a twelve-hour clock in UTC, whatever an earlier
    // test left set.
    base::Locale::setCurrent(base::Locale("zh_CN", base::Locale::HourCycle::TwelveHour));
    useZone("UTC");
  }
};

struct TextCase {
  double secondsAgo;
  const char* text;
};

}  // namespace

TEST_F(DateTexts, RelativeTimesAroundEachThresholdInBothZones) {
  // Up to 30 days the texts count absolute time, so both zones give the same.
  const TextCase cases[] = {
      {-300, "1分钟内"},         {0, "1分钟内"},          {59.9, "1分钟内"},
      {60, "1分钟前"},           {90, "2分钟前"},         {150, "2分钟前"},  // halves to even
      {3599, "60分钟前"},        {3600, "1小时前"},       {2 * kHour, "2小时前"},
      {86399, "24小时前"},       {kDay, "1天前"},         {29.4 * kDay, "29天前"},
      {2591999, "30天前"},
  };
  // A future instant (-300) still reads as within a minute. Minutes and hours are rounded half to
  // even: 90 s is 1.5 and 150 s is 2.5, and both give 2. 3599 s rounds to 60 minutes, because the
  // switch to hours comes only at 3600; likewise 86399 s gives 24 hours. 29.4 days gives 29.
  for (const char* zone : {"UTC", "Asia/Shanghai"}) {
    useZone(zone);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(zone) + " " + std::to_string(c.secondsAgo));
      // The two functions give the same texts for every case up to 30 days.
      EXPECT_EQ(noticeCellTimeIntervalDescription(ago(c.secondsAgo)), c.text);
      EXPECT_EQ(timeIntervalDescription(ago(c.secondsAgo)), c.text);
    }
  }
}

TEST_F(DateTexts, OlderNoticesShowTheYearUnlessItIsThisCalendarYearInTheCurrentZone) {
  // Now 2026-02-05 08:00 UTC. 2025-12-31 20:00 UTC is already 2026-01-01 in Shanghai.
  base::Clock::shared().setNow(testing_support::kTestEpoch + 31 * kDay);
  // Five days before 2026-01-05 08:00 plus twelve hours is 2025-12-31 20:00 UTC, which is 04:00 on
  // 1 January in Shanghai.
  const Date newYearsEve = Date(testing_support::kTestEpoch - 5 * kDay + 12 * kHour);
  const Date lateDecember = Date(testing_support::kTestEpoch - 7 * kDay);  // 29 Dec, 08:00 UTC
  useZone("UTC");
  // In UTC both instants fall in 2025, not in now's year, so the notice text carries the year; in
  // Shanghai the first one moves into 2026 and loses it.
  EXPECT_EQ(noticeCellTimeIntervalDescription(newYearsEve), "2025-12-31");
  EXPECT_EQ(noticeCellTimeIntervalDescription(lateDecember), "2025-12-29");
  // The relative form shows month and day, without the year, for both zones; only the day it names
  // changes.
  EXPECT_EQ(timeIntervalDescription(newYearsEve), "12月31日");
  useZone("Asia/Shanghai");
  EXPECT_EQ(noticeCellTimeIntervalDescription(newYearsEve), "01-01");
  EXPECT_EQ(noticeCellTimeIntervalDescription(lateDecember), "2025-12-29");
  EXPECT_EQ(timeIntervalDescription(newYearsEve), "1月1日");

  // Older than 365 days.
  EXPECT_EQ(noticeCellTimeIntervalDescription(ago(365 * kDay)), "2025-02-05");
  EXPECT_EQ(timeIntervalDescription(ago(364 * kDay)), "2月6日");
  // 364 days still gives month and day; from 365 days the text counts years, and 400 days is still
  // one year.
  EXPECT_EQ(timeIntervalDescription(ago(365 * kDay)), "1年前");
  EXPECT_EQ(timeIntervalDescription(ago(400 * kDay)), "1年前");
  EXPECT_EQ(timeIntervalDescription(ago(3 * 365 * kDay)), "3年前");
}

TEST_F(DateTexts, MinuteDescriptionTellsTodayYesterdayAndOtherDays) {
  struct Case {
    const char* zone;
    double secondsAgo;
    const char* text;
  };
  // 32 hours before 08:00 on the 5th is exactly 00:00 on the 4th, the first instant still called
  // yesterday; one second earlier falls on the 3rd and gets the full date. In Shanghai now is
  // 16:00, so 8 hours and a minute back is still today.
  const Case cases[] = {
      {"UTC", kHour, "上午7:00"},
      {"UTC", 8 * kHour + kMinute, "昨天 下午11:59"},  // 2026-01-04 23:59
      {"UTC", 32 * kHour, "昨天 上午12:00"},            // the start of yesterday
      {"UTC", 32 * kHour + 1, "2026-01-03 下午11:59"},
      {"UTC", -kDay, "2026-01-06 上午8:00"},           // tomorrow: the full date
      {"UTC", -kHour, "上午9:00"},                     // later today
      {"Asia/Shanghai", 8 * kHour + kMinute, "上午7:59"},
      {"Asia/Shanghai", 16 * kHour + kMinute, "昨天 下午11:59"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.text);
    // The zone is set per case because the same instant is today in one zone and yesterday in the
    // other.
    useZone(c.zone);
    EXPECT_EQ(minuteDescription(ago(c.secondsAgo)), c.text);
  }
}

TEST_F(DateTexts, FormattedDateDescriptionCountsWholeUnitsThenNamesTheDay) {
  struct Case {
    const char* zone;
    double secondsAgo;
    const char* text;
  };
  const Case cases[] = {
      {"UTC", -kHour, "1分钟内"},
      {"UTC", 59.9, "1分钟内"},
      {"UTC", 119.9, "1分钟前"},  // truncated, not rounded
      {"UTC", 5 * kHour + 59 * kMinute, "5小时前"},
      {"UTC", 6 * kHour, "今天 02:00"},
      {"Asia/Shanghai", 6 * kHour, "今天 10:00"},
      {"UTC", 9 * kHour, "昨天 23:00"},
      {"Asia/Shanghai", 9 * kHour, "今天 07:00"},
      {"UTC", 2 * kDay, "2026-01-03 08:00"},
  };
  // Under six hours the text counts whole elapsed units, truncated (119.9 s is one minute). At six
  // hours it gives the clock time in the current zone with 今天 or 昨天, so 9 hours back is 23:00
  // yesterday in UTC but 07:00 today in Shanghai. Two days back shows the full date and time.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.text);
    useZone(c.zone);
    EXPECT_EQ(formattedDateDescription(ago(c.secondsAgo)), c.text);
  }
}

TEST_F(DateTexts, FormattedTimeNamesThePartOfTheDayOnATwelveHourClock) {
  struct Case {
    double offsetFromMidnight;  // of 2026-01-05 in the device's zone
    const char* twelveHour;
    const char* twentyFourHour;
  };
  const Case cases[] = {
      {3 * kHour, "凌晨03:00", "03:00"},         {6 * kHour + 59 * kMinute, "凌晨06:59", "06:59"},
      {7 * kHour, "上午07:00", "07:00"},         {12 * kHour, "下午12:00", "12:00"},
      {13.5 * kHour, "下午01:30", "13:30"},      {18 * kHour, "晚上06:00", "18:00"},
      {24.5 * kHour, "晚上12:30", "00:30"},      {-0.5 * kHour, "凌晨11:30", "23:30"},  // truncates to 0
      {-2 * kHour, "昨天22:00", "昨天22:00"},    {-25 * kHour, "2026-01-03", "2026-01-03"},
      {26 * kHour, "2026-01-06", "2026-01-06"},
  };
  useZone("UTC");
  // Midnight starting 2026-01-05 in UTC, eight hours before the clock's now.
  const Date midnight = Date(testing_support::kTestEpoch - 8 * kHour);
  // The cases bracket where the part-of-day word changes: 06:59 is still 凌晨 and 07:00 already 上午,
  // 12:00 is 下午 and 18:00 晚上. 昨天 and full dates read the same in both hour cycles.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.twentyFourHour);
    // Each case is checked in both hour cycles; the part-of-day word appears only on the
    // twelve-hour clock.
    base::Locale::setCurrent(base::Locale("zh_CN", base::Locale::HourCycle::TwelveHour));
    EXPECT_EQ(formattedTime(midnight.addingTimeInterval(c.offsetFromMidnight)), c.twelveHour);
    base::Locale::setCurrent(base::Locale("zh_CN", base::Locale::HourCycle::TwentyFourHour));
    EXPECT_EQ(formattedTime(midnight.addingTimeInterval(c.offsetFromMidnight)), c.twentyFourHour);
  }
}

TEST_F(DateTexts, FormattedTimeTakesTodayFromChina) {
  // 2026-01-05 20:00 UTC is already 6 January in China, so an instant of this UTC evening lies
  // before "today's" midnight and reads as yesterday.
  base::Clock::shared().setNow(testing_support::kTestEpoch + 12 * kHour);
  base::Locale::setCurrent(base::Locale("zh_CN", base::Locale::HourCycle::TwentyFourHour));
  EXPECT_EQ(formattedTime(now()), "昨天20:00");
  useZone("Asia/Shanghai");
  // In Shanghai the same instant is 04:00 on the 6th and reads as today.
  EXPECT_EQ(formattedTime(now()), "04:00");
  // The timestamp form reads seconds and milliseconds alike.
  const auto seconds = static_cast<int64_t>(now().timeIntervalSince1970());
  EXPECT_EQ(formattedTimeFromTimeInterval(seconds), "04:00");
  // The same instant given in milliseconds must read the same.
  EXPECT_EQ(formattedTimeFromTimeInterval(seconds * 1000), "04:00");
}

TEST(DateMilliseconds, ValuesAboveTheLimitCountAsMilliseconds) {
  struct Case {
    double value;
    double seconds;
  };
  const Case cases[] = {
      {1500000000000.0, 1500000000.0},  // 2017 in milliseconds
      {1500000000.0, 1500000000.0},     // 2017 in seconds
      {140000000000.0, 140000000000.0},  // at the limit: still seconds
      {140000000001.0, 140000000.001},
      {0, 0},
      {-5, -5},
  };
  // A value is divided by 1000 only when it exceeds 140000000000: 140000000001 becomes
  // 140000000.001 seconds, while the limit itself, zero and negative values pass through
  // unchanged.
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(dateWithTimeIntervalInMilliSecondSince1970(c.value).timeIntervalSince1970(),
                     c.seconds)
        << c.value;
  }
  // year() depends on the current zone, and this test does not use the DateTexts fixture that
  // would set one.
  base::TimeZone::setCurrent(base::TimeZone::utc());
  EXPECT_EQ(year(dateWithTimeIntervalInMilliSecondSince1970(1500000000000.0)), 2017);
  EXPECT_EQ(year(dateWithTimeIntervalInMilliSecondSince1970(1500000000.0)), 2017);
  // 1.5 seconds gives 1500 milliseconds.
  EXPECT_DOUBLE_EQ(timeIntervalSince1970InMilliSecond(Date(1.5)), 1500.0);
}

TEST_F(DateTexts, ArithmeticIsAbsoluteTimeTruncatedTowardsZero) {
  // The from-now and before-now forms move by whole 86400-second days or exact hours and minutes
  // from now.
  EXPECT_EQ(dateWithDaysFromNow(2), ago(-2 * kDay));
  EXPECT_EQ(dateWithDaysBeforeNow(2), ago(2 * kDay));
  EXPECT_EQ(dateTomorrow(), ago(-kDay));
  EXPECT_EQ(dateYesterday(), ago(kDay));
  EXPECT_EQ(dateWithHoursFromNow(3), ago(-3 * kHour));
  EXPECT_EQ(dateWithMinutesBeforeNow(5), ago(5 * kMinute));
  EXPECT_EQ(dateBySubtractingHours(dateByAddingDays(now(), 1), 24), now());
  EXPECT_EQ(dateBySubtractingMinutes(dateByAddingMinutes(now(), 7), 7), now());

  const Date later = now().addingTimeInterval(kDay + 2 * kHour + 59 * kMinute + 59);
  // later is 97199 seconds ahead: 1619 whole minutes, 26 whole hours and 1 whole day, with the
  // remainder dropped each time.
  EXPECT_EQ(minutesAfterDate(later, now()), 24 * 60 + 179);
  EXPECT_EQ(hoursAfterDate(later, now()), 26);
  EXPECT_EQ(daysAfterDate(later, now()), 1);
  // The before forms are the after forms negated, so -26.99 hours gives -26, truncated towards
  // zero.
  EXPECT_EQ(minutesBeforeDate(later, now()), -(24 * 60 + 179));
  EXPECT_EQ(hoursBeforeDate(later, now()), -26);
  // 86399 seconds back is nearly a day, yet counts as zero days.
  EXPECT_EQ(daysBeforeDate(now().addingTimeInterval(-kDay + 1), now()), 0);
  EXPECT_EQ(VQCommonFuntions::dayDifferenceFromDate(later, now()), 1);
  EXPECT_EQ(VQCommonFuntions::dayDifferenceFromDate(now(), later), -1);
  // The day difference truncates too: one second short of a day gives 0.
  EXPECT_EQ(VQCommonFuntions::dayDifferenceFromDate(ago(kDay - 1), now()), 0);

  // Calendar days: 23:59 later on the next day is still one day.
  EXPECT_EQ(distanceInDaysToDate(now(), later), 1);
  EXPECT_EQ(distanceInDaysToDate(later, now()), -1);
  // The components split the same 97199 seconds into 1 day, 2 hours, 59 minutes and 59 seconds,
  // with the year and larger units zero.
  const auto offset = componentsWithOffsetFromDate(later, now());
  EXPECT_EQ(offset.day, 1);
  EXPECT_EQ(offset.hour, 2);
  EXPECT_EQ(offset.minute, 59);
  EXPECT_EQ(offset.second, 59);
  EXPECT_EQ(offset.year, 0);
}

TEST_F(DateTexts, DayTestsFollowTheCurrentZone) {
  // Nine hours before 08:00 on the 5th.
  const Date lateLastNight = ago(9 * kHour);  // 2026-01-04 23:00 UTC, 07:00 on the 5th in Shanghai
  EXPECT_TRUE(isYesterday(lateLastNight));
  EXPECT_FALSE(isToday(lateLastNight));
  // The start of the day is midnight in the current zone: 8 hours back in UTC here, 16 hours back
  // in Shanghai, where now is 16:00.
  EXPECT_EQ(dateAtStartOfDay(now()), ago(8 * kHour));
  EXPECT_TRUE(isTypicallyWeekend(lateLastNight));  // a Sunday
  EXPECT_TRUE(isTypicallyWorkday(now()));
  useZone("Asia/Shanghai");
  EXPECT_TRUE(isToday(lateLastNight));
  EXPECT_FALSE(isYesterday(lateLastNight));
  // Exactly midnight on the 6th already counts as tomorrow.
  EXPECT_TRUE(isTomorrow(ago(-8 * kHour)));  // 00:00 on the 6th in Shanghai
  EXPECT_EQ(dateAtStartOfDay(now()), ago(16 * kHour));
  EXPECT_TRUE(isTypicallyWorkday(lateLastNight));
  EXPECT_TRUE(isEqualToDateIgnoringTime(lateLastNight, now()));
}

TEST_F(DateTexts, WeekMonthAndYearTests) {
  base::Locale::setCurrent(base::Locale("en_US"));  // weeks start on Sunday
  // January 2026 starts on a Thursday: week 2 runs from Sunday the 4th to Saturday the 10th.
  EXPECT_TRUE(isThisWeek(ago(kDay + 8 * kHour)));          // Sunday 00:00
  EXPECT_TRUE(isThisWeek(ago(-5 * kDay)));                 // Saturday
  EXPECT_FALSE(isThisWeek(ago(-6 * kDay)));                // the next Sunday
  EXPECT_TRUE(isNextWeek(ago(-6 * kDay)));
  // Six days before the 5th falls in the week before.
  EXPECT_TRUE(isLastWeek(ago(6 * kDay)));                  // Tuesday 30 December
  // The same week of the month in another month is not the same week.
  EXPECT_FALSE(isSameWeekAsDate(ago(4 * kDay), ago(-28 * kDay)));

  EXPECT_TRUE(isThisMonth(ago(4 * kDay)));
  EXPECT_FALSE(isThisMonth(ago(5 * kDay)));  // 31 December
  EXPECT_TRUE(isLastYear(ago(5 * kDay)));
  EXPECT_TRUE(isThisYear(ago(4 * kDay)));
  // 365 days ahead is 5 January 2027.
  EXPECT_TRUE(isNextYear(ago(-365 * kDay)));
  EXPECT_FALSE(isSameMonthAsDate(now(), ago(365 * kDay)));  // same month, other year
  // 300 days ahead is still in 2026.
  EXPECT_TRUE(isSameYearAsDate(now(), ago(-300 * kDay)));

  EXPECT_TRUE(isEarlierThanDate(ago(1), now()));
  // The comparisons are strict: now equals now, so it is neither earlier, nor in the past, nor in
  // the future; half a second either way is enough.
  EXPECT_FALSE(isEarlierThanDate(now(), now()));
  EXPECT_TRUE(isLaterThanDate(now(), ago(1)));
  EXPECT_TRUE(isInPast(ago(0.5)));
  EXPECT_FALSE(isInPast(now()));
  EXPECT_FALSE(isInFuture(now()));
  EXPECT_TRUE(isInFuture(ago(-0.5)));
}

TEST_F(DateTexts, FieldsOfTheDateAndTheNearestHourOfNow) {
  // Five days, 3 hours, 25 minutes and 9 seconds after 2026-01-05 08:00:00 UTC.
  const Date date = ago(-(5 * kDay + 3 * kHour + 25 * kMinute + 9));  // Sat 2026-01-10 11:25:09 UTC
  EXPECT_EQ(year(date), 2026);
  EXPECT_EQ(month(date), 1);
  EXPECT_EQ(day(date), 10);
  EXPECT_EQ(hour(date), 11);
  EXPECT_EQ(minute(date), 25);
  EXPECT_EQ(seconds(date), 9);
  // Saturday gives 7, and nthWeekday is 2 because Saturday the 3rd was the month's first Saturday.
  EXPECT_EQ(weekday(date), 7);
  EXPECT_EQ(nthWeekday(date), 2);
  EXPECT_EQ(week(date), 2);
  useZone("Asia/Shanghai");
  // The hour moves with the zone: 11 UTC is 19 in Shanghai.
  EXPECT_EQ(hour(date), 19);

  // Of now, whatever the date.
  EXPECT_EQ(nearestHour(date), 16);
  base::RunLoop::main().advance(30 * kMinute);
  // Once now has moved on 30 minutes it is 16:30 in Shanghai, which rounds up to 17.
  EXPECT_EQ(nearestHour(date), 17);
}

TEST_F(DateTexts, FormattersAreNewForEachCallInTheCurrentZone) {
  // The default formatter prints the date and 24-hour time to the second in the current zone.
  EXPECT_EQ(NSDateFormatterCategory::defaultDateFormatter().string(now()), "2026-01-05 08:00:00");
  EXPECT_EQ(NSDateFormatterCategory::dateFormatterWithFormat("yyyy年MM月dd日").string(now()),
            "2026年01月05日");
  // A formatter made without a format gives an empty string.
  EXPECT_EQ(NSDateFormatterCategory::dateFormatter().string(now()), "");
  useZone("Asia/Shanghai");
  auto formatter = NSDateFormatterCategory::defaultDateFormatter();
  formatter.setDateFormat("HH:mm");
  // Made after the zone change, the formatter prints Shanghai time, 16:00.
  EXPECT_EQ(formatter.string(now()), "16:00");
}
