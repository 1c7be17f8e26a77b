#include "tools/lumora/ExitReport.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <iomanip>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>

namespace lumora_console {

namespace {

using std::chrono::nanoseconds;

// When the process was started by exec, on the boot clock, from the kernel's start time (in clock
// ticks since boot, so good to one tick, usually 10 ms). None when /proc cannot tell.
std::optional<nanoseconds> execSinceBoot() {
  std::ifstream file("/proc/self/stat");
  const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The command name (field 2) is in parentheses and may hold spaces; count fields after it.
  const size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(nameEnd + 1));
  std::string field;
  unsigned long long startTicks = 0;
  for (int number = 3; number <= 22 && fields >> field; ++number) {
    if (number == 22) startTicks = std::stoull(field);
  }
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  if (startTicks == 0 || ticksPerSecond <= 0) return std::nullopt;
  return nanoseconds{static_cast<long long>(startTicks * 1'000'000'000ULL / ticksPerSecond)};
}

std::optional<nanoseconds> bootClockNow() {
  timespec now{};
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
  return nanoseconds{static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec};
}

// A field of /proc/self/status in KiB ("RssFile:  1234 kB"); none when absent.
std::optional<long long> statusKiB(const std::string& name) {
  std::ifstream file("/proc/self/status");
  std::string line;
  while (std::getline(file, line)) {
    if (line.rfind(name + ":", 0) != 0) continue;
    try {
      return std::stoll(line.substr(name.size() + 1));
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

double milliseconds(nanoseconds span) { return std::chrono::duration<double, std::milli>(span).count(); }

}  // namespace

// Only the clocks are read here: /proc, and the streams' first use with it, wait for the report.
ExitReport::ExitReport() : mainEntered_(std::chrono::steady_clock::now()), mainEnteredSinceBoot_(bootClockNow()) {}

std::optional<nanoseconds> ExitReport::execToMain() const {
  if (!mainEnteredSinceBoot_) return std::nullopt;
  try {
    if (const auto exec = execSinceBoot()) return *mainEnteredSinceBoot_ - *exec;
  } catch (const std::exception&) {
    // An unreadable start time leaves that figure out of the report.
  }
  return std::nullopt;
}

void ExitReport::markFirstScreen() {
  if (!firstScreen_) firstScreen_ = std::chrono::steady_clock::now();
}

void ExitReport::print(std::ostream& out) const {
  out << std::fixed;
  if (firstScreen_) {
    const nanoseconds mainToScreen = *firstScreen_ - mainEntered_;
    out << "report: first screen";
    if (const auto execToMain = this->execToMain())
      out << " " << std::setprecision(0) << milliseconds(*execToMain + mainToScreen) << " ms after exec,";
    out << " " << std::setprecision(1) << milliseconds(mainToScreen) << " ms after main()\n";
    // On the steady clock every process shares, for a launcher that noted when it started us.
    out << "report: first screen at " << firstScreen_->time_since_epoch().count() << " ns on the steady clock\n";
  } else {
    out << "report: no first screen\n";
  }
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) == 0) {
    out << "report: peak RSS " << std::setprecision(1) << usage.ru_maxrss / 1024.0 << " MiB (" << usage.ru_maxrss
        << " KiB)\n";
  }
  // What the memory is now: pages of the program's and its libraries' files, and its own data.
  const auto files = statusKiB("RssFile"), data = statusKiB("RssAnon");
  if (files && data) {
    out << "report: RSS at exit " << std::setprecision(1) << (*files + *data) / 1024.0 << " MiB: files "
        << *files / 1024.0 << " MiB, anonymous " << *data / 1024.0 << " MiB\n";
  }
  out << std::defaultfloat << std::flush;
}

}  // namespace lumora_console
