// The request channel against a hostile server: every damaged or lying reply ends in a clear error
// (or a reply the client can read), never a crash, a hang or a wrong success.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/RunLoop.h"
#include "platform/net/HttpEngine.h"
#include "platform/net/RequestChannel.h"
#include "platform/net/UrlError.h"
#include "platform/testing/TestServer.h"
#include "tests/platform/net/ChannelPost.h"
#include "platform/testing/Wait.h"

using testing_support::Hostility;
using testing_support::Reply;
using testing_support::TestServer;

using channel_test::Outcome;
using channel_test::post;

namespace {

struct DownloadOutcome {
  bool done = false;
  std::optional<std::filesystem::path> file;
  std::optional<base::Error> error;
};

DownloadOutcome download(net::RequestChannel& channel, const std::string& url, const std::filesystem::path& target) {
  DownloadOutcome out;
  channel.download(url, nullptr, [&](const auto&) { return target; },
                   [&](const auto&, const auto& file, const auto& error) {
                     out.file = file;
                     out.error = error;
                     out.done = true;
                   });
  EXPECT_TRUE(testing_support::waitUntil([&] { return out.done; }));
  return out;
}

const base::Value kNewsPage = {{"code", 200},
                               {"msg", "ok"},
                               {"data", {{{"id", 1}, {"title", "a"}, {"read", "12"}, {"praise", 3.5}, {"top", true}}}}};

}  // namespace

TEST(HostileServer, EveryHostileReplyEndsInAnErrorOrAReadableReply) {
  struct Case {
    Hostility mode;
    int64_t code;  // 0: a reply the client reads
  };
  const Case cases[] = {
      {Hostility::InvalidJson, net::kJSONReadCorruptError},
      {Hostility::TruncatedBody, net::kURLErrorNetworkConnectionLost},
      {Hostility::WrongTypes, 0},
      {Hostility::Nulls, 0},
      {Hostility::HugeNumbers, 0},
      // Nested far deeper than any reply of the server: malformed, and no stack is overflowed.
      {Hostility::DeepNesting, net::kJSONReadCorruptError},
      {Hostility::HugeList, 0},
  };
  TestServer server;
  server.reply("/news", Reply::json(kNewsPage));
  net::RequestChannel channel(server.url());
  for (const auto& c : cases) {
    server.setHostile("/news", c.mode);
    server.clearRequests();
    const Outcome out = post(channel, "news");
    EXPECT_EQ(out.error ? out.error->code : 0, c.code) << static_cast<int>(c.mode);
    if (!out.error) {
      EXPECT_EQ(base::intValue(out.body, "code"), 200) << static_cast<int>(c.mode);
    }
    EXPECT_EQ(server.requestCount(), 1u) << static_cast<int>(c.mode);
  }
}

TEST(HostileServer, ATopLevelListNestedTooDeepIsMalformed) {
  TestServer server;
  server.reply("/deep", Reply::text(testing_support::deeplyNested(testing_support::kDeepNestingLevels), "application/json"));
  server.reply("/fine", Reply::text(testing_support::deeplyNested(100), "application/json"));
  net::RequestChannel channel(server.url());
  EXPECT_EQ(post(channel, "deep").error->code, net::kJSONReadCorruptError);
  EXPECT_FALSE(post(channel, "fine").error);
}

TEST(HostileServer, AReplyBeyondTheCapFailsWithExceedsMaximumSize) {
  TestServer server;
  const std::string big = "{\"code\":200,\"data\":\"" + std::string(net::RequestChannel::kMaxReplyBytes, 'x') + "\"}";
  server.reply("/big", Reply::text(big, "application/json"));
  // The same bytes under a Content-Length that understates them: the bytes count, not the header.
  server.reply("/big-understated", [&] {
    Reply r = Reply::text("{}", "application/json");
    r.extraBytes = big;
    return r;
  }());
  net::RequestChannel channel(server.url());
  const Outcome out = post(channel, "big");
  ASSERT_TRUE(out.error);
  EXPECT_EQ(out.error->code, net::kURLErrorDataLengthExceedsMaximum);
  EXPECT_EQ(out.error->localizedDescription(), "resource exceeds maximum size");
  EXPECT_FALSE(post(channel, "big-understated").error);  // what lies beyond the length is never read
}

// A server that trickles a byte now and then holds no request for ever: too little over the
// time-out interval counts as no progress.
TEST(HostileServer, ATrickleFarBelowAnyUsableRateEndsWithATimeOut) {
  TestServer server;
  Reply trickle = Reply::text(std::string(100000, ' ') + kNewsPage.dump(), "application/json");
  trickle.compress = false;
  trickle.trickleBytes = 1;
  trickle.trickleIntervalSeconds = 0.02;  // 50 bytes a second: never idle for long
  server.reply("/slow", trickle);
  net::RequestChannel channel(server.url());
  channel.setTimeoutInterval(0.5);
  const Outcome out = post(channel, "slow");
  ASSERT_TRUE(out.error);
  EXPECT_EQ(out.error->code, net::kURLErrorTimedOut);
  EXPECT_EQ(out.error->localizedDescription(), "The request timed out.");
}

