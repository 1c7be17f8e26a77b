// The request channel against a real server on loopback: what the server sees, and how replies and
// transport failures come back.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/RunLoop.h"
#include "platform/net/RequestChannel.h"
#include "platform/net/UrlError.h"
#include "platform/testing/TestServer.h"
#include "tests/platform/net/ChannelPost.h"
#include "platform/testing/Wait.h"

using testing_support::Reply;
using testing_support::TestServer;

using channel_test::Outcome;
using channel_test::post;

namespace {

}  // namespace

// The base address's path "/v3_1" and the relative "User/Noread" join into "/v3_1/User/Noread".
// Parameters are form-encoded in the order given, with values percent-encoded as UTF-8: space to
// %20, & to %26, = to %3D, 中文 to %E4%B8%AD%E6%96%87. The integer 5 is sent as "5".
TEST(RequestChannel, PostSendsAFormEncodedUtf8BodyToBaseUrlAndPath) {
  TestServer server;
  server.reply("/v3_1/User/Noread", Reply::json({{"code", 200}}));
  net::RequestChannel channel(server.url() + "/v3_1");

  const base::Value params = {{"token", "a b&c=d"}, {"name", "中文"}, {"n", 5}};
  // post returns an Outcome holding either the decoded body or the error, so the checks below run
  // only after the reply is in.
  const Outcome out = post(channel, "User/Noread", params);

  // gtest builds the streamed message only when the assertion fails, so out.error is dereferenced
  // only when it holds a value.
  ASSERT_FALSE(out.error) << out.error->localizedDescription();
  EXPECT_EQ(out.body, base::Value({{"code", 200}}));
  const auto seen = server.lastRequest();
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->method, "POST");
  EXPECT_EQ(seen->path, "/v3_1/User/Noread");
  EXPECT_EQ(seen->header("content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(seen->body, "token=a%20b%26c%3Dd&name=%E4%B8%AD%E6%96%87&n=5");
  // Decoding on the server side gives back the original values, showing the encoding round-trips.
  EXPECT_EQ(seen->formValue("token"), "a b&c=d");
  EXPECT_EQ(seen->formValue("name"), "中文");
}

// Each reply the server can give, and the error code the caller gets (0: success).
TEST(RequestChannel, RepliesAreAcceptedOnlyWithGoodStatusTypeAndJson) {
  struct Case {
    const char* name;
    Reply reply;
    int64_t code;
  };
  // Accepted types are application/json (a charset parameter does not matter), text/html,
  // text/javascript and text/json. An empty JSON body passes, but an empty text/plain body does
  // not. A bad status wins over a bad type, so "status 404 plain" reports
  // kURLErrorBadServerResponse. Top-level JSON that is not a container, such as "text", counts as
  // corrupt.
  const std::vector<Case> cases = {
      {"json", Reply::text(R"({"a":1})", "application/json"), 0},
      {"json with charset", Reply::text(R"({"a":1})", "application/json; charset=utf-8"), 0},
      {"text/html", Reply::text(R"([1])", "text/html"), 0},
      {"text/javascript", Reply::text(R"({})", "text/javascript"), 0},
      {"text/json", Reply::text(R"({})", "text/json"), 0},
      {"empty body", Reply::text("", "application/json"), 0},
      // The declared type is checked even with no body to read.
      {"empty body of another type", Reply::text("", "text/plain"), net::kURLErrorCannotDecodeContentData},
      {"text/plain", Reply::text(R"({"a":1})", "text/plain"), net::kURLErrorCannotDecodeContentData},
      {"status 500", Reply::text(R"({"a":1})", "application/json", 500), net::kURLErrorBadServerResponse},
      {"status 404 plain", Reply::text("nope", "text/plain", 404), net::kURLErrorBadServerResponse},
      {"malformed", Reply::text(R"({"a":)", "application/json"), net::kJSONReadCorruptError},
      {"bare scalar", Reply::text(R"("text")", "application/json"), net::kJSONReadCorruptError},
  };
  TestServer server;
  net::RequestChannel channel(server.url());
  // One server and one path serve every case; the reply is registered again before each post.
  for (const auto& c : cases) {
    server.reply("/case", c.reply);
    const Outcome out = post(channel, "case", base::Value::object());
    // With no error the code counts as 0. The case name is printed on failure so the failing row
    // can be found.
    EXPECT_EQ(out.error ? out.error->code : 0, c.code) << c.name;
  }
}

// A 500 text/plain reply breaks both the status and the type rule. The status error is reported on
// top, and the type error is kept in underlying.
TEST(RequestChannel, StatusFailureNamesTheStatusAndKeepsTheTypeErrorUnderneath) {
  TestServer server;
  server.reply("/x", Reply::text("oops", "text/plain", 500));
  net::RequestChannel channel(server.url());
  const Outcome out = post(channel, "x", base::Value::object());
  ASSERT_TRUE(out.error);
  EXPECT_EQ(out.error->domain, net::kURLErrorDomain);
  // The description carries the status's reason phrase and its number.
  EXPECT_EQ(out.error->localizedDescription(), "Request failed: internal server error (500)");
  ASSERT_TRUE(out.error->underlying);
  EXPECT_EQ(out.error->underlying->code, net::kURLErrorCannotDecodeContentData);
}

TEST(RequestChannel, TransportFailuresCarryThePlatformCodes) {
  TestServer server;
  server.reply("/slow", [] { Reply r = Reply::json({{"code", 200}}); r.delaySeconds = Reply::kLongerThanAnyTest; return r; }());
  server.reply("/cut", [] { Reply r = Reply::json({{"code", 200}}); r.closeConnection = true; return r; }());
  net::RequestChannel channel(server.url());
  // With a 0.3 second timeout, the delayed reply ends as a timeout well within the test.
  channel.setTimeoutInterval(0.3);

  EXPECT_EQ(post(channel, "slow", {}).error->code, net::kURLErrorTimedOut);
  // closeConnection drops the socket without a reply, which maps to a lost connection rather than
  // a timeout.
  EXPECT_EQ(post(channel, "cut", {}).error->code, net::kURLErrorNetworkConnectionLost);

  // A port nobody listens on: the server's, once it stopped.
  const std::string deadURL = server.url();
  // Once the server stops, its old address points at a closed port, so connecting is refused.
  server.stop();
  net::RequestChannel dead(deadURL);
  const Outcome refused = post(dead, "x", {});
  EXPECT_EQ(refused.error->code, net::kURLErrorCannotConnectToHost);
  EXPECT_EQ(refused.error->domain, net::kURLErrorDomain);
}

// Turning the network off through the shared Reachability fails the transfer before anything is
// sent: the server counts 0 requests. Turning it back on lets the same channel succeed, so the
// channel keeps no failed state.
TEST(RequestChannel, NetworkOffFailsTransfersWithNotConnectedAndSendsNothing) {
  TestServer server;
  server.reply("/x", Reply::json({{"code", 200}}));
  net::RequestChannel channel(server.url());
  net::Reachability::shared().setNetworkEnabled(false);
  const Outcome out = post(channel, "x", {});
  ASSERT_TRUE(out.error);
  EXPECT_EQ(out.error->code, net::kURLErrorNotConnectedToInternet);
  EXPECT_EQ(server.requestCount(), 0u);

  net::Reachability::shared().setNetworkEnabled(true);
  EXPECT_FALSE(post(channel, "x", {}).error);
}

TEST(RequestChannel, SwitchingTheNetworkOffEndsARunningTransfer) {
  TestServer server;
  server.reply("/slow", [] { Reply r = Reply::json({{"code", 200}}); r.delaySeconds = Reply::kLongerThanAnyTest; return r; }());
  net::RequestChannel channel(server.url());
  Outcome out;
  channel.POST("slow", {}, [&](const auto&, const auto&) { out.done = true; },
               [&](const auto&, const base::Error& e) { out.error = e; out.done = true; });
  // Waiting until the request is in flight makes the switch below end a running transfer rather
  // than block a new one.
  ASSERT_TRUE(testing_support::waitUntil([&] { return server.requestCount() == 1; }));
  // The delayed reply would never come, so the completion can only come from the switch, as
  // kURLErrorNotConnectedToInternet.
  net::Reachability::shared().setNetworkEnabled(false);
  ASSERT_TRUE(testing_support::waitUntil([&] { return out.done; }));
  ASSERT_TRUE(out.error);
  EXPECT_EQ(out.error->code, net::kURLErrorNotConnectedToInternet);
}

// The upload goes out as multipart with a single part carrying the field name, the non-ASCII
// filename, the type and the file's 200000 bytes. Any query on the address is kept.
TEST(RequestChannel, UploadSendsOneFilePartWithProgress) {
  TestServer server;
  server.reply("/up", Reply::json({{"code", 200}}));
  net::RequestChannel channel(server.url());
  const auto file = base::Device::tmp() / "photo.jpg";
  const std::string bytes(200000, 'x');
  ASSERT_TRUE(base::FileSystem::writeAtomically(file, bytes));

  std::shared_ptr<net::Progress> progress;
  Outcome out;
  // The progress object is filled in before upload returns, since it is checked before any
  // waiting.
  channel.upload(server.url() + "/up?token=t", {"file", "名字.jpg", "image/jpeg", file}, &progress,
                 [&](const auto&, const base::Value& body) { out.body = body; out.done = true; },
                 [&](const auto&, const base::Error& e) { out.error = e; out.done = true; });
  ASSERT_TRUE(progress);
  ASSERT_TRUE(testing_support::waitUntil([&] { return out.done; }));
  ASSERT_FALSE(out.error) << out.error->localizedDescription();
  // Progress ends at exactly 1.0. For the unit count, only a lower bound of the file's size is
  // checked.
  EXPECT_DOUBLE_EQ(progress->fractionCompleted(), 1.0);
  EXPECT_GE(progress->completedUnitCount(), 200000);

  const auto seen = server.lastRequest();
  EXPECT_EQ(seen->queryValue("token"), "t");
  ASSERT_EQ(seen->parts.size(), 1u);
  EXPECT_EQ(seen->parts[0].name, "file");
  EXPECT_EQ(seen->parts[0].filename, "名字.jpg");
  EXPECT_EQ(seen->parts[0].contentType, "image/jpeg");
  EXPECT_EQ(seen->parts[0].content, bytes);
}

TEST(RequestChannel, UploadOfAMissingFileFailsWithoutSending) {
  TestServer server;
  net::RequestChannel channel(server.url());
  Outcome out;
  // A null progress pointer is accepted. The file does not exist, so the failure is
  // kFileReadNoSuchFileError and the server sees no request.
  channel.upload(server.url() + "/up", {"file", "a.jpg", "image/jpeg", base::Device::tmp() / "none.jpg"}, nullptr,
                 [&](const auto&, const auto&) { out.done = true; },
                 [&](const auto&, const base::Error& e) { out.error = e; out.done = true; });
  ASSERT_TRUE(testing_support::waitUntil([&] { return out.done; }));
  ASSERT_TRUE(out.error);
  EXPECT_EQ(out.error->code, net::kFileReadNoSuchFileError);
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST(RequestChannel, DownloadWritesTheBodyToTheDestinationWithProgress) {
  TestServer server;
  const std::string content(100000, 'v');
  // The Content-Disposition filename "clip.mp4" differs from the address's "v.mp4", so the saved
  // name shows which source the suggested filename uses.
  server.reply("/files/v.mp4", [&] {
    Reply r = Reply::text(content, "video/mp4");
    r.headers = {{"Content-Disposition", "attachment; filename=\"clip.mp4\""}};
    return r;
  }());
  net::RequestChannel channel(server.url());
  const auto folder = base::Device::documents() / "shortVideo";
  base::FileSystem::createDirectories(folder);

  std::shared_ptr<net::Progress> progress;
  std::optional<std::filesystem::path> file;
  bool done = false;
  channel.download(
      server.url() + "/files/v.mp4", &progress,
      [&](const net::HttpResponse& r) { return folder / r.suggestedFilename(); },
      [&](const net::HttpResponse&, const auto& f, const auto& e) {
        EXPECT_FALSE(e);
        file = f;
        done = true;
      });
  ASSERT_TRUE(testing_support::waitUntil([&] { return done; }));
  ASSERT_TRUE(file);
  EXPECT_EQ(*file, folder / "clip.mp4");
  EXPECT_EQ(base::FileSystem::readBytes(*file), content);
  // The unit count equals the body length exactly, 100000.
  EXPECT_EQ(progress->completedUnitCount(), 100000);
  // Nothing is left behind in tmp.
  EXPECT_EQ(base::FileSystem::list(base::Device::tmp())->size(), 0u);
}

// With a 404 the completion gets no file and kURLErrorBadServerResponse. The destination "x" is
// never created and tmp stays empty.
TEST(RequestChannel, DownloadOfAFailedStatusLeavesNoFile) {
  TestServer server;
  server.reply("/missing", Reply::text("not here", "text/plain", 404));
  net::RequestChannel channel(server.url());
  std::optional<base::Error> error;
  bool done = false;
  channel.download(server.url() + "/missing", nullptr, [&](const auto&) { return base::Device::documents() / "x"; },
                   [&](const auto&, const auto& f, const auto& e) {
                     EXPECT_FALSE(f);
                     error = e;
                     done = true;
                   });
  ASSERT_TRUE(testing_support::waitUntil([&] { return done; }));
  EXPECT_EQ(error->code, net::kURLErrorBadServerResponse);
  EXPECT_FALSE(base::FileSystem::exists(base::Device::documents() / "x"));
  EXPECT_EQ(base::FileSystem::list(base::Device::tmp())->size(), 0u);
}

// Cancelling the task returned by POST while its reply is held back completes the failure block
// with kURLErrorCancelled.
TEST(RequestChannel, CancelledTaskCompletesWithCancelled) {
  TestServer server;
  server.reply("/slow", [] { Reply r = Reply::json({{"code", 200}}); r.delaySeconds = Reply::kLongerThanAnyTest; return r; }());
  net::RequestChannel channel(server.url());
  Outcome out;
  auto task = channel.POST("slow", {}, [&](const auto&, const auto&) { out.done = true; },
                           [&](const auto&, const base::Error& e) { out.error = e; out.done = true; });
  ASSERT_TRUE(testing_support::waitUntil([&] { return server.requestCount() == 1; }));
  task->cancel();
  ASSERT_TRUE(testing_support::waitUntil([&] { return out.done; }));
  ASSERT_TRUE(out.error);
  EXPECT_EQ(out.error->code, net::kURLErrorCancelled);
}
