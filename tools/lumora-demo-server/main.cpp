// lumora-demo-server: answers the client's API and file-server requests from the fixture data, so
// that the client runs end to end on one machine.
//
//   lumora-demo-server [--port N] [--print-url] [--fixtures DIR] [--storage DIR] [--quiet] [--control]
//
// --port 0 takes any free port. With --control the server is driven by the program that started it,
// through its standard input, one command a line, each answered on standard output by "ok" or
// "error <why>"; it ends when its input does (its parent closed it, or is gone):
//   kick USER      sign the user in elsewhere: the next request with the user's token gets code 1003
//   update JSON    what the version check hears from now on (an object), or null for no new build
// The log names method, path and status only: queries and bodies The log names method, path and status only: queries and bodies
// carry tokens and passwords. The branch QR pictures are made for the server's own address when
// first asked for (in the storage folder, and served under /demo/branch-qr/), so they scan on any
// port and the server listens without making them first.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "demo/DemoBranchQR.h"
#include "demo/DemoOtherLogin.h"
#include "demo/DemoServer.h"
#include "demo/DemoState.h"
#include "platform/base/Bundle.h"

namespace {

constexpr int kDefaultPort = 8931;

void usage() {
  std::cerr << "usage: lumora-demo-server [--port N] [--print-url] [--fixtures DIR] [--storage DIR] [--quiet] "
               "[--control]\n";
}

std::optional<int> parsePort(const std::string& text) {
  char* end = nullptr;
  const long port = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || port < 0 || port > 65535) return std::nullopt;
  return static_cast<int>(port);
}

// One command of the --control channel; the answer line.
std::string control(testing_support::DemoServer& server, const std::string& line) {
  const auto space = line.find(' ');
  const std::string command = line.substr(0, space);
  const std::string argument = space == std::string::npos ? std::string() : line.substr(space + 1);
  if (command == "kick") {
    if (argument.empty()) return "error kick needs a user name";
    if (!server.state().signInElsewhere(argument))
      return "error the account " + argument + " is not signed in on this server (log in first)";
    return "ok";
  }
  if (command == "update") {
    const auto announcement = base::Value::parse(argument, nullptr, false);
    if (announcement.is_null()) {
      testing_support::setDemoUpdateAnnouncement(std::nullopt);
    } else if (announcement.is_object()) {
      testing_support::setDemoUpdateAnnouncement(announcement);
    } else {
      return "error update needs a JSON object or null";
    }
    return "ok";
  }
  return "error unknown command " + command;
}

}  // namespace

int main(int argc, char** argv) {
  testing_support::DemoServer::Options options;
  options.port = kDefaultPort;
  options.keepAliveSeconds = 5;  // a server on its own keeps connections for its clients
  options.fixtures = base::Bundle::main().resourcesPath() / "demo";
  bool printURL = false;
  bool quiet = false;
  bool controlled = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto next = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (arg == "--port") {
      auto value = next();
      auto port = value ? parsePort(*value) : std::nullopt;
      if (!port) { usage(); return 2; }
      options.port = *port;
    } else if (arg == "--print-url") {
      printURL = true;
    } else if (arg == "--quiet") {
      quiet = true;
    } else if (arg == "--control") {
      controlled = true;
    } else if (arg == "--fixtures") {
      auto value = next();
      if (!value) { usage(); return 2; }
      options.fixtures = *value;
    } else if (arg == "--storage") {
      auto value = next();
      if (!value) { usage(); return 2; }
      options.storage = *value;
    } else {
      usage();
      return 2;
    }
  }
  if (options.storage.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumora-demo-server-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::cerr << "lumora-demo-server: cannot create a storage folder\n";
      return 1;
    }
    options.storage = pattern;
  }

  // Block the stop signals before the server's threads start, so that only sigwait below sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  testing_support::DemoServer server(options);
  if (!server.isRunning()) {
    std::cerr << "lumora-demo-server: cannot serve on port " << options.port << " with the fixtures in "
              << options.fixtures << "\n";
    return 1;
  }
  if (!quiet) {
    server.server().setObserver([](const testing_support::RecordedRequest& r, const testing_support::Reply& reply) {
      std::fprintf(stderr, "%s %s %d\n", r.method.c_str(), r.path.c_str(), reply.status);
    });
  }
  if (printURL) {
    std::cout << server.url() << std::endl;
  } else {
    std::cerr << "lumora-demo-server: API " << server.apiBaseURL() << ", files " << server.url()
              << ", branch QR codes " << server.url() << testing_support::kBranchQRPicturePrefix << "<code>.png\n";
  }

  if (controlled) {
    // The stop signals end it as they would any program; the end of the input does too.
    pthread_sigmask(SIG_UNBLOCK, &stopSignals, nullptr);
    for (std::string line; std::getline(std::cin, line);) std::cout << control(server, line) << std::endl;
    return 0;
  }
  int received = 0;
  sigwait(&stopSignals, &received);
  return 0;
}
