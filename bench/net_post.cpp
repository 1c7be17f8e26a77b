// A POST round trip on loopback: through VQNetworking (engine thread, main-queue hop, JSON parsing,
// reply dictionary) beside the same request through plain libcurl on the calling thread.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>

#include "core/net/VQNetworkConst.h"
#include "core/net/VQNetworking.h"
#include "platform/base/RunLoop.h"
#include "platform/testing/TestServer.h"

namespace {

testing_support::TestServer* server = nullptr;
const base::Value kParams = {{"token", "0123456789abcdef0123456789abcdef"}};
const char* kReply = R"({"code":200,"msg":"","moments_noread":2,"notice_noread":5})";

void BM_VQNetworkingPost(benchmark::State& state) {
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
BENCHMARK(BM_VQNetworkingPost)->UseRealTime();

size_t collect(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

void BM_PlainCurlPost(benchmark::State& state) {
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
    if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("request failed");
    benchmark::DoNotOptimize(received);
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
}
BENCHMARK(BM_PlainCurlPost)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  base::RunLoop::main().adoptCurrentThread();
  testing_support::TestServer local(0, 5);
  local.setRecording(false);
  local.reply("/v3_1/User/Noread", testing_support::Reply::text(kReply, "application/json"));
  server = &local;
  VQNetworkConst::setBaseURLs(local.url() + "/v3_1", local.url());
  VQNetworking::sharedInstance();
  base::RunLoop::main().pump();  // the reachability monitor's first answer

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
