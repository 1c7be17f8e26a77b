#include "platform/base/DateFormatter.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>

#include <cmath>
#include <memory>

#include "platform/base/IcuSupport.h"

namespace base {

namespace {

std::unique_ptr<icu::SimpleDateFormat> makeFormat(const std::string& pattern, const TimeZone& zone,
                                                  const Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  auto format = std::make_unique<icu::SimpleDateFormat>(icu_support::unicode(pattern),
                                                        icu_support::locale(locale), status);
  if (U_FAILURE(status)) return nullptr;
  format->adoptTimeZone(icu_support::timeZone(zone).release());
  return format;
}

}  // namespace

DateFormatter::DateFormatter(std::string dateFormat)
    : dateFormat_(std::move(dateFormat)), zone_(TimeZone::current()), locale_(Locale::current()) {}

std::string DateFormatter::string(Date date) const {
  if (dateFormat_.empty()) return {};
  auto format = makeFormat(dateFormat_, zone_, locale_);
  if (!format) return {};
  // Fractions of a millisecond belong to the millisecond they are in, before 1970 as well.
  icu::UnicodeString text;
  format->format(std::floor(icu_support::udate(date)), text);
  return icu_support::utf8(text);
}

std::optional<Date> DateFormatter::date(std::string_view text) const {
  if (dateFormat_.empty() || text.empty()) return std::nullopt;
  auto format = makeFormat(dateFormat_, zone_, locale_);
  if (!format) return std::nullopt;
  format->setLenient(false);
  const icu::UnicodeString input = icu_support::unicode(text);
  icu::ParsePosition position(0);
  const UDate ms = format->parse(input, position);
  if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
  return icu_support::fromUDate(ms);
}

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
