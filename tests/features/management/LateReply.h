#pragma once
// A reply the server keeps back until the test lets it go, as often in one test as needed (the
// harness's hold() lets go once for the whole test). Going out of scope lets it go too, so that a
// failed assertion never leaves the server waiting.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/testing/TestServer.h"

class LateReply {
 public:
  LateReply(testing_support::TestServer& server, const std::string& path, testing_support::Reply reply)
      : letGo_(std::make_shared<std::atomic<bool>>(false)) {
    server.on(path, [letGo = letGo_, reply = std::move(reply)](const testing_support::RecordedRequest&) {
      const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
      while (!letGo->load() && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      return reply;
    });
  }
  ~LateReply() { letGo(); }
  LateReply(const LateReply&) = delete;
  LateReply& operator=(const LateReply&) = delete;

  void letGo() { letGo_->store(true); }

 private:
  std::shared_ptr<std::atomic<bool>> letGo_;
};