// A slow link that keeps moving finishes however long it takes: here twelve time-out intervals.
TEST(HostileServer, ASlowTransferThatKeepsMovingIsNotCut) {
  TestServer server;
  const std::string video(50000, 'v');
  Reply slow = Reply::text(video, "video/mp4");
  slow.compress = false;
  slow.trickleBytes = 1000;
  slow.trickleIntervalSeconds = 0.1;
  server.reply("/videos/long.mp4", slow);
  net::RequestChannel channel(server.url());
  channel.setTimeoutInterval(0.4);
  const auto target = base::Device::documents() / "long.mp4";
  const DownloadOutcome out = download(channel, server.url() + "/videos/long.mp4", target);
  ASSERT_FALSE(out.error) << out.error->localizedDescription();
  EXPECT_EQ(base::FileSystem::readBytes(target), video);
}

TEST(HostileServer, BytesBeyondTheLengthDoNotPoisonTheNextReply) {
  TestServer server;
  server.reply("/lying", Reply::json(kNewsPage));
  server.setHostile("/lying", Hostility::LongerThanLength);
  server.reply("/next", Reply::json({{"code", 200}, {"msg", "next"}}));
  net::RequestChannel channel(server.url());
  const Outcome lying = post(channel, "lying");
  ASSERT_FALSE(lying.error);
  EXPECT_EQ(lying.body, kNewsPage);
  const Outcome next = post(channel, "next");
  // Either the client never reused the connection, or it blames the server; never the address.
  if (next.error) {
    EXPECT_EQ(next.error->code, net::kURLErrorBadServerResponse);
  } else {
    EXPECT_EQ(base::stringValue(next.body, "msg"), "next");
  }
  // And the connection is not used again after that.
  const Outcome again = post(channel, "next");
  ASSERT_FALSE(again.error) << again.error->localizedDescription();
  EXPECT_EQ(base::stringValue(again.body, "msg"), "next");
}

