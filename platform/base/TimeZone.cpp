/*
 * Resolves time zones by name through ICU and keeps the process's current zone. named() and
 * system() keep only identifiers ICU recognises, and secondsFromGMT asks ICU for the offset at an
 * instant. The current zone sits in an optional guarded by one mutex: current() fills it from the
 * host on first use, setCurrent and resetCurrent replace or empty it, and a loop-stage reset hook
 * empties it again.
 */
#include "platform/base/TimeZone.h"

#include <unicode/timezone.h>

#include <memory>
#include <mutex>

#include "platform/base/IcuSupport.h"
#include "platform/base/ProcessReset.h"

namespace base {

namespace {

std::mutex& currentMutex() {
  static std::mutex m;
  return m;
}

std::optional<TimeZone>& currentZone() {
  // Allocated once and never freed; the reset hook is registered on that first use only.
  static std::optional<TimeZone>* zone = [] {
    auto* made = new std::optional<TimeZone>;  // the process's current zone; empty until first used
    registerReset(ResetStage::Loop, [] { TimeZone::resetCurrent(); });
    return made;
  }();
  return *zone;
}

bool isKnown(const icu::TimeZone& zone) {
  icu::UnicodeString id;
  zone.getID(id);
  // ICU returns the unknown-zone id rather than null for a name it cannot resolve, so this
  // comparison is what rejects it.
  return id != icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID);
}

}  // namespace

std::optional<TimeZone> TimeZone::named(std::string_view identifier) {
  if (identifier.empty()) return std::nullopt;
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu_support::unicode(identifier)));
  if (!zone || !isKnown(*zone)) return std::nullopt;
  return TimeZone(std::string(identifier));
}

TimeZone TimeZone::utc() { return TimeZone("UTC"); }

TimeZone TimeZone::system() {
  // ICU reads $TZ first, then the system's zone.
  std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
  if (!host || !isKnown(*host)) return utc();
  icu::UnicodeString id;
  host->getID(id);
  return TimeZone(icu_support::utf8(id));
}

TimeZone TimeZone::current() {
  std::lock_guard lock(currentMutex());
  auto& zone = currentZone();
  if (!zone) zone = system();
  return *zone;
}

void TimeZone::setCurrent(const TimeZone& zone) {
  std::lock_guard lock(currentMutex());
  currentZone() = zone;
}

void TimeZone::resetCurrent() {
  std::lock_guard lock(currentMutex());
  currentZone().reset();
}

int TimeZone::secondsFromGMT(Date at) const {
  auto zone = icu_support::timeZone(*this);
  int32_t raw = 0, dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  zone->getOffset(icu_support::udate(at), false, raw, dst, status);
  if (U_FAILURE(status)) return 0;
  // Raw and daylight offsets arrive in milliseconds, e.g. 28800000 + 0 gives 28800.
  return (raw + dst) / 1000;
}

}  // namespace base
