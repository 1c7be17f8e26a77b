#pragma once
// What --report-on-exit prints as the program ends: how long the launch took to its first screen
// and the most memory the process ever held.
#include <chrono>
#include <iosfwd>
#include <optional>

namespace lumora_console {

class ExitReport {
 public:
  // Taken when constructed: construct it first thing in main().
  ExitReport();
  // The first turn of the main loop after the launch has run: the launch screen is up.
  void markFirstScreen();
  void print(std::ostream& out) const;

 private:
  std::chrono::steady_clock::time_point mainEntered_;
  std::optional<std::chrono::steady_clock::time_point> firstScreen_;
  // main() on the boot clock, which the kernel's start time of the process is counted on.
  std::optional<std::chrono::nanoseconds> mainEnteredSinceBoot_;
  std::optional<std::chrono::nanoseconds> execToMain() const;
};

}  // namespace lumora_console
