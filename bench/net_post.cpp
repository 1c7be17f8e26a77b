// A POST round trip on loopback: through VQNetworking (engine thread, main-queue hop, JSON parsing,
// reply dictionary) beside the same request through plain libcurl with one reused handle on the
// calling thread, and that plain request performed on a second thread that hands the reply back to
// the main run loop (the two thread hops of the design, with nothing else of ours). Each pair runs twice: the reply sent as it is, and gzipped per request (the case a
// real server's compression hides the client's own cost in). Every case warms up first (connection,
// handles, the threads' first wake-ups): without it the first case measured carries the start.
//
// Then three requests in turn over a link with a 60 ms round trip (a delay proxy on loopback, below),
// through the client's request channel: to a server that keeps the connection, as the client does
// now, and to one that closes it after every reply, which is what a new connection for each request
// costs (the client's engine opened and closed one per request before).
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <zlib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <optional>
#include <string>

#include "core/net/VQNetworkConst.h"
#include "core/net/VQNetworking.h"
#include "platform/base/RunLoop.h"
#include "platform/net/RequestChannel.h"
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

// A link with a round trip of 2 × `oneWay` between the client and a server on loopback: each
// connection accepted is joined to one of its own to the server, and whatever comes from either side
// is passed on `oneWay` after it came. A new connection's TCP handshake costs the client a round
// trip before its request can leave, which loopback does not: the first bytes from the client are
// held as if they had left a round trip after the connection was asked for.
class DelayLink {
 public:
  using Clock = std::chrono::steady_clock;

  DelayLink(int serverPort, std::chrono::milliseconds oneWay) : serverPort_(serverPort), oneWay_(oneWay) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 16);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // The link lives for the program: its threads are never joined.
    std::thread([this] { acceptLoop(); }).detach();
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Connections the link accepted (each one a TCP handshake on a real link).
  int connections() const { return connections_.load(); }

 private:
  // One direction of a connection: bytes read from `from`, each chunk sent to `to` when it is due.
  struct Direction {
    int from = -1, to = -1;
    Clock::time_point notBefore;  // when the handshake's round trip is over
    std::mutex mutex;
    std::condition_variable added;
    std::deque<std::pair<Clock::time_point, std::string>> queue;  // an empty chunk: the end
  };

  static sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
  }

  void acceptLoop() {
    for (;;) {
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) return;
      ++connections_;
      const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      const sockaddr_in address = loopback(serverPort_);
      if (::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(server);
        ::close(client);
        continue;
      }
      // Each chunk goes out when due, not held back for the acknowledgement of the one before.
      const int on = 1;
      ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      const auto now = Clock::now();
      auto up = std::make_shared<Direction>();
      up->from = client;
      up->to = server;
      up->notBefore = now + 2 * oneWay_;
      auto down = std::make_shared<Direction>();
      down->from = server;
      down->to = client;
      down->notBefore = now;
      for (const auto& direction : {up, down}) {
        std::thread([this, direction] { read(*direction); }).detach();
        std::thread([direction] { write(*direction); }).detach();
      }
    }
  }

  void read(Direction& d) {
    char buffer[16384];
    for (;;) {
      const ssize_t got = ::recv(d.from, buffer, sizeof buffer, 0);
      const auto due = std::max(Clock::now(), d.notBefore) + oneWay_;
      {
        const std::lock_guard lock(d.mutex);
        d.queue.emplace_back(due, got > 0 ? std::string(buffer, static_cast<size_t>(got)) : std::string());
      }
      d.added.notify_one();
      if (got <= 0) return;
    }
  }

  static void write(Direction& d) {
    for (;;) {
      std::pair<Clock::time_point, std::string> chunk;
      {
        std::unique_lock lock(d.mutex);
        d.added.wait(lock, [&] { return !d.queue.empty(); });
        chunk = std::move(d.queue.front());
        d.queue.pop_front();
      }
      std::this_thread::sleep_until(chunk.first);
      if (chunk.second.empty()) {
        // The end of one direction ends the other's reading too; each side closes what it read.
        ::shutdown(d.to, SHUT_WR);
        ::shutdown(d.from, SHUT_RD);
        return;
      }
      for (size_t sent = 0; sent < chunk.second.size();) {
        const ssize_t n = ::send(d.to, chunk.second.data() + sent, chunk.second.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
    }
  }

  int serverPort_;
  std::chrono::milliseconds oneWay_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<int> connections_{0};
};

// The servers behind the 60 ms link: one keeping its connections, one closing each after its reply.
DelayLink* keepingLink = nullptr;
DelayLink* closingLink = nullptr;

void BM_ThreeRequestsInTurnOver60msRoundTrip(benchmark::State& state) {
  const bool kept = state.range(0) != 0;
  DelayLink& link = kept ? *keepingLink : *closingLink;
  net::RequestChannel channel(link.url() + "/v3_1");
  const int connectionsBefore = link.connections();
  int64_t requests = 0;
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) {
      bool answered = false, failed = false;
      channel.POST("User/Noread", kParams, [&](const auto&, const base::Value&) { answered = true; },
                   [&](const auto&, const base::Error&) { answered = failed = true; });
      base::RunLoop::main().waitUntil([&] { return answered; }, 10);
      if (!answered || failed) state.SkipWithError("request failed");
      ++requests;
    }
  }
  state.counters["connections per request"] =
      requests ? static_cast<double>(link.connections() - connectionsBefore) / static_cast<double>(requests) : 0;
}
BENCHMARK(BM_ThreeRequestsInTurnOver60msRoundTrip)
    ->ArgName("kept")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  base::RunLoop::main().adoptCurrentThread();
  testing_support::TestServer local(0, 5);
  local.setRecording(false);
  local.on("/v3_1/User/Noread", answer);
  server = &local;
  testing_support::TestServer closing(0, 0);  // "Connection: close" after every reply
  closing.setRecording(false);
  closing.on("/v3_1/User/Noread", answer);
  DelayLink keeping(local.port(), std::chrono::milliseconds(30));
  DelayLink closingEach(closing.port(), std::chrono::milliseconds(30));
  keepingLink = &keeping;
  closingLink = &closingEach;
  VQNetworkConst::setBaseURLs(local.url() + "/v3_1", local.url());
  VQNetworking::sharedInstance();
  base::RunLoop::main().pump();  // the reachability monitor's first answer

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
