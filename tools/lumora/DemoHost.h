#pragma once
// The demo server for the program: lumora-demo-server run as a child process on a free loopback port
// with the bundle's fixtures, its uploads kept in a temporary folder that goes with it, driven
// through its standard input (see tools/lumora-demo-server/main.cpp). The program itself holds no
// server: it starts without the server's libraries, as the client on a phone does.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace lumora_console {

class DemoHost {
 public:
  // The environment variable naming the server program; else the one beside this program, else the
  // one the build made.
  static constexpr const char* kProgramVariable = "LUMORA_DEMO_SERVER";

  // Readies the server on the port (0: a free one, picked here): its addresses are known at once.
  // None (with the reason in `error`) when the server's program cannot be run or nothing can be
  // readied for it.
  static std::unique_ptr<DemoHost> start(int port, std::string& error);
  // Starts the server on a thread of its own, without waiting for it to listen, and calls `done` on
  // that thread once it listens (no error) or once it turned out not to (why not). Called once,
  // right after start().
  void whenListening(std::function<void(const std::optional<std::string>& error)> done);
  // Ends the server (its input closes) and removes its folder.
  ~DemoHost();
  DemoHost(const DemoHost&) = delete;
  DemoHost& operator=(const DemoHost&) = delete;

  std::string apiBaseURL() const { return url_ + "/v3_1"; }
  std::string fileBaseURL() const { return url_; }

  // Makes the demo account signed in elsewhere, so that the client's next request with its token
  // is answered with code 1003. Answers an error text when the server cannot do it.
  std::optional<std::string> kick();

  // What the version check hears from now on: a build numbered `edition` (forced or not, with the
  // release notes; none: the client's default text) whose download is on this server; or, after
  // withdrawUpdate(), no new build. Answers an error text when the server cannot do it.
  std::optional<std::string> announceUpdate(int64_t edition, bool forced, const std::optional<std::string>& notes);
  std::optional<std::string> withdrawUpdate();
  // The download address announceUpdate() gives for a build.
  std::string downloadURL(int64_t edition) const;

 private:
  DemoHost() = default;
  // Sends one command line and reads the answer: none for "ok", else why not.
  std::optional<std::string> command(const std::string& line);
  // One line of the server's output, waiting at most `seconds`; none at its end or after the wait.
  std::optional<std::string> readLine(int seconds);
  // Until the server listens or turned out not to (its first line was read).
  void awaitStart();
  // Starts the server's process (the watch's thread); why not, when it cannot or the host is ending.
  std::optional<std::string> spawn();

  std::filesystem::path storage_;
  pid_t pid_ = -1;
  int input_ = -1;   // the server's standard input, written here
  int output_ = -1;  // its standard output, read here
  int serverInput_ = -1;   // the pipes' other ends, until the server has them
  int serverOutput_ = -1;
  std::vector<std::string> arguments_;  // the server's program and its arguments
  std::mutex spawning_;  // orders the start of the server's process and the host's end
  bool ending_ = false;
  std::string pending_;  // output read past the last line returned
  std::string url_;
  std::thread startWatch_;  // reads the server's first line, its address once it listens
  std::optional<std::string> startError_;
};

}  // namespace lumora_console
