#include "tools/lumora/DemoHost.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/base/Bundle.h"
#include "platform/base/Value.h"
#include "tools/lumora/TemporaryFolder.h"

extern char** environ;

namespace lumora_console {

namespace {

// The fixture account that the README tells people to log in with.
constexpr const char* kDemoUsername = "demo";
// How long the server may take to start (it makes its QR pictures first) and to answer a command.
constexpr int kStartSeconds = 30;
constexpr int kAnswerSeconds = 10;

std::filesystem::path serverProgram() {
  if (const char* given = std::getenv(DemoHost::kProgramVariable); given && *given) return given;
  std::error_code ignored;
  const auto beside = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path() / "lumora-demo-server";
  if (std::filesystem::exists(beside, ignored)) return beside;
  return LUMORA_DEMO_SERVER_PATH;
}

// A loopback port free now, for the server to bind moments later; none when the system gives none.
std::optional<int> freeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  std::optional<int> port;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(fd);
  return port;
}

void closeIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

std::unique_ptr<DemoHost> DemoHost::start(int port, std::string& error) {
  std::unique_ptr<DemoHost> host(new DemoHost);
  auto storage = makeTemporaryFolder("lumora-demo-uploads");
  if (!storage) {
    error = "cannot create a folder for the demo server's uploads";
    return nullptr;
  }
  host->storage_ = *storage;

  int toServer[2], fromServer[2];
  if (pipe2(toServer, O_CLOEXEC) != 0) {
    error = "cannot make a pipe to the demo server";
    return nullptr;
  }
  if (pipe2(fromServer, O_CLOEXEC) != 0) {
    close(toServer[0]);
    close(toServer[1]);
    error = "cannot make a pipe to the demo server";
    return nullptr;
  }
  host->input_ = toServer[1];
  host->output_ = fromServer[0];
  host->serverInput_ = toServer[0];
  host->serverOutput_ = fromServer[1];

  // The client's addresses must be known before the server listens, so the port is picked here.
  if (port == 0) {
    const auto free = freeLoopbackPort();
    if (!free) {
      error = "cannot find a free loopback port for the demo server";
      return nullptr;
    }
    port = *free;
  }

  const std::string program = serverProgram().string();
  // What cannot be run is told at once; the server itself is started by whenListening().
  if (access(program.c_str(), X_OK) != 0) {
    error = "cannot run the demo server " + program + ": " + std::generic_category().message(errno);
    return nullptr;
  }
  host->arguments_ = {program,
                      "--port",
                      std::to_string(port),
                      "--print-url",
                      "--quiet",
                      "--control",
                      "--fixtures",
                      (base::Bundle::main().resourcesPath() / "demo").string(),
                      "--storage",
                      host->storage_.string()};
  host->url_ = "http://127.0.0.1:" + std::to_string(port);
  host->startError_ = "the demo server does not start (" + program + ", port " + std::to_string(port) + ")";
  return host;
}

std::optional<std::string> DemoHost::spawn() {
  const std::lock_guard lock(spawning_);
  if (ending_) return std::string("the demo server was not started");
  std::vector<char*> argv;
  for (const auto& argument : arguments_) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, serverInput_, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, serverOutput_, STDOUT_FILENO);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, arguments_[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The server's ends are its own now; with ours closed its output ends when it does.
  closeIfOpen(serverInput_);
  closeIfOpen(serverOutput_);
  if (failed) return "cannot run the demo server " + arguments_[0] + ": " + std::generic_category().message(failed);
  pid_ = pid;
  return std::nullopt;
}

void DemoHost::whenListening(std::function<void(const std::optional<std::string>& error)> done) {
  // The server is started here, off the caller's thread: starting a program holds the thread that
  // starts it until the kernel has loaded it. The server prints its address once it listens.
  startWatch_ = std::thread([this, done = std::move(done)] {
    if (auto failed = spawn()) {
      startError_ = std::move(failed);
    } else {
      const auto url = readLine(kStartSeconds);
      if (url && *url == url_) startError_.reset();
    }
    done(startError_);
  });
}

void DemoHost::awaitStart() {
  if (startWatch_.joinable()) startWatch_.join();
}

DemoHost::~DemoHost() {
  {
    // A server not started yet is not started now.
    const std::lock_guard lock(spawning_);
    ending_ = true;
  }
  // The end of its input ends the server; one that does not go in time is stopped.
  closeIfOpen(input_);
  if (pid_ > 0) {
    int status = 0;
    bool ended = false;
    for (int waited = 0; waited < 200 && !ended; ++waited) {
      ended = waitpid(pid_, &status, WNOHANG) == pid_;
      if (!ended) usleep(10'000);
    }
    if (!ended) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
  }
  // The server's output has ended with it, so the watch of its start ends too.
  awaitStart();
  closeIfOpen(serverInput_);
  closeIfOpen(serverOutput_);
  closeIfOpen(output_);
  if (!storage_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(storage_, ignored);
  }
}

std::optional<std::string> DemoHost::readLine(int seconds) {
  for (;;) {
    if (const auto end = pending_.find('\n'); end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    pollfd ready{output_, POLLIN, 0};
    const int polled = poll(&ready, 1, seconds * 1000);
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return std::nullopt;
    char buffer[4096];
    const ssize_t got = read(output_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    pending_.append(buffer, size_t(got));
  }
}

std::optional<std::string> DemoHost::command(const std::string& line) {
  awaitStart();
  if (startError_) return startError_;
  const std::string text = line + "\n";
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(input_, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::string("the demo server is gone");
    written += size_t(n);
  }
  const auto answer = readLine(kAnswerSeconds);
  if (!answer) return std::string("the demo server does not answer");
  if (*answer == "ok") return std::nullopt;
  return answer->rfind("error ", 0) == 0 ? answer->substr(6) : *answer;
}

std::optional<std::string> DemoHost::kick() {
  if (command(std::string("kick ") + kDemoUsername))
    return std::string("the demo account is not signed in on this server (log in first)");
  return std::nullopt;
}

std::optional<std::string> DemoHost::announceUpdate(int64_t edition, bool forced,
                                                    const std::optional<std::string>& notes) {
  base::Value announcement = {{"edition", edition}, {"href", downloadURL(edition)}, {"must_update", forced}};
  // Absent notes let the client show its own text; an empty text would be shown as it is.
  if (notes) announcement["description"] = *notes;
  return command("update " + announcement.dump());
}

std::optional<std::string> DemoHost::withdrawUpdate() { return command("update null"); }

std::string DemoHost::downloadURL(int64_t edition) const {
  return fileBaseURL() + "/download/lumora-" + std::to_string(edition);
}

}  // namespace lumora_console
