#pragma once
// The demo server: the test server answering the client's API and file-server requests from
// fixture data (users.json, branches.json and files/ of a fixture folder) and the demo's own items,
// with the state a real server keeps (tokens, uploads, likes, comments). The program
// lumora-demo-server runs one, the lumora console starts one inside; tests start one in-process.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/testing/TestServer.h"

namespace testing_support {

class DemoState;
class DemoInformation;
class DemoActivityDrafts;
class DemoFriendCircle;
class BranchQRPictures;

class DemoServer {
 public:
  struct Options {
    int port = 0;                       // 0: any free port
    std::filesystem::path fixtures;     // holds users.json, branches.json and files/
    std::filesystem::path storage;      // where uploads and made pictures are kept (created when missing)
    int keepAliveSeconds = 0;           // 0: idle connections close at once, so stopping is quick
    bool recordRequests = false;        // tests may want the records
  };

  explicit DemoServer(Options options);
  ~DemoServer();

  // False when the port could not be bound or the fixtures could not be read.
  bool isRunning() const;
  std::string url() const;            // "http://127.0.0.1:PORT", the file-server base URL
  std::string apiBaseURL() const;     // url() + "/v3_1"
  // The picture of a branch's QR code, made for this server's address by the first call or the
  // first picture served (a PNG file in the storage folder; absent for a code that no fixture
  // branch has).
  std::filesystem::path branchQRPicture(const std::string& branchCode) const;
  TestServer& server() { return *server_; }
  DemoState& state() { return *state_; }
  // The activity drafts users saved (the drafts box and the activity forms share them).
  DemoActivityDrafts& drafts() { return *drafts_; }
  // The friend circle's posts, likes and comments (the feed, the post pages and publishing share them).
  DemoFriendCircle& friendCircle() { return *circle_; }

 private:
  std::filesystem::path storage_;
  std::unique_ptr<DemoState> state_;
  std::unique_ptr<DemoInformation> information_;
  std::unique_ptr<DemoActivityDrafts> drafts_;
  std::unique_ptr<DemoFriendCircle> circle_;
  std::shared_ptr<BranchQRPictures> branchPictures_;  // made when first asked for
  std::unique_ptr<TestServer> server_;  // last: stopped and gone before the state its handlers use
};

}  // namespace testing_support
