#pragma once
// A locale ("zh_CN", "en_US"): the language of month names and of the before-noon/after-noon
// markers, and whether times read on a 12- or 24-hour clock. The process has one current locale,
// the simulated phone's: Simplified Chinese (the language of every text the client shows) unless
// the program or a test sets another. The host's own $LANG has no say in it.
#include <optional>
#include <string>

namespace base {

class Locale {
 public:
  // The user's choice of clock, which overrides the locale's own habit as the phone's setting does.
  enum class HourCycle { LocaleDefault, TwelveHour, TwentyFourHour };

  explicit Locale(std::string identifier, HourCycle cycle = HourCycle::LocaleDefault);

  static Locale current();
  static void setCurrent(const Locale& locale);
  // The phone's default locale, "zh_CN".
  static Locale defaultLocale();
  // Back to the default.
  static void resetCurrent();

  const std::string& identifier() const { return identifier_; }
  HourCycle hourCycle() const { return hourCycle_; }

  std::string amSymbol() const;
  std::string pmSymbol() const;
  // The locale's hour pattern (the template "j") has no before/after-noon marker.
  bool uses24HourClock() const;

  bool operator==(const Locale&) const = default;

 private:
  std::string identifier_;
  HourCycle hourCycle_;
};

}  // namespace base
