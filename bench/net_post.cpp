// A POST round trip on loopback: through VQNetworking (engine thread, main-queue hop, JSON parsing,
// reply dictionary) beside the same request through plain libcurl with one reused handle on the
// calling thread. Each pair runs twice: the reply sent as it is, and gzipped per request (the case a
// real server's compression hides the client's own cost in). Every case warms up first (connection,
// handles, the threads' first wake-ups): without it the first case measured carries the start.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <zlib.h>

#include <atomic>
#include <memory>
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

size_t collect(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

void BM_PlainCurlPost(benchmark::State& state) {
  gzipReplies = state.range(0) != 0;
  CURL* curl = curl_easy_init();
  const std::string url = server->url() + "/v3_1/User/Noread";
  const std::string body = "token=0123456789abcdef0123456789abcdef";
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
  headers = curl_slist_append(headers, "Expect:");
  std::string received;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");  // as the engine asks
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Lumora/1.0 (Linux)");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
  for (auto _ : state) {
    received.clear();
    if (curl_easy_perform(curl) != CURLE_OK || received != kReply) state.SkipWithError("request failed");
    benchmark::DoNotOptimize(received);
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
}
BENCHMARK(BM_PlainCurlPost)->ArgName("gzip")->Arg(0)->Arg(1)->MinWarmUpTime(0.2)->UseRealTime();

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
