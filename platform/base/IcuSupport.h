#pragma once
// Internal to platform/base: the bridge from our dates, zones and locales to ICU, which does the
// calendar and pattern work underneath. Not for use outside this folder.
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Date.h"
#include "platform/base/Locale.h"
#include "platform/base/TimeZone.h"

namespace base::icu_support {

inline icu::UnicodeString unicode(std::string_view utf8) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

inline std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

inline UDate udate(Date date) { return date.timeIntervalSince1970() * 1000.0; }
inline Date fromUDate(UDate ms) { return Date(ms / 1000.0); }

inline std::unique_ptr<icu::TimeZone> timeZone(const TimeZone& zone) {
  return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(unicode(zone.identifier())));
}

// The ICU locale, with the user's clock choice as the "hours" keyword so that hour patterns follow it.
inline icu::Locale locale(const Locale& locale) {
  std::string id = locale.identifier();
  switch (locale.hourCycle()) {
    case Locale::HourCycle::TwelveHour: id += "@hours=h12"; break;
    case Locale::HourCycle::TwentyFourHour: id += "@hours=h23"; break;
    case Locale::HourCycle::LocaleDefault: break;
  }
  return icu::Locale::createFromName(id.c_str());
}

}  // namespace base::icu_support
