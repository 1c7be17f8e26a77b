#pragma once
// The date helpers of lists and comments: short Chinese relative times ("5分钟前", "昨天 下午3:05"),
// millisecond timestamps from the server, and plain date arithmetic. The platform's category on its
// date class was named just "Category", as was the one on its date formatter, so the two become
// the namespaces NSDateCategory and NSDateFormatterCategory.
//
// "Now" is the clock's current instant; calendar fields come from the current time zone and locale.
// Day, hour and minute arithmetic is absolute time (a day is 86,400 s); whole-unit results truncate
// towards zero.
#include <cstdint>
#include <string>

#include "platform/base/Calendar.h"
#include "platform/base/Date.h"

namespace NSDateCategory {

using base::Date;

// Relative texts ------------------------------------------------------------------------------

// Notice lists: "1分钟内", "N分钟前", "N小时前", "N天前", then "MM-dd" within this calendar year or
// "yyyy-MM-dd".
std::string noticeCellTimeIntervalDescription(Date date);
// Feeds: as the notice lists up to 30 days, then "M月d日" within 365 days, then "N年前".
std::string timeIntervalDescription(Date date);
// Comment rows and messages: "ah:mm" today, "昨天 ah:mm" yesterday, else "yyyy-MM-dd ah:mm".
std::string minuteDescription(Date date);
// Whole-number variant: minutes and hours up to six hours, then "今天 HH:mm", "昨天 HH:mm" or
// "yyyy-MM-dd HH:mm".
std::string formattedDateDescription(Date date);
// A time of day with a Chinese part of the day on a 12-hour clock ("凌晨", "上午", "下午", "晚上"),
// "HH:mm" on a 24-hour clock, "昨天HH:mm" for the day before, "yyyy-MM-dd" otherwise. The day is
// today's date in China.
std::string formattedTime(Date date);

// Milliseconds ------------------------------------------------------------------------------

double timeIntervalSince1970InMilliSecond(Date date);
// Server timestamps come in seconds or milliseconds: values above 140,000,000,000 (year 6406 in
// seconds, 1974 in milliseconds) count as milliseconds.
Date dateWithTimeIntervalInMilliSecondSince1970(double value);
std::string formattedTimeFromTimeInterval(int64_t value);

// Dates relative to now -----------------------------------------------------------------------

Date dateWithDaysFromNow(int64_t days);
Date dateWithDaysBeforeNow(int64_t days);
Date dateTomorrow();
Date dateYesterday();
Date dateWithHoursFromNow(int64_t hours);
Date dateWithHoursBeforeNow(int64_t hours);
Date dateWithMinutesFromNow(int64_t minutes);
Date dateWithMinutesBeforeNow(int64_t minutes);

// Arithmetic on a date ------------------------------------------------------------------------

Date dateByAddingDays(Date date, int64_t days);
Date dateBySubtractingDays(Date date, int64_t days);
Date dateByAddingHours(Date date, int64_t hours);
Date dateBySubtractingHours(Date date, int64_t hours);
Date dateByAddingMinutes(Date date, int64_t minutes);
Date dateBySubtractingMinutes(Date date, int64_t minutes);
Date dateAtStartOfDay(Date date);
// Calendar components from `other` to `date`: year down to second with whole weeks.
base::DateComponents componentsWithOffsetFromDate(Date date, Date other);

int64_t minutesAfterDate(Date date, Date other);
int64_t hoursAfterDate(Date date, Date other);
int64_t daysAfterDate(Date date, Date other);
int64_t minutesBeforeDate(Date date, Date other);
int64_t hoursBeforeDate(Date date, Date other);
int64_t daysBeforeDate(Date date, Date other);
// Calendar days from `date` to `other`.
int64_t distanceInDaysToDate(Date date, Date other);

// Tests ---------------------------------------------------------------------------------------

bool isEqualToDateIgnoringTime(Date date, Date other);
bool isToday(Date date);
bool isTomorrow(Date date);
bool isYesterday(Date date);
// The same week-of-month number and less than a week apart.
bool isSameWeekAsDate(Date date, Date other);
bool isThisWeek(Date date);
bool isNextWeek(Date date);
bool isLastWeek(Date date);
bool isSameMonthAsDate(Date date, Date other);
bool isThisMonth(Date date);
bool isSameYearAsDate(Date date, Date other);
bool isThisYear(Date date);
bool isNextYear(Date date);
bool isLastYear(Date date);
bool isEarlierThanDate(Date date, Date other);
bool isLaterThanDate(Date date, Date other);
bool isInFuture(Date date);
bool isInPast(Date date);
bool isTypicallyWeekend(Date date);
bool isTypicallyWorkday(Date date);

// Fields --------------------------------------------------------------------------------------

// The hour of now + 30 minutes; the date itself plays no part.
int64_t nearestHour(Date date);
int64_t hour(Date date);
int64_t minute(Date date);
int64_t seconds(Date date);
int64_t day(Date date);
int64_t month(Date date);
int64_t year(Date date);
// Week of the month.
int64_t week(Date date);
// 1 = Sunday ... 7 = Saturday.
int64_t weekday(Date date);
// Which occurrence of its weekday in the month (the 2nd Tuesday is 2).
int64_t nthWeekday(Date date);

}  // namespace NSDateCategory
