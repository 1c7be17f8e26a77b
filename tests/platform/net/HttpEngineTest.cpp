#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/RunLoop.h"
#include "platform/net/HttpEngine.h"
#include "platform/net/UrlError.h"
#include "platform/testing/TestServer.h"

using net::HttpEngine;
using net::HttpRequest;
using net::HttpResult;
using testing_support::Reply;
using testing_support::TestServer;

namespace {

// Starts the request and waits for its result.
HttpResult fetch(HttpRequest request) {
  std::optional<HttpResult> out;
  HttpEngine::shared().start(std::move(request), [&](const auto&, HttpResult& result) { out = std::move(result); });
  EXPECT_TRUE(base::RunLoop::main().waitUntil([&] { return out.has_value(); }));
  return out.value_or(HttpResult{});
}

HttpRequest get(const std::string& url) {
  HttpRequest request;
  request.url = url;
  return request;
}

}  // namespace

TEST(HttpEngine, RequestsInSequenceReuseOneHandle) {
  TestServer server;
  server.reply("/count", Reply::json({{"code", 200}}));
  const auto made = HttpEngine::shared().handlesMade();
  for (int i = 0; i < 10; ++i) {
    HttpRequest request = get(server.url() + "/count?i=" + std::to_string(i));
    if (i % 2) {
      request.method = "POST";
      request.body = "n=" + std::to_string(i);
    }
    const HttpResult result = fetch(std::move(request));
    ASSERT_FALSE(result.error) << result.error->localizedDescription();
    EXPECT_EQ(result.body, R"({"code":200})");
  }
  EXPECT_LE(HttpEngine::shared().handlesMade(), made + 1);
  EXPECT_EQ(server.requestCount(), 10u);
}

