#pragma once
// The demo server: the test server answering the client's API and file-server requests from
// fixture data (users.json and files/ of a fixture folder), with the state a real server keeps
// (tokens, uploads). The program lumora-demo-server runs one; tests start one in-process.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/testing/TestServer.h"

namespace testing_support {

class DemoState;

class DemoServer {
 public:
  struct Options {
    int port = 0;                       // 0: any free port
    std::filesystem::path fixtures;     // holds users.json and files/
    std::filesystem::path storage;      // where uploads are kept (created when missing)
    int keepAliveSeconds = 0;           // 0: idle connections close at once, so stopping is quick
    bool recordRequests = false;        // tests may want the records
  };

  explicit DemoServer(Options options);
  ~DemoServer();

  // False when the port could not be bound or the fixtures could not be read.
  bool isRunning() const;
  std::string url() const;            // "http://127.0.0.1:PORT", the file-server base URL
  std::string apiBaseURL() const;     // url() + "/v3_1"
  TestServer& server() { return *server_; }
  DemoState& state() { return *state_; }

 private:
  std::unique_ptr<DemoState> state_;
  std::unique_ptr<TestServer> server_;
};

}  // namespace testing_support
