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

// The certificate of the TLS server is made for the run: not one the client could verify.
net::SecurityPolicy trustingAnyCertificate() {
  net::SecurityPolicy policy;
  policy.allowInvalidCertificates = true;
  policy.validatesDomainName = false;
  return policy;
}

void expectANewConnectionAfterStrayBytes(bool tls, const std::string& what, Stray stray, bool whileIdle) {
  const std::string c = what + (tls ? ", over TLS" : "");
  RawHttpServer server(tls);
  server.misbehave("/first", stray, whileIdle);
  net::RequestChannel channel(server.url());
  if (tls) channel.setSecurityPolicy(trustingAnyCertificate());
  EXPECT_EQ(answerOf(post(channel, "first")), "/first") << c;
  if (whileIdle) {
    ASSERT_TRUE(testing_support::waitUntil([&] { return server.idleStraysSent() == 1; })) << c;
  }
  // Each its own answer, never the stray bytes; both on one new connection, kept in its turn.
  EXPECT_EQ(answerOf(post(channel, "next")), "/next") << c;
  EXPECT_EQ(answerOf(post(channel, "last")), "/last") << c;
  EXPECT_EQ(server.connectionsOf("/next"), std::vector<int>{2}) << c;
  EXPECT_EQ(server.connectionsOf("/last"), std::vector<int>{2}) << c;
  EXPECT_EQ(server.accepted(), 2) << c;
}

}  // namespace

TEST(KeptConnection, RequestsInTurnGoOverOneConnection) {
  for (const bool tls : {false, true}) {
    RawHttpServer server(tls);
    net::RequestChannel channel(server.url());
    if (tls) channel.setSecurityPolicy(trustingAnyCertificate());
    for (const std::string path : {"one", "two", "three"}) {
      EXPECT_EQ(answerOf(post(channel, path)), "/" + path) << (tls ? "over TLS" : "");
    }
    EXPECT_EQ(server.accepted(), 1) << (tls ? "over TLS" : "");
  }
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
  for (const bool tls : {false, true}) {
    for (const auto& c : cases) expectANewConnectionAfterStrayBytes(tls, c.what, c.stray, c.whileIdle);
  }
}
