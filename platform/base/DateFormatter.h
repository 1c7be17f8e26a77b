#pragma once
// Dates to texts and back with the Unicode date-field patterns ("yyyy-MM-dd HH:mm:ss", "ah:mm",
// "yyyy年MM月dd日"; quoted or non-letter characters print as they are). A formatter takes the
// current locale and time zone when it is made. The ICU format behind it is made at its first use
// and kept until the pattern, the zone or the locale changes; a copy makes its own.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Date.h"
#include "platform/base/Locale.h"
#include "platform/base/TimeZone.h"

namespace base {

class DateFormatter {
 public:
  explicit DateFormatter(std::string dateFormat = {});
  DateFormatter(const DateFormatter& other);
  DateFormatter& operator=(const DateFormatter& other);
  ~DateFormatter();

  const std::string& dateFormat() const { return dateFormat_; }
  void setDateFormat(std::string dateFormat);
  const TimeZone& timeZone() const { return zone_; }
  void setTimeZone(TimeZone zone);
  const Locale& locale() const { return locale_; }
  void setLocale(Locale locale);

  // The date in the pattern; "" with no pattern.
  std::string string(Date date) const;
  // The instant a text written in the pattern names, or nullopt unless the whole text matches
  // strictly. Fields the pattern lacks count from 1970-01-01 00:00:00 in the formatter's zone.
  std::optional<Date> date(std::string_view text) const;

  // The locale's pattern for a template of fields ("j" gives its hour pattern: "HH", "h a", "ah时").
  static std::string dateFormatFromTemplate(std::string_view tmpl, const Locale& locale);

 private:
  struct Format;
  // Runs `use` with the kept format (made first if need be) under the formatter's lock; false
  // when ICU cannot make one of the pattern.
  template <typename Use>
  bool withFormat(Use&& use) const;

  std::string dateFormat_;
  TimeZone zone_;
  Locale locale_;
  mutable std::mutex mutex_;  // one formatter may be asked from several threads
  mutable std::unique_ptr<Format> format_;
};

}  // namespace base
