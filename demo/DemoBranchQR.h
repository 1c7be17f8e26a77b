#pragma once
// The demo server's branch QR codes: the text each branch's QR code carries, the lookup the client's
// scanner sends it to, and each code's picture, made for this server's own address so that it scans
// whatever port the server runs on. Branches come from the fixture branches.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/testing/TestServer.h"

namespace testing_support {

class DemoState;

inline constexpr const char* kBranchQRPath = "/v3_1/Branch/Qrcode";
// The path the info page of a scanned branch posts to (the reply's "ca").
inline constexpr const char* kBranchInfoAction = "Organization/BranchInfo";
// Where the picture of a branch's code is served: this prefix, the branch code, ".png".
inline constexpr const char* kBranchQRPicturePrefix = "/demo/branch-qr/";

// The pictures of the branches' codes, made all at once the first time one is asked for (served, or
// its file named): drawing the codes and encoding their PNGs was most of the server's start, which
// a client started beside it waited for. Any thread.
class BranchQRPictures {
 public:
  BranchQRPictures(const TestServer& server, const DemoState& state, std::filesystem::path storage);
  // Makes the pictures unless made: each PNG is kept here and written to branchQRPicture(storage, code).
  void make();
  // The PNG of a branch's code; none for a code no branch has (or whose picture could not be made).
  const std::string* picture(const std::string& branchCode);

 private:
  const TestServer& server_;
  const DemoState& state_;
  const std::filesystem::path storage_;
  std::once_flag made_;
  std::map<std::string, std::string> pictures_;  // PNG by branch code, set once by make()
};

// GET Branch/Qrcode?code=...&from=ios&token=... answers {"code": 200, "data": {"ca", "branch_id"}}
// for a branch code and a signed-in token; POST Organization/BranchInfo with "token" and "dept_id"
// answers the branch's record. GET /demo/branch-qr/<code>.png answers the picture of the code, from
// the pictures answered here.
std::shared_ptr<BranchQRPictures> installBranchQRRoutes(TestServer& server, DemoState& state,
                                                        const std::filesystem::path& storage);

// The answer of a branch's facts ("token" and "dept_id" = the branch id), for every path that shows them.
Reply branchFactsReply(const TestServer& server, const DemoState& state, const RecordedRequest& request);

// The text of a branch's QR code on a server at serverURL ("http://127.0.0.1:8931").
std::string branchQRText(const std::string& serverURL, const std::string& branchCode);
// Where the server keeps the picture of a branch's code, in its storage folder.
std::filesystem::path branchQRPicture(const std::filesystem::path& storage, const std::string& branchCode);

}  // namespace testing_support
