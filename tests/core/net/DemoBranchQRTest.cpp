// The demo server's branch QR codes: the lookup answers the codes it issues for a signed-in user,
// and the info action answers the branch the lookup pointed at.
#include <gtest/gtest.h>

#include "core/net/VQNetworkConst.h"
#include "core/net/VQNetworking.h"
#include "platform/base/Device.h"
#include "platform/base/RunLoop.h"
#include "platform/net/RequestOperation.h"
#include "platform/testing/DemoRoutesBranchQR.h"
#include "platform/testing/DemoServer.h"

namespace {

class DemoBranchQRTest : public ::testing::Test {
 protected:
  // Each test gets its own demo server, built from the demo resources in the source tree with its
  // state under the device's temp folder.
  DemoBranchQRTest()
      : demo({0, std::filesystem::path(LUMORA_SOURCE_DIR) / "resources" / "demo", base::Device::tmp() / "demo", 0, true}) {
    // Runs once the server exists so its API and general addresses are known; every later request
    // in the test goes to this server.
    VQNetworkConst::setBaseURLs(demo.apiBaseURL(), demo.url());
    // The branch QR routes act on the same state object the server holds, so codes issued there
    // are the ones the lookup answers.
    testing_support::installBranchQRRoutes(demo.server(), demo.state());
  }

  // Posts through the shared VQNetworking client and waits on the main run loop until a block
  // runs. A transport failure becomes a dictionary whose transport key holds the error's
  // description, so callers always read a Value; if the wait times out the test fails and a null
  // Value is returned.
  base::Value post(const std::string& path, const base::Value& params) {
    std::optional<base::Value> reply;
    VQNetworking::sharedInstance().POST(
        path, params, [&](const auto&, const base::Value& r) { reply = r; },
        [&](const auto&, const base::Error& e) { reply = base::Value({{"transport", e.localizedDescription()}}); });
    EXPECT_TRUE(base::RunLoop::main().waitUntil([&] { return reply.has_value(); }));
    return reply.value_or(base::Value());
  }

  // Fetches a full URL with a bare request operation instead of VQNetworking and parses the body
  // as JSON; on failure the error code is stored under transport.
  base::Value get(const std::string& url) {
    std::optional<base::Value> reply;
    auto op = net::RequestOperation::GET(url);
    op->setCompletionBlock([&](const auto&, const std::string& body) { reply = base::Value::parse(body, nullptr, false); },
                           [&](const auto&, const base::Error& e) { reply = base::Value({{"transport", e.code}}); });
    op->start();
    EXPECT_TRUE(base::RunLoop::main().waitUntil([&] { return reply.has_value(); }));
    return reply.value_or(base::Value());
  }

  testing_support::DemoServer demo;
};

}  // namespace

// Signs in as the demo user for a token, then follows an issued code: the lookup answers 200 with
// the info action and branch id 42, and that action for dept_id 42 gives the branch name.
TEST_F(DemoBranchQRTest, IssuedCodesLeadToTheBranchInfo) {
  ASSERT_TRUE(demo.isRunning());
  const std::string token = base::stringValue(post("Login", {{"username", "demo"}, {"password", "demo1234"}}), "token");
  ASSERT_FALSE(token.empty());

  const std::string code = testing_support::branchQRText(demo.url(), "B1001");
  const base::Value found = get(code + "&from=ios&token=" + token);
  ASSERT_EQ(base::intValue(found, "code"), 200) << found.dump();
  EXPECT_EQ(found["data"]["ca"], "Organization/BranchInfo");
  EXPECT_EQ(base::stringValue(found["data"], "branch_id"), "42");

  const base::Value info = post("Organization/BranchInfo", {{"token", token}, {"dept_id", "42"}});
  ASSERT_EQ(base::intValue(info, "code"), 200) << info.dump();
  EXPECT_EQ(base::stringValue(info["data"], "name"), "第一党支部");

  // A code the server never issued answers 404, and a token it never gave answers 1003.
  EXPECT_EQ(base::intValue(get(testing_support::branchQRText(demo.url(), "B9999") + "&token=" + token), "code"), 404);
  EXPECT_EQ(base::intValue(get(code + "&token=stale"), "code"), 1003);
}
