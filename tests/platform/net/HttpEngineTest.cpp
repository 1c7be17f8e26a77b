#include <gtest/gtest.h>

#include <filesystem>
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