// Redirects are followed, to another origin too (another port is another origin: a file server or a
// CDN); what says who the user is stays with the origin it was given for, and a body is not carried
// elsewhere by a 307 or 308 (that redirect is the answer: the send fails).
TEST(HostileServer, RedirectsAreFollowedButCredentialsAndBodiesStayWithTheirOrigin) {
  TestServer here;
  TestServer elsewhere;
  const auto redirect = [](int status, const std::string& location) {
    Reply r = Reply::text("moved", "text/html", status);
    r.headers = {{"Location", location}};
    return r;
  };
  here.reply("/files/moved.pdf", redirect(302, "/files/real.pdf"));
  here.reply("/files/real.pdf", Reply::text("%PDF-here", "application/pdf"));
  here.reply("/files/cdn.pdf", redirect(302, elsewhere.url() + "/cdn/real.pdf"));
  elsewhere.reply("/cdn/real.pdf", Reply::text("%PDF-cdn", "application/pdf"));
  here.reply("/send-here", redirect(307, "/took"));
  here.reply("/send-elsewhere", redirect(307, elsewhere.url() + "/took"));
  here.reply("/send-moved", redirect(302, elsewhere.url() + "/landing"));
  here.reply("/took", Reply::json({{"code", 200}}));
  elsewhere.reply("/took", Reply::json({{"code", 200}}));
  elsewhere.reply("/landing", Reply::json({{"code", 200}}));

  struct Case {
    const char* what;
    const char* method;
    const char* path;
    TestServer* answering;  // none: the redirect itself is the answer
    const char* answeredPath;
    bool credentials;  // the answering server saw them
    const char* body;  // what the answering server received
  };
  const Case cases[] = {
      {"a download moved within its origin", "GET", "/files/moved.pdf", &here, "/files/real.pdf", true, ""},
      {"a download handed to a CDN", "GET", "/files/cdn.pdf", &elsewhere, "/cdn/real.pdf", false, ""},
      {"a send moved within its origin", "POST", "/send-here", &here, "/took", true, "token=abc&content=hi"},
      {"a send sent elsewhere by a 307", "POST", "/send-elsewhere", nullptr, "/took", false, ""},
      {"a send moved elsewhere by a 302 (as a GET)", "POST", "/send-moved", &elsewhere, "/landing", false, ""},
  };
  for (const auto& c : cases) {
    here.clearRequests();
    elsewhere.clearRequests();
    net::HttpRequest request;
    request.method = c.method;
    request.url = here.url() + c.path;
    request.headers = {{"Authorization", "Bearer secret"}, {"Cookie", "session=1"}, {"X-Token", "abc"}};
    if (std::string(c.method) == "POST") {
      request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
      request.body = "token=abc&content=hi";
    }
    std::optional<net::HttpResult> out;
    net::HttpEngine::shared().start(request, [&](const auto&, net::HttpResult& result) { out = result; });
    ASSERT_TRUE(testing_support::waitUntil([&] { return out.has_value(); })) << c.what;
    ASSERT_FALSE(out->error) << c.what;
    if (!c.answering) {
      EXPECT_EQ(out->response.statusCode, 307) << c.what;
      EXPECT_EQ(elsewhere.requestCount(), 0u) << c.what;
      continue;
    }
    EXPECT_EQ(out->response.statusCode, 200) << c.what;
    const auto seen = c.answering->requestsTo(c.answeredPath);
    ASSERT_EQ(seen.size(), 1u) << c.what;
    for (const char* name : {"authorization", "cookie", "x-token"}) {
      EXPECT_EQ(!seen[0].header(name).empty(), c.credentials) << c.what << ": " << name;
    }
    EXPECT_EQ(seen[0].body, c.body) << c.what;
  }

  // Through the channel: the CDN's file is the download; a page in its place is still no file, and
  // a send that would go elsewhere with its body fails.
  here.reply("/files/login.pdf", redirect(302, elsewhere.url() + "/login"));
  elsewhere.reply("/login", Reply::text("<html>please log in</html>", "text/html"));
  net::RequestChannel channel(here.url());
  const auto target = base::Device::documents() / "real.pdf";
  const DownloadOutcome cdn = download(channel, here.url() + "/files/cdn.pdf", target);
  ASSERT_FALSE(cdn.error) << cdn.error->localizedDescription();
  EXPECT_EQ(base::FileSystem::readBytes(target), "%PDF-cdn");
  base::FileSystem::remove(target);
  const DownloadOutcome page = download(channel, here.url() + "/files/login.pdf", target);
  ASSERT_TRUE(page.error);
  EXPECT_EQ(page.error->code, net::kURLErrorCannotDecodeContentData);
  EXPECT_FALSE(base::FileSystem::exists(target));
  elsewhere.clearRequests();
  const Outcome send = post(channel, "send-elsewhere", {{"content", "hi"}});
  ASSERT_TRUE(send.error);
  EXPECT_EQ(send.error->code, net::kURLErrorBadServerResponse);
  EXPECT_EQ(elsewhere.requestCount(), 0u);
}

TEST(HostileServer, AnHtmlPageInPlaceOfTheFileIsNoDownload) {
  TestServer server;
  server.reply("/files/plan.pdf", Reply::text("<html>please log in</html>", "text/html"));
  server.reply("/pages/help.html", Reply::text("<html>help</html>", "text/html"));
  net::RequestChannel channel(server.url());
  const auto target = base::Device::documents() / "downloaded";

  const DownloadOutcome page = download(channel, server.url() + "/files/plan.pdf", target);
  ASSERT_TRUE(page.error);
  EXPECT_EQ(page.error->code, net::kURLErrorCannotDecodeContentData);
  EXPECT_FALSE(base::FileSystem::exists(target));

  EXPECT_FALSE(download(channel, server.url() + "/pages/help.html", target).error);
}

// A connection on which bytes arrived with the reply that no request asked for (a whole second
// response, or bytes beyond the reply's length) is never used again: the next requests go out on a
// new connection, kept for them in turn, and get their own answers. (Stray bytes that come later:
// below.)
TEST(HostileServer, AConnectionWithBytesNobodyAskedForIsNotUsedAgain) {
  struct Case {
    const char* what;
    Hostility mode;
    double delaySeconds;  // after the reply; 0: in the same write as its body
  };
  const Case cases[] = {
      {"a second response, at once", Hostility::SecondResponse, 0},
      {"bytes beyond the length, at once", Hostility::LongerThanLength, 0},
  };
  // One server for all: a kept-alive connection's server waits out its keep-alive time to stop.
  TestServer server(0, /*keepAliveSeconds=*/5);
  const Case* current = nullptr;
  server.on("/first", [&](const auto&) {
    Reply r = testing_support::makeHostile(current->mode, Reply::json(kNewsPage), "/first", server.port());
    r.extraDelaySeconds = current->delaySeconds;
    return r;
  });
  server.reply("/next", Reply::json({{"code", 200}, {"msg", "next"}}));
  net::RequestChannel channel(server.url());
  for (const auto& c : cases) {
    current = &c;
    server.clearRequests();
    const size_t sentBefore = server.extraBytesSent();
    const Outcome first = post(channel, "first");
    ASSERT_FALSE(first.error) << c.what;
    EXPECT_EQ(first.body, kNewsPage) << c.what;
    ASSERT_TRUE(testing_support::waitUntil([&] { return server.extraBytesSent() == sentBefore + 1; })) << c.what;
    for (int i = 0; i < 2; ++i) {
      const Outcome next = post(channel, "next");
      ASSERT_FALSE(next.error) << c.what << ": " << next.error->localizedDescription();
      EXPECT_EQ(base::stringValue(next.body, "msg"), "next") << c.what;
    }
    const auto firsts = server.requestsTo("/first");
    const auto nexts = server.requestsTo("/next");
    ASSERT_EQ(firsts.size(), 1u) << c.what;
    ASSERT_EQ(nexts.size(), 2u) << c.what;
    EXPECT_NE(nexts[0].remotePort, firsts[0].remotePort) << c.what << ": the spoilt connection was used again";
    EXPECT_EQ(nexts[1].remotePort, nexts[0].remotePort) << c.what << ": the new connection was not kept";
  }
}

