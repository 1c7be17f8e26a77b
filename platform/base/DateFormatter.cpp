/*
 * Turns dates into pattern text and back through an ICU SimpleDateFormat that is built lazily
 * under the formatter's mutex and kept in format_. Each setter and the copy assignment change a
 * setting and reset format_, so the next string() or date() call rebuilds it from the current
 * pattern, zone and locale. A build that fails is kept too, as a Format whose icu pointer is null,
 * so later calls give empty results without trying again until a setter resets it.
 */
#include "platform/base/DateFormatter.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>

#include <cmath>
#include <memory>

#include "platform/base/IcuSupport.h"

namespace base {

namespace {

// Answers null when ICU rejects the pattern or the locale.
std::unique_ptr<icu::SimpleDateFormat> makeFormat(const std::string& pattern, const TimeZone& zone,
                                                  const Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  auto format = std::make_unique<icu::SimpleDateFormat>(icu_support::unicode(pattern),
                                                        icu_support::locale(locale), status);
  if (U_FAILURE(status)) return nullptr;
  // release() hands the converted zone to the format, which owns it from here on.
  format->adoptTimeZone(icu_support::timeZone(zone).release());
  return format;
}

}  // namespace

// Defined here so the header needs no ICU include; a null icu marks a pattern ICU could not build.
struct DateFormatter::Format {
  std::unique_ptr<icu::SimpleDateFormat> icu;
};

DateFormatter::DateFormatter(std::string dateFormat)
    : dateFormat_(std::move(dateFormat)), zone_(TimeZone::current()), locale_(Locale::current()) {}

// The mutex cannot be copied and format_ starts out null, so the copy builds its own ICU format at
// its first use.
DateFormatter::DateFormatter(const DateFormatter& other)
    : dateFormat_(other.dateFormat_), zone_(other.zone_), locale_(other.locale_) {}

DateFormatter& DateFormatter::operator=(const DateFormatter& other) {
  if (this == &other) return *this;
  std::lock_guard lock(mutex_);
  dateFormat_ = other.dateFormat_;
  zone_ = other.zone_;
  locale_ = other.locale_;
  // Dropping the kept format makes the next use rebuild it from the settings just copied.
  format_.reset();
  return *this;
}

DateFormatter::~DateFormatter() = default;

void DateFormatter::setDateFormat(std::string dateFormat) {
  std::lock_guard lock(mutex_);
  dateFormat_ = std::move(dateFormat);
  format_.reset();
}

void DateFormatter::setTimeZone(TimeZone zone) {
  std::lock_guard lock(mutex_);
  zone_ = std::move(zone);
  format_.reset();
}

void DateFormatter::setLocale(Locale locale) {
  std::lock_guard lock(mutex_);
  locale_ = std::move(locale);
  format_.reset();
}

// The lock stays held while `use` runs, so one SimpleDateFormat is never used by two threads at
// once.
template <typename Use>
bool DateFormatter::withFormat(Use&& use) const {
  std::lock_guard lock(mutex_);
  if (!format_) {
    // Making an ICU format reads the locale's data: the costly part of a formatter's first use.
    format_ = std::make_unique<Format>();
    format_->icu = makeFormat(dateFormat_, zone_, locale_);
    if (format_->icu) format_->icu->setLenient(false);  // parsing only: formatting is the same
  }
  if (!format_->icu) return false;
  use(*format_->icu);
  return true;
}

// An empty pattern answers "" without building a format. Example: a date at -0.0004 s is a UDate
// of -0.4 ms; floor makes it -1, the millisecond that holds it, where truncation would give 0.
std::string DateFormatter::string(Date date) const {
  if (dateFormat_.empty()) return {};
  // Fractions of a millisecond belong to the millisecond they are in, before 1970 as well.
  icu::UnicodeString text;
  if (!withFormat([&](icu::SimpleDateFormat& format) { format.format(std::floor(icu_support::udate(date)), text); }))
    return {};
  return icu_support::utf8(text);
}

std::optional<Date> DateFormatter::date(std::string_view text) const {
  // Empty input answers nullopt before any ICU work.
  if (dateFormat_.empty() || text.empty()) return std::nullopt;
  const icu::UnicodeString input = icu_support::unicode(text);
  icu::ParsePosition position(0);
  UDate ms = 0;
  if (!withFormat([&](icu::SimpleDateFormat& format) { ms = format.parse(input, position); })) return std::nullopt;
  // Both an error position and a parse that stopped early are rejected: with pattern "yyyy", the
  // text "2024x" parses 2024 but stops at index 4, short of length 5.
  if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
  return icu_support::fromUDate(ms);
}

// On any ICU failure the template itself comes back unchanged, so the caller always gets a pattern
// string.
std::string DateFormatter::dateFormatFromTemplate(std::string_view tmpl, const Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(icu_support::locale(locale), status));
  if (U_FAILURE(status)) return std::string(tmpl);
  const icu::UnicodeString pattern = generator->getBestPattern(icu_support::unicode(tmpl), status);
  if (U_FAILURE(status)) return std::string(tmpl);
  return icu_support::utf8(pattern);
}

}  // namespace base
