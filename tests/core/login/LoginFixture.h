#pragma once
// What the login tests share: a test server on loopback that the client's both base URLs point at,
// the application hooks recorded, and small helpers to wait for requests and replies.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/login/VQLoginHooks.h"
#include "core/login/VQUserHelper.h"
#include "core/net/VQNetworkConst.h"
#include "platform/base/RunLoop.h"
#include "platform/testing/Envelope.h"
#include "platform/testing/TestServer.h"

namespace login_test {

using testing_support::RecordedRequest;
using testing_support::Reply;

using testing_support::envelope;

// The keys a form body carried, in order.
inline std::vector<std::string> formKeys(const RecordedRequest& request) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : request.form) keys.push_back(key);
  return keys;
}

inline VQUserModel userWithId(const std::string& id, const std::string& account = "zhangsan") {
  VQUserModel user;
  user.userID = id;
  user.account = account;
  return user;
}

class LoginTest : public ::testing::Test {
 protected:
  LoginTest() {
    VQNetworkConst::setBaseURLs(server.url() + "/v3_1", server.url());
    auto& hooks = VQLoginHooks::shared();
    hooks.pushLoginViewController = [this] { ++loginScreensPushed; };
    hooks.updateTabBarItem = [this](int index, int64_t value) { badges.emplace_back(index, value); };
    hooks.clearTabBarItemsBadge = [this] { ++badgeClears; };
    hooks.setApplicationTitle = [this](const std::string& title) { applicationTitle = title; };
  }
  ~LoginTest() override { VQLoginHooks::shared() = VQLoginHooks(); }

  static std::string api(const std::string& path) { return "/v3_1/" + path; }
  void replyJSON(const std::string& path, const base::Value& body) { server.reply(api(path), Reply::json(body)); }

  // Waits (pumping the main queue) until the server has seen `count` requests to the API path.
  bool waitForRequests(const std::string& path, size_t count) {
    return base::RunLoop::main().waitUntil([&] { return server.requestsTo(api(path)).size() >= count; });
  }
  static void logIn(const std::string& id = "42", const std::string& token = "T0KEN") {
    VQUserHelper::sharedInstance().setCurrentUser(userWithId(id));
    VQUserHelper::sharedInstance().setToken(token);
  }

  testing_support::TestServer server;
  int loginScreensPushed = 0;
  int badgeClears = 0;
  std::vector<std::pair<int, int64_t>> badges;
  std::string applicationTitle;
};

}  // namespace login_test
