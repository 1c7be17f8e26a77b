// Connections kept for the next requests: requests in turn share one, and a connection that carried
// bytes no request asked for is never used again, so every request gets its own answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/RequestChannel.h"
#include "platform/testing/Wait.h"
#include "tests/platform/net/ChannelPost.h"
#include "tests/platform/net/RawHttpServer.h"

using channel_test::Outcome;
using channel_test::post;
using raw_http::RawHttpServer;
using raw_http::Stray;

namespace {

// The reply's own "msg", or what came instead.
std::string answerOf(const Outcome& out) {
  if (out.error) return "failed: " + out.error->localizedDescription();
  return base::stringValue(out.body, "msg");
}

}  // namespace

TEST(KeptConnection, RequestsInTurnGoOverOneConnection) {
  RawHttpServer server;
  net::RequestChannel channel(server.url());
  for (const std::string path : {"one", "two", "three"}) EXPECT_EQ(answerOf(post(channel, path)), "/" + path);
  EXPECT_EQ(server.accepted(), 1);
  EXPECT_EQ(server.connectionsOf("/three"), std::vector<int>{1});
}

TEST(KeptConnection, AConnectionThatCarriedStrayBytesIsNotUsedAgain) {
  struct Case {
    const char* what;
    Stray stray;
    bool whileIdle;
  };
  const Case cases[] = {
      {"a second response with the reply", Stray::SecondResponse, false},
      {"bytes beyond the length with the reply", Stray::BeyondTheLength, false},
      {"a second response while idle", Stray::SecondResponse, true},
      {"bytes beyond the length while idle", Stray::BeyondTheLength, true},
  };
  for (const auto& c : cases) {
    RawHttpServer server;
    server.misbehave("/first", c.stray, c.whileIdle);
    net::RequestChannel channel(server.url());
    EXPECT_EQ(answerOf(post(channel, "first")), "/first") << c.what;
    if (c.whileIdle) {
      ASSERT_TRUE(testing_support::waitUntil([&] { return server.idleStraysSent() == 1; })) << c.what;
    }
    // Each its own answer, never the stray bytes; both on one new connection, kept in its turn.
    EXPECT_EQ(answerOf(post(channel, "next")), "/next") << c.what;
    EXPECT_EQ(answerOf(post(channel, "last")), "/last") << c.what;
    EXPECT_EQ(server.connectionsOf("/next"), std::vector<int>{2}) << c.what;
    EXPECT_EQ(server.connectionsOf("/last"), std::vector<int>{2}) << c.what;
    EXPECT_EQ(server.accepted(), 2) << c.what;
  }
}
