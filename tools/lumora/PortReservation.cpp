#include "tools/lumora/PortReservation.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

namespace lumora_console {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(200);

// Whether the loopback port can be bound by a socket that does not share: it cannot while another
// socket listens there. Connections of an earlier run lingering in TIME_WAIT do not count.
bool portIsFree(int port) {
  const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  const int yes = 1;
  setsockopt(probe, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool bound = bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(probe);
  return bound;
}

}  // namespace

std::optional<PortReservation> PortReservation::acquire(int port, double timeoutSeconds, std::string& error) {
  std::error_code ec;
  const auto folder = std::filesystem::temp_directory_path(ec);
  const auto path = (ec ? std::filesystem::path("/tmp") : folder) / ("lumora-port-" + std::to_string(port) + ".lock");
  const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (file < 0) {
    error = "cannot open the lock file " + path.string() + " for port " + std::to_string(port);
    return std::nullopt;
  }
  PortReservation reservation(file);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (flock(file, LOCK_EX | LOCK_NB) != 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      error = "port " + std::to_string(port) + " stayed taken by another lumora run (" + path.string() + ")";
      return std::nullopt;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  // Our turn; now only a program outside the turn-taking can hold the port.
  while (!portIsFree(port)) {
    if (std::chrono::steady_clock::now() >= deadline) {
      error = "another program listens on port " + std::to_string(port);
      return std::nullopt;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return reservation;
}

PortReservation::PortReservation(PortReservation&& other) noexcept : lockFile_(std::exchange(other.lockFile_, -1)) {}

PortReservation& PortReservation::operator=(PortReservation&& other) noexcept {
  if (this != &other) {
    if (lockFile_ >= 0) close(lockFile_);
    lockFile_ = std::exchange(other.lockFile_, -1);
  }
  return *this;
}

PortReservation::~PortReservation() {
  // Closing the file ends the lock: the next run's turn.
  if (lockFile_ >= 0) close(lockFile_);
}

}  // namespace lumora_console
