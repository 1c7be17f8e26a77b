/*
 * Serves the branch QR lookup and the branch info page, using branches read once from
 * branches.json when the routes are installed. The scanner's GET carries a branch code and a token
 * and gets back the info action path and the branch_id. The client then posts that id as dept_id
 * to the info route, which answers the branch's record without its code. Each handler captures its
 * own copy of the list, so later edits to the file are not seen.
 */
#include "platform/testing/DemoRoutesBranchQR.h"

#include "platform/base/FileSystem.h"
#include "platform/testing/DemoRoutes.h"
#include "platform/testing/DemoState.h"

namespace testing_support {
namespace {

base::Value loadBranches(const DemoState& state) {
  auto data = base::FileSystem::readDictionary(state.fixtures() / "branches.json");
  // A missing or unreadable file, or one without a "branches" array, leaves an empty list, and
  // then every lookup answers 404.
  if (!data) return base::Value::array();
  const base::Value* list = base::member(*data, "branches");
  return list && list->is_array() ? *list : base::Value::array();
}

const base::Value* findBranch(const base::Value& branches, const std::string& key, const std::string& value) {
  // An empty value matches nothing, not even a branch whose field is empty or missing.
  if (value.empty()) return nullptr;
  for (const auto& branch : branches) {
    if (base::stringValue(branch, key) == value) return &branch;
  }
  return nullptr;
}

}  // namespace

std::string branchQRText(const std::string& serverURL, const std::string& branchCode) {
  // The code is appended unescaped, so branch codes are expected to need no percent-encoding.
  return serverURL + kBranchQRPath + "?code=" + branchCode;
}

void installBranchQRRoutes(TestServer& server, DemoState& state) {
  const base::Value branches = loadBranches(state);

  server.on(kBranchQRPath, [&state, branches](const RecordedRequest& r) {
    if (!state.userForToken(r.queryValue("token"))) return demo::signedOut();
    const base::Value* branch = findBranch(branches, "code", r.queryValue("code"));
    if (!branch) return demo::envelope(404, "未找到该支部");
    base::Value data = {{"ca", kBranchInfoAction}, {"branch_id", (*branch)["branch_id"]}};
    return demo::envelope(200, "", {{"data", data}});
  });

  server.on(std::string(demo::kAPIPrefix) + kBranchInfoAction, [&state, branches](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    const base::Value* branch = findBranch(branches, "branch_id", demo::field(r, "dept_id"));
    if (!branch) return demo::envelope(404, "未找到该支部");
    base::Value data = *branch;
    // The code is removed from the copy, so the info reply carries every field of the record
    // except the code.
    data.erase("code");
    return demo::envelope(200, "", {{"data", data}});
  });
}

}  // namespace testing_support
