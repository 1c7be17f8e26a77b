#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/IdleTimeSkip.h"
#include "platform/base/RunLoop.h"
#include "platform/base/RunLoopTurns.h"
#include "platform/base/Timer.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpEngine.h"
#include "platform/net/UrlError.h"
#include "platform/testing/TestServer.h"
#include "platform/testing/Wait.h"

using net::HttpEngine;
using net::HttpRequest;
using net::HttpResult;
using testing_support::Reply;
using testing_support::TestServer;

namespace {

// Starts the request and waits for its result.
HttpResult fetch(HttpRequest request, HttpEngine& engine = HttpEngine::shared()) {
  std::optional<HttpResult> out;
  engine.start(std::move(request), [&](const auto&, HttpResult& result) { out = std::move(result); });
  EXPECT_TRUE(testing_support::waitUntil([&] { return out.has_value(); }));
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
    ASSERT_TRUE(testing_support::waitUntil([&] { return server.requestCount() == 1; }));
    task->cancel();
    HttpEngine::shared().wake();
    ASSERT_TRUE(testing_support::waitUntil([&] { return cancelled.has_value(); }));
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

// An engine takes requests from its first moment, while its thread is still loading libcurl, and
// serves each once the library is ready: the caller never waits for the loading.
TEST(HttpEngine, RequestsHandedToAFreshEngineAreServedOnceItsLibraryIsReady) {
  // libcurl under a name of this run's own: another engine than the shared one, loading it anew.
  std::string reason;
  const net::CurlLibrary* curl = net::CurlLibrary::load(&reason);
  ASSERT_TRUE(curl) << reason;
  Dl_info loaded{};
  ASSERT_TRUE(dladdr(reinterpret_cast<void*>(curl->easy_init), &loaded) && loaded.dli_fname);
  static int round = 0;
  const auto file = base::Device::tmp() / ("libcurl-" + std::to_string(++round) + ".so.4");
  std::filesystem::create_symlink(std::filesystem::canonical(loaded.dli_fname), file);

  TestServer server;
  server.reply("/plain", Reply::text("fresh", "text/plain"));
  server.onPrefix("/slow", [](const auto&) {
    Reply reply = Reply::text("late", "text/plain");
    reply.delaySeconds = Reply::kLongerThanAnyTest;
    return reply;
  });
  HttpEngine& engine = HttpEngine::withLibrary(file.string());
  std::optional<HttpResult> got, posted, cancelled;
  HttpRequest post = get(server.url() + "/plain");
  post.method = "POST";
  post.body = "n=1";
  engine.start(get(server.url() + "/plain"), [&](const auto&, HttpResult& r) { got = std::move(r); });
  engine.start(post, [&](const auto&, HttpResult& r) { posted = std::move(r); });
  engine.start(get(server.url() + "/slow"), [&](const auto&, HttpResult& r) { cancelled = std::move(r); })->cancel();
  engine.wake();
  ASSERT_TRUE(testing_support::waitUntil([&] { return got && posted && cancelled; }));
  for (const HttpResult* result : {&*got, &*posted}) {
    ASSERT_FALSE(result->error) << result->error->localizedDescription();
    EXPECT_EQ(result->response.statusCode, 200);
    EXPECT_EQ(result->body, "fresh");
  }
  ASSERT_TRUE(cancelled->error);
  EXPECT_EQ(cancelled->error->code, net::kURLErrorCancelled);
  EXPECT_GE(engine.transfersStarted(), 2u);
  EXPECT_EQ(server.requestsTo("/plain").size(), 2u);
}

// Without a usable libcurl every request fails at once, in the URL error domain, saying which file
// could not be loaded and why; none reaches the server, and no download leaves a file.
TEST(HttpEngine, WithoutItsLibraryEveryRequestFailsAtOnceSayingWhy) {
  TestServer server;
  server.reply("/plain", Reply::text("never", "text/plain"));
  const auto notALibrary = base::Device::tmp() / "text.so";
  ASSERT_TRUE(base::FileSystem::writeAtomically(notALibrary, "not a shared library"));
  const auto upload = base::Device::tmp() / "upload.bin";
  ASSERT_TRUE(base::FileSystem::writeAtomically(upload, "u"));
  const auto download = base::Device::tmp() / "download.bin";
  // A library that is no libcurl: the C library, wherever this system keeps it.
  Dl_info libc{};
  ASSERT_TRUE(dladdr(reinterpret_cast<void*>(&::getpid), &libc) && libc.dli_fname);

  struct Case {
    const char* name;
    std::string file;
  };
  const Case cases[] = {
      {"missing", (base::Device::tmp() / "absent.so").string()},
      {"not a library", notALibrary.string()},
      {"not libcurl", libc.dli_fname},
  };
  const std::function<void(HttpRequest&)> shapes[] = {
      [](HttpRequest&) {},
      [](HttpRequest& r) { r.method = "POST"; r.body = "n=1"; },
      [&](HttpRequest& r) { r.method = "POST"; r.filePart = net::MultipartFile{"file", "u.bin", "application/octet-stream", upload}; },
      [&](HttpRequest& r) { r.downloadFile = download; },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string reason;
    ASSERT_FALSE(net::CurlLibrary::load(c.file, &reason));
    HttpEngine& engine = HttpEngine::withLibrary(c.file);
    for (const auto& shape : shapes) {
      HttpRequest request = get(server.url() + "/plain");
      shape(request);
      const HttpResult result = fetch(std::move(request), engine);
      ASSERT_TRUE(result.error);
      EXPECT_EQ(result.error->domain, net::kURLErrorDomain);
      EXPECT_EQ(result.error->code, net::kURLErrorUnknown);
      EXPECT_EQ(result.error->localizedDescription(), "The network library could not be loaded: " + reason);
      EXPECT_NE(result.error->localizedDescription().find(c.file), std::string::npos);
      EXPECT_EQ(result.error->info(net::kFailingURLKey), server.url() + "/plain");
    }
    EXPECT_EQ(engine.transfersStarted(), 0u);
  }
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_FALSE(std::filesystem::exists(download));
}

// Asking for an engine and holding its transfers, as a program does before the server it started
// listens, costs nothing: no thread is started and no library loaded, which would contend with the
// launch running meanwhile. The first request starts the engine's thread.
TEST(HttpEngine, AnEngineStartsItsThreadAtItsFirstRequestNotWhenAskedFor) {
  // An engine of its own each time the case runs (engines live for the process, one per file).
  static int runs = 0;
  const auto file = (base::Device::tmp() / ("absent-until-asked-" + std::to_string(++runs) + ".so")).string();
  HttpEngine& engine = HttpEngine::withLibrary(file);
  engine.holdTransfers();
  engine.releaseTransfers();
  engine.wake();
  EXPECT_FALSE(engine.threadStarted());

  const HttpResult result = fetch(get("http://127.0.0.1:9/"), engine);
  ASSERT_TRUE(result.error);
  EXPECT_NE(result.error->localizedDescription().find("could not be loaded"), std::string::npos)
      << result.error->localizedDescription();
  EXPECT_TRUE(engine.threadStarted());
}

// A server this program started may not listen yet when the first requests go out: held, they
// wait for it instead of meeting a refused connection, and are answered once released. The turn
// that delivers a reply is named by its request (without the query, which may carry a token), not
// by the engine's line that posts every reply.
TEST(HttpEngine, HeldTransfersWaitForTheirServerAndTheReplysTurnNamesTheRequest) {
  int port = 0;
  {
    TestServer probe;  // a port free now, whose server is not there yet
    port = probe.port();
  }
  auto& engine = HttpEngine::shared();
  {
    TestServer warm;  // the engine serving already, as it is once an app has made a request
    warm.reply("/", Reply::json({{"code", 200}}));
    ASSERT_FALSE(fetch(get(warm.url() + "/")).error);
  }
  engine.holdTransfers();
  std::optional<HttpResult> out;
  engine.start(get("http://127.0.0.1:" + std::to_string(port) + "/late/reply?token=secret"),
               [&](const auto&, HttpResult& result) { out = std::move(result); });
  // Unheld, the refused connection would be answered within this; held, nothing is (however long).
  EXPECT_FALSE(base::RunLoop::main().waitUntil([&] { return out.has_value(); }, 0.3))
      << (out && out->error ? out->error->localizedDescription() : std::string("answered"));

  TestServer server(port);
  ASSERT_TRUE(server.isRunning());
  server.reply("/late/reply", Reply::json({{"code", 200}}));
  base::resetMainThreadTurns();
  engine.releaseTransfers();
  ASSERT_TRUE(testing_support::waitUntil([&] { return out.has_value(); }));
  ASSERT_FALSE(out->error) << out->error->localizedDescription();
  EXPECT_EQ(out->body, R"({"code":200})");

  const auto& kept = base::mainThreadTurns().busiest;
  const auto reply = std::find_if(kept.begin(), kept.end(),
                                  [](const auto& turn) { return turn.handler == "reply to GET /late/reply"; });
  EXPECT_NE(reply, kept.end());
}


// The console's `wait` lets idle time pass at once; a request held until its server listens is not
// idle time. Its reply comes before a timer due an hour later, as it would had the hour passed.
TEST(HttpEngine, IdleTimeIsNotSkippedPastARequestHeldForItsServer) {
  TestServer server;
  server.reply("/held", Reply::json({{"code", 200}}));
  auto& engine = HttpEngine::shared();
  ASSERT_FALSE(fetch(get(server.url() + "/held")).error);  // the engine serving already

  base::Clock::shared().useReal();
  auto& loop = base::RunLoop::main();
  std::vector<std::string> order;
  engine.holdTransfers();
  engine.start(get(server.url() + "/held"), [&](const auto&, HttpResult& result) {
    order.push_back(result.error ? "error" : "reply");
  });
  auto timer = loop.after(3600, [&] {
    order.push_back("timer");
    loop.stop();
  });
  std::thread listening([&engine] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    engine.releaseTransfers();
  });
  base::idle_time::skipUntil(timer->fireDate());
  loop.run();
  listening.join();
  EXPECT_EQ(order, (std::vector<std::string>{"reply", "timer"}));
}

// What a caller's completion holds (a page, a timer) is main-thread only: the completion and the task
// are let go on the main queue, never on the engine's thread, however fast the main queue runs the reply.
TEST(HttpEngine, ACompletionAndWhatItHoldsAreLetGoOnTheMainThread) {
  TestServer server;
  server.reply("/fast", Reply::json({{"code", 200}}));
  struct Held {
    std::atomic<int>* gone;
    std::atomic<int>* offMain;
    ~Held() {
      if (!base::RunLoop::main().isMainThread()) ++*offMain;
      ++*gone;
    }
  };
  std::atomic<int> gone = 0;
  std::atomic<int> offMain = 0;
  int answered = 0;
  constexpr int kRequests = 300;
  for (int i = 0; i < kRequests; ++i) {
    auto held = std::make_shared<Held>(&gone, &offMain);
    HttpEngine::shared().start(get(server.url() + "/fast"), [held, &answered](const auto&, HttpResult&) { ++answered; });
  }
  ASSERT_TRUE(testing_support::waitUntil([&] { return answered == kRequests && gone == kRequests; }));
  EXPECT_EQ(offMain.load(), 0);
}
