/*
 * Shared pieces for the login tests. formKeys lists a recorded form body's keys in their order,
 * userWithId builds a user model with only its id and account set, and LoginTest installs
 * recording hooks on the shared VQLoginHooks on top of the screen harness. Each hook writes into
 * the fixture's fields, and the destructor restores the default hooks because the lambdas capture
 * this.
 */
#pragma once
// What the login tests share: the screen harness (test server, window, driver) and the application
// hooks recorded.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/login/VQLoginHooks.h"
#include "core/login/VQUserHelper.h"
#include "platform/testing/Envelope.h"
#include "tests/support/ScreenHarness.h"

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

// Only the id and account are set; every other field of the model keeps its default.
inline VQUserModel userWithId(const std::string& id, const std::string& account = "zhangsan") {
  VQUserModel user;
  user.userID = id;
  user.account = account;
  return user;
}

class LoginTest : public ScreenHarness {
 protected:
  LoginTest() {
    auto& hooks = VQLoginHooks::shared();
    hooks.pushLoginViewController = [this] { ++loginScreensPushed; };
    // Updates are appended in order, so repeated updates to one tab are all kept, unlike a map
    // keyed by index.
    hooks.updateTabBarItem = [this](int index, int64_t value) { badges.emplace_back(index, value); };
    hooks.clearTabBarItemsBadge = [this] { ++badgeClears; };
    hooks.setApplicationTitle = [this](const std::string& title) { applicationTitle = title; };
  }
  ~LoginTest() override { VQLoginHooks::shared() = VQLoginHooks(); }

  int loginScreensPushed = 0;
  int badgeClears = 0;
  std::vector<std::pair<int, int64_t>> badges;
  std::string applicationTitle;
};

}  // namespace login_test
