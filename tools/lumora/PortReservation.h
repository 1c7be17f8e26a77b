#pragma once
// A fixed port for the demo server, taken in turns. Runs that ask for the same port (the scripted
// tests of several build folders at once) would otherwise share it, as the server's socket allows,
// and answer each other's requests. A run holds a lock file for the port while it lives; the next
// one waits for it. A port some other program listens on is reported instead of shared.
#include <optional>
#include <string>

namespace lumora_console {

class PortReservation {
 public:
  // Waits up to `timeoutSeconds` for the port's turn. None (with the reason in `error`) when the
  // turn does not come or another program listens on the port.
  static std::optional<PortReservation> acquire(int port, double timeoutSeconds, std::string& error);

  PortReservation(PortReservation&& other) noexcept;
  PortReservation& operator=(PortReservation&& other) noexcept;
  PortReservation(const PortReservation&) = delete;
  PortReservation& operator=(const PortReservation&) = delete;
  ~PortReservation();

 private:
  explicit PortReservation(int lockFile) : lockFile_(lockFile) {}
  int lockFile_ = -1;
};

}  // namespace lumora_console
