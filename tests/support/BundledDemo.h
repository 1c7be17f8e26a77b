#pragma once
// The demo server of the bundled fixtures started in-process for a test, and the demo account
// signed in on the client against it.
#include <filesystem>

#include "core/login/VQUserHelper.h"
#include "core/login/VQUserModel.h"
#include "core/net/VQNetworkConst.h"
#include "demo/DemoServer.h"
#include "demo/DemoState.h"
#include "platform/base/Device.h"

namespace testing_support {

// Idle connections are kept a second: tests send requests back to back, and a server that closes an
// idle connection at once races the client reusing it ("connection lost").
inline DemoServer::Options bundledDemoOptions() {
  return {0, std::filesystem::path(LUMORA_SOURCE_DIR) / "resources" / "demo", base::Device::tmp() / "demo", 1, true};
}

// Points the client's API and file bases at the server.
inline void useDemo(const DemoServer& demo) { VQNetworkConst::setBaseURLs(demo.apiBaseURL(), demo.url()); }

// Uses the server and makes the demo account the signed-in user with a fresh token; false when the
// server refused the login.
inline bool signInToDemo(DemoServer& demo) {
  useDemo(demo);
  const auto token = demo.state().login("demo", "demo1234");
  if (!token) return false;
  VQUserModel user;
  user.userID = "demo";
  VQUserHelper::sharedInstance().setCurrentUser(user);
  VQUserHelper::sharedInstance().setToken(*token);
  return true;
}

}  // namespace testing_support