// What a transfer leaves on its handle must not reach the next transfer that gets the handle, even
// when it was cancelled half-way.
TEST(HttpEngine, TheHandleOfACancelledTransferCarriesNothingToTheNext) {
  TestServer server;
  server.onPrefix("/slow", [](const auto&) {
    Reply reply = Reply::text("late", "text/plain");
    reply.delaySeconds = Reply::kLongerThanAnyTest;
    return reply;
  });
  server.reply("/plain", Reply::text("fresh", "text/plain"));
  const auto upload = base::Device::tmp() / "upload.bin";
  ASSERT_TRUE(base::FileSystem::writeAtomically(upload, std::string(4096, 'u')));
  const auto download = base::Device::tmp() / "download.bin";

  struct Case {
    const char* name;
    std::function<void(HttpRequest&)> shape;
  };
  const Case cases[] = {
      {"form post", [](HttpRequest& r) { r.method = "POST"; r.body = "stale=body"; }},
      {"upload", [&](HttpRequest& r) { r.method = "POST"; r.filePart = net::MultipartFile{"file", "u.bin", "application/octet-stream", upload}; }},
      {"custom method", [](HttpRequest& r) { r.method = "DELETE"; r.body = "stale=body"; }},
      {"head", [](HttpRequest& r) { r.method = "HEAD"; }},
      {"download", [&](HttpRequest& r) { r.downloadFile = download; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    HttpRequest first = get(server.url() + "/slow");
    first.headers = {{"X-Stale", "yes"}};
    c.shape(first);
    std::optional<HttpResult> cancelled;
    auto task = HttpEngine::shared().start(std::move(first), [&](const auto&, HttpResult& r) { cancelled = std::move(r); });
    ASSERT_TRUE(base::RunLoop::main().waitUntil([&] { return server.requestCount() == 1; }));
    task->cancel();
    HttpEngine::shared().wake();
    ASSERT_TRUE(base::RunLoop::main().waitUntil([&] { return cancelled.has_value(); }));
    ASSERT_TRUE(cancelled->error);
    EXPECT_EQ(cancelled->error->code, net::kURLErrorCancelled);

    const auto made = HttpEngine::shared().handlesMade();
    const HttpResult next = fetch(get(server.url() + "/plain"));
    EXPECT_EQ(HttpEngine::shared().handlesMade(), made) << "the cancelled transfer's handle was reused";
    ASSERT_FALSE(next.error) << next.error->localizedDescription();
    EXPECT_EQ(next.response.statusCode, 200);
    EXPECT_EQ(next.body, "fresh") << "in memory, not in the earlier file, and not left out";
    EXPECT_EQ(next.response.header("content-type"), "text/plain");

    const auto seen = server.lastRequest();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->path, "/plain");
    EXPECT_EQ(seen->method, "GET");
    EXPECT_EQ(seen->body, "");
    EXPECT_TRUE(seen->parts.empty());
    EXPECT_EQ(seen->header("x-stale"), "");
    EXPECT_EQ(seen->header("content-type"), "");
  }
}

// The engine asks for compressed replies; whatever the server did to the body, the caller gets it
// decoded exactly once, and the server is never asked to wait before the body (no "Expect").
TEST(HttpEngine, RepliesReachTheCallerDecodedOnceWhateverTheServerEncoded) {
  // {"code":200,"msg":"zipped by the handler"}, gzipped.
  static const char kZipped[] =
      "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xab\x56\x4a\xce\x4f\x49\x55\xb2\x32\x32\x30\xd0\x51\xca\x2d\x4e"
      "\x57\xb2\x52\xaa\xca\x2c\x28\x48\x4d\x51\x48\xaa\x54\x28\xc9\x48\x55\xc8\x48\xcc\x4b\xc9\x49\x2d\x52\xaa"
      "\x05\x00\x77\x7c\xe5\x3f\x2a\x00\x00\x00";
  const std::string json = R"({"code":200,"msg":"a reply long enough to be worth compressing, and JSON"})";
  struct Case {
    const char* name;
    Reply reply;
    std::string body;  // as the caller must get it
    size_t encodings;  // Content-Encoding headers the client must see
  };
  Reply asIs = Reply::text(json, "application/json");
  asIs.compress = false;
  Reply zippedByHandler = Reply::text(std::string(kZipped, sizeof kZipped - 1), "application/json");
  zippedByHandler.headers.emplace_back("Content-Encoding", "gzip");
  const Case cases[] = {
      {"compressed by the server", Reply::text(json, "application/json"), json, 1},
      {"sent as it is", asIs, json, 0},
      {"compressed by the handler", zippedByHandler, R"({"code":200,"msg":"zipped by the handler"})", 1},
  };
  TestServer server;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.reply("/reply", c.reply);
    HttpRequest request = get(server.url() + "/reply");
    request.method = "POST";
    request.body = "token=0123456789abcdef";
    const HttpResult result = fetch(std::move(request));
    ASSERT_FALSE(result.error) << result.error->localizedDescription();
    EXPECT_EQ(result.body, c.body);
    size_t encodings = 0;
    for (const auto& [name, value] : result.response.headers) encodings += name == "content-encoding";
    EXPECT_EQ(encodings, c.encodings);
  }
}

TEST(HttpEngine, LargeBodiesGoOutWithoutWaitingForContinue) {
  TestServer server;
  server.reply("/upload", Reply::json({{"code", 200}}));
  const std::string large(3 << 20, 'x');
  const auto file = base::Device::tmp() / "large.bin";
  ASSERT_TRUE(base::FileSystem::writeAtomically(file, large));
  struct Case {
    const char* name;
    std::function<void(HttpRequest&)> shape;
  };
  const Case cases[] = {
      {"body", [&](HttpRequest& r) { r.headers = {{"Content-Type", "application/octet-stream"}}; r.body = large; }},
      {"upload", [&](HttpRequest& r) { r.filePart = net::MultipartFile{"file", "large.bin", "application/octet-stream", file}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    HttpRequest request = get(server.url() + "/upload");
    request.method = "POST";
    c.shape(request);
    const HttpResult result = fetch(std::move(request));
    ASSERT_FALSE(result.error) << result.error->localizedDescription();
    EXPECT_EQ(result.response.statusCode, 200);
    const auto seen = server.lastRequest();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->header("expect"), "");
    const size_t received = seen->parts.empty() ? seen->body.size() : seen->parts.front().content.size();
    EXPECT_EQ(received, large.size()) << "the whole body";
  }
}
