// A download's progress while the body is still arriving: a loopback server sends half of a body of
// announced length, then holds the rest until the test releases it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "platform/base/Device.h"
#include "platform/base/RunLoop.h"
#include "platform/net/RequestChannel.h"
#include "platform/testing/Wait.h"

namespace {

class HalfThenRestServer {
 public:
  static constexpr size_t kBodySize = 4000;

  HalfThenRestServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 1);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~HalfThenRestServer() {
    release();
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/file.bin"; }
  void release() {
    if (!released_) {
      released_ = true;
      release_.set_value();
    }
  }

 private:
  void serve() {
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<size_t>(got));
    }
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                             std::to_string(kBodySize) + "\r\nConnection: close\r\n\r\n";
    const std::string half(kBodySize / 2, 'x');
    sendAll(client, head + half);
    // Bounded only against a hang: on a loaded machine the client may take many seconds to read the
    // first half, and the rest must not come before it has.
    release_.get_future().wait_for(std::chrono::duration<double>(testing_support::kHangLimit));
    sendAll(client, half);
    ::close(client);
  }
  static void sendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

  int listener_ = -1;
  uint16_t port_ = 0;
  std::thread thread_;
  std::promise<void> release_;
  bool released_ = false;
};

}  // namespace

TEST(Progress, ADownloadReportsItsTotalAndFractionWhileTheBodyArrives) {
  HalfThenRestServer server;
  net::RequestChannel channel("http://127.0.0.1");
  std::shared_ptr<net::Progress> progress;
  bool done = false;
  std::optional<base::Error> error;
  channel.download(
      server.url(), &progress, [](const auto&) { return base::Device::documents() / "file.bin"; },
      [&](const auto&, const auto&, const std::optional<base::Error>& failure) {
        error = failure;
        done = true;
      });
  ASSERT_TRUE(progress);

  // The total is read as soon as the count shows half: both came in the same engine update.
  int64_t totalWithHalf = 0;
  ASSERT_TRUE(testing_support::waitUntil([&] {
    if (progress->completedUnitCount() < int64_t{HalfThenRestServer::kBodySize / 2}) return false;
    totalWithHalf = progress->totalUnitCount();
    return true;
  }));
  EXPECT_EQ(totalWithHalf, int64_t{HalfThenRestServer::kBodySize});
  EXPECT_DOUBLE_EQ(progress->fractionCompleted(), 0.5);
  EXPECT_FALSE(progress->isFinished());

  server.release();
  ASSERT_TRUE(testing_support::waitUntil([&] { return done; }));
  EXPECT_FALSE(error);
  EXPECT_EQ(progress->completedUnitCount(), int64_t{HalfThenRestServer::kBodySize});
  EXPECT_DOUBLE_EQ(progress->fractionCompleted(), 1.0);
}
