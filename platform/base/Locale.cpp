/*
 * Keeps the process's single current locale behind a mutex; it is made on first use, falls back to
 * the default when empty, and is emptied again by the Loop-stage process reset. The before-noon
 * and after-noon markers come from ICU's date symbols, with "AM" and "PM" when ICU gives none. The
 * 24-hour check scans the locale's pattern for the "j" template.
 */
#include "platform/base/Locale.h"

#include <unicode/dtfmtsym.h>

#include <memory>
#include <mutex>

#include "platform/base/DateFormatter.h"
#include "platform/base/IcuSupport.h"
#include "platform/base/ProcessReset.h"

namespace base {

namespace {

std::mutex& currentMutex() {
  static std::mutex m;
  return m;
}

std::optional<Locale>& currentLocale() {
  // The optional is heap-allocated and never deleted, so it stays usable during exit; its reset is
  // registered once, on first use, so only a program that touches the locale resets it.
  static std::optional<Locale>* locale = [] {
    auto* made = new std::optional<Locale>;  // the process's current locale; empty until first used
    registerReset(ResetStage::Loop, [] { Locale::resetCurrent(); });
    return made;
  }();
  return *locale;
}

// Index 0 is the before-noon marker and 1 the after-noon one; when ICU cannot build symbols for
// the locale, or returns fewer strings than the index needs, the English "AM" or "PM" is returned.
std::string amPm(const Locale& locale, int index) {
  UErrorCode status = U_ZERO_ERROR;
  icu::DateFormatSymbols symbols(icu_support::locale(locale), status);
  if (U_FAILURE(status)) return index == 0 ? "AM" : "PM";
  int32_t count = 0;
  const icu::UnicodeString* strings = symbols.getAmPmStrings(count);
  if (index >= count) return index == 0 ? "AM" : "PM";
  return icu_support::utf8(strings[index]);
}

}  // namespace

Locale::Locale(std::string identifier, HourCycle cycle)
    : identifier_(std::move(identifier)), hourCycle_(cycle) {}

Locale Locale::current() {
  std::lock_guard lock(currentMutex());
  auto& locale = currentLocale();
  // First use, or first use after resetCurrent, fills in the default, so current() never hands
  // back an empty locale.
  if (!locale) locale = defaultLocale();
  return *locale;
}

Locale Locale::defaultLocale() { return Locale("zh_CN"); }

void Locale::setCurrent(const Locale& locale) {
  std::lock_guard lock(currentMutex());
  currentLocale() = locale;
}

void Locale::resetCurrent() {
  std::lock_guard lock(currentMutex());
  currentLocale().reset();
}

std::string Locale::amSymbol() const { return amPm(*this, 0); }
std::string Locale::pmSymbol() const { return amPm(*this, 1); }

bool Locale::uses24HourClock() const {
  // Letters between quotes are literal text, not the marker.
  bool quoted = false;
  // For example, a pattern "h:mm a" answers false at its 'a', while "HH:mm" has no marker and
  // answers true.
  for (char c : DateFormatter::dateFormatFromTemplate("j", *this)) {
    if (c == '\'') quoted = !quoted;
    else if (c == 'a' && !quoted) return false;
  }
  return true;
}

}  // namespace base