// Every reply of this server is followed a moment later by a second complete response or by bytes
// beyond its length. Launch after launch (each with a client made anew, as a relaunched app makes
// it, while the engine lives on), the login and the requests after it, one after another and three
// at once, each get their own answer: a kept connection on which such bytes arrived while it was
// idle is never used again. (Stray bytes that arrive after the next request went out on the
// connection are read as its answer, by this client as by every HTTP/1.1 client: the requests here
// go out once the server's stray bytes did, or on connections of their own.)
TEST(HostileServer, StrayBytesOnAnIdleConnectionAnswerNoLaterRequest) {
  const std::vector<std::string> paths = {"Login", "User/UserInfo", "App/Study", "News/List", "User/Noread"};
  TestServer server(0, /*keepAliveSeconds=*/5);
  // The three requests sent at once are answered only once all three have come, each on a connection
  // of its own: none can go out on a connection another of them has just left, before that
  // connection's stray bytes came (which no HTTP/1.1 client could tell from its answer).
  std::mutex arrivals;
  std::condition_variable arrived;
  size_t cameAtOnce = 0;
  for (size_t i = 0; i < paths.size(); ++i) {
    const Reply reply = Reply::json({{"code", 200}, {"msg", paths[i]}});
    if (i < 2) {
      server.reply("/" + paths[i], reply);
    } else {
      server.on("/" + paths[i], [&, reply](const testing_support::RecordedRequest&) {
        std::unique_lock lock(arrivals);
        const size_t batch = cameAtOnce++ / 3 + 1;
        arrived.notify_all();
        arrived.wait_for(lock, std::chrono::duration<double>(testing_support::kHangLimit),
                         [&] { return cameAtOnce >= batch * 3; });
        return reply;
      });
    }
    server.setHostile("/" + paths[i], i % 2 == 0 ? Hostility::SecondResponse : Hostility::LongerThanLength);
  }
  const auto answered = [](const Outcome& out, const std::string& path) {
    if (out.error) return "failed: " + out.error->localizedDescription();
    return base::stringValue(out.body, "msg") == path ? std::string() : "answered " + out.body.dump();
  };
  size_t replies = 0;
  const auto strayBytesSent = [&] {
    return testing_support::waitUntil([&] { return server.extraBytesSent() == replies; });
  };
  for (int launch = 0; launch < 8; ++launch) {
    net::RequestChannel channel(server.url());
    for (const std::string path : {"Login", "User/UserInfo"}) {
      EXPECT_EQ(answered(post(channel, path), path), "") << "launch " << launch << ", " << path;
      ++replies;
      ASSERT_TRUE(strayBytesSent());
    }
    std::vector<Outcome> together(3);
    for (size_t i = 0; i < together.size(); ++i) {
      channel.POST(
          paths[2 + i], base::Value::object(),
          [&together, i](const auto&, const base::Value& body) {
            together[i].body = body;
            together[i].done = true;
          },
          [&together, i](const auto&, const base::Error& error) {
            together[i].error = error;
            together[i].done = true;
          });
    }
    ASSERT_TRUE(testing_support::waitUntil([&] {
      return std::all_of(together.begin(), together.end(), [](const Outcome& out) { return out.done; });
    }));
    for (size_t i = 0; i < together.size(); ++i) {
      EXPECT_EQ(answered(together[i], paths[2 + i]), "") << "launch " << launch << ", " << paths[2 + i];
    }
    replies += together.size();
    ASSERT_TRUE(strayBytesSent());
  }
  // Every connection carried stray bytes after its first reply, so none carried another request.
  std::set<int> ports;
  for (const auto& request : server.requests()) ports.insert(request.remotePort);
  EXPECT_EQ(ports.size(), server.requestCount());
}
