// Connections kept for the next requests: requests in turn share one, and a connection that carried
// bytes no request asked for is never used again, so every request gets its own answer. A send the
// server took goes out once, whatever becomes of its connection.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpEngine.h"
#include "platform/net/KeptConnections.h"
#include "platform/net/RequestChannel.h"
#include "platform/net/UrlError.h"
#include "platform/testing/Wait.h"
#include "tests/platform/net/ChannelPost.h"
#include "tests/platform/net/RawHttpServer.h"

using channel_test::Outcome;
using channel_test::post;
using raw_http::Close;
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

// The server reads a send whole on a kept connection, then closes that connection without an answer:
// the send is not sent again (the server may have taken it); it fails as a lost connection, and the
// next request goes out on a new connection.
TEST(KeptConnection, ASendTheServerReadIsNotSentAgainWhenItsConnectionCloses) {
  for (const bool tls : {false, true}) {
    for (const Close how : {Close::Fin, Close::Reset}) {
      const std::string c = std::string(how == Close::Fin ? "FIN" : "reset") + (tls ? ", over TLS" : "");
      RawHttpServer server(tls);
      server.closeInsteadOfAnswering("/Moments/Comment", how, 1);
      net::RequestChannel channel(server.url());
      if (tls) channel.setSecurityPolicy(trustingAnyCertificate());
      EXPECT_EQ(answerOf(post(channel, "first")), "/first") << c;

      const Outcome send = post(channel, "Moments/Comment", {{"content", "hello"}});
      ASSERT_TRUE(send.error) << c;
      EXPECT_EQ(send.error->code, net::kURLErrorNetworkConnectionLost) << c;
      EXPECT_EQ(server.bodiesOf("/Moments/Comment"), std::vector<std::string>{"content=hello"}) << c;

      // (libcurl may have opened the connection for the second sending before the engine refused it.)
      EXPECT_EQ(answerOf(post(channel, "next")), "/next") << c;
      const std::vector<int> next = server.connectionsOf("/next");
      ASSERT_EQ(next.size(), 1u) << c;
      EXPECT_GT(next[0], 1) << c;
    }
  }
}

// A request without a body may go again: on a new connection, where it gets its answer.
TEST(KeptConnection, ARequestWithoutABodyGoesAgainOnANewConnection) {
  for (const bool tls : {false, true}) {
    RawHttpServer server(tls);
    server.closeInsteadOfAnswering("/again", Close::Fin, 1);
    const auto fetch = [&](const std::string& path) {
      net::HttpRequest request;
      request.url = server.url() + path;
      if (tls) request.securityPolicy = trustingAnyCertificate();
      std::optional<net::HttpResult> out;
      net::HttpEngine::shared().start(request, [&](const auto&, net::HttpResult& result) { out = result; });
      EXPECT_TRUE(testing_support::waitUntil([&] { return out.has_value(); }));
      return out.value_or(net::HttpResult{});
    };
    EXPECT_FALSE(fetch("/first").error);
    const net::HttpResult again = fetch("/again");
    ASSERT_FALSE(again.error) << again.error->localizedDescription();
    EXPECT_NE(again.body.find("\"msg\":\"/again\""), std::string::npos) << again.body;
    EXPECT_EQ(server.connectionsOf("/again"), (std::vector<int>{1, 2})) << (tls ? "over TLS" : "");
  }
}

// A new connection on which the server wrote before any request: seen before a request goes out on it.
TEST(KeptConnection, BytesOnANewConnectionBeforeAnyRequestAreSeen) {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  socklen_t length = sizeof address;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  net::KeptConnections connections;
  net::KeptConnections::onSocketOpened(&connections, client, CURLSOCKTYPE_IPCXN);
  ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const int server = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  sockaddr_in local{};
  length = sizeof local;
  ::getsockname(client, reinterpret_cast<sockaddr*>(&local), &length);
  const net::KeptConnections::Ends ends{"127.0.0.1", ntohs(address.sin_port), "127.0.0.1", ntohs(local.sin_port)};

  EXPECT_FALSE(connections.hasBytesBeforeAnyRequest(ends));
  const std::string greeting = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}";
  ASSERT_EQ(::send(server, greeting.data(), greeting.size(), MSG_NOSIGNAL), static_cast<ssize_t>(greeting.size()));
  EXPECT_TRUE(testing_support::waitUntil([&] { return connections.hasBytesBeforeAnyRequest(ends); }));
  // Another connection's ends are not this one's.
  EXPECT_FALSE(connections.hasBytesBeforeAnyRequest({"127.0.0.1", ntohs(address.sin_port), "127.0.0.1", 1}));

  net::KeptConnections::onCloseSocket(&connections, client);  // closes it, and forgets it
  ::close(server);
  ::close(listener);
}
