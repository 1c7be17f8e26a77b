// A POST round trip on loopback: through VQNetworking (engine thread, main-queue hop, JSON parsing,
// reply dictionary) beside the same request through plain libcurl with one reused handle on the
// calling thread, and that plain request performed on a second thread that hands the reply back to
// the main run loop (the two thread hops of the design, with nothing else of ours). Each pair runs twice: the reply sent as it is, and gzipped per request (the case a
// real server's compression hides the client's own cost in). Every case warms up first (connection,
// handles, the threads' first wake-ups): without it the first case measured carries the start.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <zlib.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <optional>
#include <string>

#include "core/net/VQNetworkConst.h"
#include "core/net/VQNetworking.h"
#include "platform/base/RunLoop.h"
#include "platform/testing/TestServer.h"

namespace {

testing_support::TestServer* server = nullptr;
std::atomic<bool> gzipReplies{false};
const base::Value kParams = {{"token", "0123456789abcdef0123456789abcdef"}};
const char* kReply = R"({"code":200,"msg":"","moments_noread":2,"notice_noread":5})";

std::string gzip(const std::string& text) {
  z_stream z{};
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, text.size()) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Like a server that compresses when the client accepts it: per request, so its cost is in the time.
// Otherwise the body goes out as it is (the test server would gzip JSON by itself).
testing_support::Reply answer(const testing_support::RecordedRequest& request) {
  auto reply = testing_support::Reply::text(kReply, "application/json");
  if (gzipReplies && request.header("accept-encoding").find("gzip") != std::string::npos) {
    reply.body = gzip(reply.body);
    reply.headers.emplace_back("Content-Encoding", "gzip");
  } else {
    reply.compress = false;
  }
  return reply;
}

void BM_VQNetworkingPost(benchmark::State& state) {
  gzipReplies = state.range(0) != 0;
  auto& client = VQNetworking::sharedInstance();
  for (auto _ : state) {
    std::optional<base::Value> reply;
    client.POST("User/Noread", kParams, [&](const auto&, const base::Value& r) { reply = r; },
                [&](const auto&, const base::Error&) { reply = nullptr; });
    base::RunLoop::main().waitUntil([&] { return reply.has_value(); }, 10);
    if (!reply || base::intValue(*reply, "code") != 200) state.SkipWithError("request failed");
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_VQNetworkingPost)->ArgName("gzip")->Arg(0)->Arg(1)->MinWarmUpTime(0.2)->UseRealTime();

// The plain request, set up as the engine asks for it (form body, no Expect, compression accepted).
class PlainPost {
 public:
  PlainPost() : curl_(curl_easy_init()), url_(server->url() + "/v3_1/User/Noread") {
    headers_ = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
    headers_ = curl_slist_append(headers_, "Expect:");
    curl_easy_setopt(curl_, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, kBody);
    curl_easy_setopt(curl_, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    curl_easy_setopt(curl_, CURLOPT_USERAGENT, "Lumora/1.0 (Linux)");
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &received_);
  }
  ~PlainPost() {
    curl_slist_free_all(headers_);
    curl_easy_cleanup(curl_);
  }
  // True when the request went through and the reply is the one sent.
  bool perform() {
    received_.clear();
    return curl_easy_perform(curl_) == CURLE_OK && received_ == kReply;
  }

 private:
  static constexpr const char* kBody = "token=0123456789abcdef0123456789abcdef";
  static size_t collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
  }
  CURL* curl_;
  std::string url_;
  curl_slist* headers_ = nullptr;
  std::string received_;
};

void BM_PlainCurlPost(benchmark::State& state) {
  gzipReplies = state.range(0) != 0;
  PlainPost post;
  for (auto _ : state) {
    if (!post.perform()) state.SkipWithError("request failed");
  }
}
BENCHMARK(BM_PlainCurlPost)->ArgName("gzip")->Arg(0)->Arg(1)->MinWarmUpTime(0.2)->UseRealTime();

// The plain request on a thread of its own, woken for each request, its answer posted to the main
// run loop that waits for it: what the two thread hops cost without any of our code around them.
void BM_PlainCurlPostOnAnotherThread(benchmark::State& state) {
  gzipReplies = state.range(0) != 0;
  std::mutex mutex;
  std::condition_variable wake;
  int asked = 0;  // requests handed to the worker; -1 stops it
  int answered = 0, failures = 0;  // on the main thread only
  std::thread worker([&] {
    PlainPost post;
    for (;;) {
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return asked != 0; });
        if (asked < 0) return;
        --asked;
      }
      const bool ok = post.perform();
      base::RunLoop::main().post([&answered, &failures, ok] {
        ++answered;
        if (!ok) ++failures;
      });
    }
  });
  int expected = 0;
  for (auto _ : state) {
    {
      const std::lock_guard lock(mutex);
      ++asked;
    }
    wake.notify_one();
    ++expected;
    base::RunLoop::main().waitUntil([&] { return answered == expected; }, 10);
  }
  {
    const std::lock_guard lock(mutex);
    asked = -1;
  }
  wake.notify_one();
  worker.join();
  if (failures || answered != expected) state.SkipWithError("request failed");
}
BENCHMARK(BM_PlainCurlPostOnAnotherThread)->ArgName("gzip")->Arg(0)->Arg(1)->MinWarmUpTime(0.2)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  base::RunLoop::main().adoptCurrentThread();
  testing_support::TestServer local(0, 5);
  local.setRecording(false);
  local.on("/v3_1/User/Noread", answer);
  server = &local;
  VQNetworkConst::setBaseURLs(local.url() + "/v3_1", local.url());
  VQNetworking::sharedInstance();
  base::RunLoop::main().pump();  // the reachability monitor's first answer

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
