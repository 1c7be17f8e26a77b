/*
 * Tests the shared reachability monitor and single GET operations run against a loopback test
 * server. The first test pumps the main run loop so the monitor can deliver its first answer and
 * each network switch, and it records every reported status through the change handler. The
 * operation tests start requests, then wait on completion callbacks that bump one shared counter.
 * They check what arrives when a body is handed over, when a bad status becomes an error, and when
 * a running transfer is cancelled.
 */
#include <gtest/gtest.h>

#include "platform/base/RunLoop.h"
#include "platform/net/HttpEngine.h"
#include "platform/net/Reachability.h"
#include "platform/net/RequestOperation.h"
#include "platform/net/UrlError.h"
#include "platform/testing/TestServer.h"
#include "platform/testing/Wait.h"

using testing_support::Reply;
using testing_support::TestServer;

// Status stays Unknown after startMonitoring until the run loop is pumped. The repeated
// startMonitoring call must not add a second first answer.
TEST(Reachability, UnknownUntilTheFirstAnswerThenFollowsTheNetworkSwitch) {
  auto& monitor = net::Reachability::shared();
  std::vector<net::Reachability::Status> changes;
  monitor.setStatusChangeHandler([&](auto status) { changes.push_back(status); });
  EXPECT_EQ(monitor.status(), net::Reachability::Status::Unknown);
  monitor.startMonitoring();
  monitor.startMonitoring();
  EXPECT_EQ(monitor.status(), net::Reachability::Status::Unknown);
  // The first pump delivers the initial answer, which is ReachableViaWiFi and the first entry in
  // changes.
  base::RunLoop::main().pump();
  EXPECT_TRUE(monitor.isReachable());

  monitor.setNetworkEnabled(false);
  base::RunLoop::main().pump();
  EXPECT_EQ(monitor.status(), net::Reachability::Status::NotReachable);
  monitor.setNetworkEnabled(true);
  base::RunLoop::main().pump();
  // Exactly three entries: one first answer despite two startMonitoring calls, then one entry for
  // each switch.
  EXPECT_EQ(changes, (std::vector{net::Reachability::Status::ReachableViaWiFi, net::Reachability::Status::NotReachable,
                                  net::Reachability::Status::ReachableViaWiFi}));
}

TEST(RequestOperation, HandsOverTheBodyAndChecksTheStatus) {
  TestServer server;
  server.reply("/Login", Reply::text(R"({"code":200,"token":"t"})", "text/html"));
  server.reply("/gone", Reply::text("gone", "text/plain", 410));

  std::string data;
  std::optional<base::Error> error;
  int calls = 0;
  auto op = net::RequestOperation::GET(server.url() + "/Login?username=demo");
  // Both callbacks bump calls, so calls counts completions of either kind across both operations
  // in this test.
  op->setCompletionBlock([&](const auto&, const std::string& d) { data = d; ++calls; },
                         [&](const auto&, const base::Error& e) { error = e; ++calls; });
  op->start();
  // A second start on an operation already running must not send or complete twice.
  op->start();
  ASSERT_TRUE(testing_support::waitUntil([&] { return calls > 0; }));
  EXPECT_EQ(data, R"({"code":200,"token":"t"})");
  // The query string built into the GET address reaches the server unchanged.
  EXPECT_EQ(server.lastRequest()->queryValue("username"), "demo");
  EXPECT_TRUE(op->isFinished());

  auto gone = net::RequestOperation::GET(server.url() + "/gone");
  gone->setCompletionBlock([&](const auto&, const auto&) { ++calls; }, [&](const auto&, const base::Error& e) { error = e; ++calls; });
  gone->start();
  // Reaching exactly 2 means the first operation completed once despite the double start, and the
  // second completed once.
  ASSERT_TRUE(testing_support::waitUntil([&] { return calls == 2; }));
  // A 410 reply fails with kURLErrorBadServerResponse instead of handing "gone" to the success
  // block.
  EXPECT_EQ(error->code, net::kURLErrorBadServerResponse);
  EXPECT_EQ(server.requestCount(), 2u);
}

TEST(RequestOperation, CancelStopsTheTransfer) {
  TestServer server;
  // The reply is delayed longer than any test runs, so only cancel can end this transfer.
  server.reply("/slow", [] { Reply r = Reply::json({}); r.delaySeconds = Reply::kLongerThanAnyTest; return r; }());
  std::optional<base::Error> error;
  auto op = net::RequestOperation::GET(server.url() + "/slow");
  // Success after a cancel fails the test outright.
  op->setCompletionBlock([](const auto&, const auto&) { FAIL() << "no success after cancel"; },
                         [&](const auto&, const base::Error& e) { error = e; });
  op->start();
  // Waiting until the server has the request makes the cancel hit a transfer in flight.
  ASSERT_TRUE(testing_support::waitUntil([&] { return server.requestCount() == 1; }));
  op->cancel();
  ASSERT_TRUE(testing_support::waitUntil([&] { return error.has_value(); }));
  EXPECT_EQ(error->code, net::kURLErrorCancelled);
  EXPECT_TRUE(op->isCancelled());
}
