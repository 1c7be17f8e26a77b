#pragma once
// The demo server inside the program: started on a free loopback port with the bundle's fixtures,
// its uploads kept in a temporary folder that goes with it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace testing_support {
class DemoServer;
}

namespace lumora_console {

class DemoHost {
 public:
  // On the port (0: any free one). None (with the reason in `error`) when the server cannot start.
  static std::unique_ptr<DemoHost> start(int port, std::string& error);
  ~DemoHost();

  std::string apiBaseURL() const;
  std::string fileBaseURL() const;

  // Makes the demo account signed in elsewhere, so that the client's next request with its token
  // is answered with code 1003. Answers an error text when the server cannot do it.
  std::optional<std::string> kick();

  // What the version check hears from now on: a build numbered `edition` (forced or not, with the
  // release notes; none: the client's default text) whose download is on this server; or, after
  // withdrawUpdate(), no new build.
  void announceUpdate(int64_t edition, bool forced, const std::optional<std::string>& notes);
  void withdrawUpdate();
  // The download address announceUpdate() gives for a build.
  std::string downloadURL(int64_t edition) const;

 private:
  DemoHost() = default;
  std::filesystem::path storage_;
  std::unique_ptr<testing_support::DemoServer> server_;
};

}  // namespace lumora_console
