#pragma once
// The demo server's branch QR codes: the text each branch's QR code carries and the lookup the
// client's scanner sends it to. Branches come from branches.json of the fixture folder.
#include <string>

#include "platform/testing/TestServer.h"

namespace testing_support {

class DemoState;

inline constexpr const char* kBranchQRPath = "/v3_1/Branch/Qrcode";
// The path the info page of a scanned branch posts to (the reply's "ca").
inline constexpr const char* kBranchInfoAction = "Organization/BranchInfo";

// GET Branch/Qrcode?code=...&from=ios&token=... answers {"code": 200, "data": {"ca", "branch_id"}}
// for a branch code and a signed-in token; POST Organization/BranchInfo with "token" and "dept_id"
// answers the branch's record.
void installBranchQRRoutes(TestServer& server, DemoState& state);

// The text of a branch's QR code on a server at serverURL ("http://127.0.0.1:8931").
std::string branchQRText(const std::string& serverURL, const std::string& branchCode);

}  // namespace testing_support
