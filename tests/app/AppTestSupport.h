#pragma once
// What the application tests share: the screen harness's test server (answering the requests of
// start-up and login with success), the application started through the process's
// own start call, and small steps a user takes: finish the launch screen, log in, receive a push.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/LumoraMain.h"
#include "app/VQApplicationHelper.h"
#include "app/VQLaunchViewController.h"
#include "core/ui/VQNotificationHelper.h"
#include "core/login/VQLoginViewController.h"
#include "core/login/VQUserHelper.h"
#include "core/store/VQKeychainHelper.h"
#include "core/store/VQUserDefaultsKeys.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenHarness.h"

namespace app_test {

using testing_support::Reply;

inline base::Value envelope(int code, base::Value extra = base::Value::object()) {
  base::Value body = {{"code", code}, {"msg", code == 200 ? "" : "失败"}};
  for (auto it = extra.begin(); it != extra.end(); ++it) body[it.key()] = it.value();
  return body;
}

inline base::Value noticePayload(const std::string& alert = "新通知") {
  return {{"aps", {{"alert", alert}}},
          {"notificationType", "notice"},
          {"notificationID", "77"},
          {"typeName", "党务通知"},
          {"createby", "9"}};
}

class AppTest : public ScreenHarness {
 protected:
  AppTest() {
    server.reply(api("App/Page"), Reply::json(envelope(200, {{"data", ""}, {"time", 3}})));
    server.reply(api("Login/CheckToken"), Reply::json(envelope(200)));
    server.reply(api("User/Noread"), Reply::json(envelope(200, {{"moments_noread", 0}, {"notice_noread", 0}})));
    refreshObserver_ = base::NotificationCenter::defaultCenter().addObserver(
        VQNotificationHelper::kRefreshTheDataOfHomeView, nullptr, [this](const base::Notification&) { ++refreshes; });
  }

  std::shared_ptr<AppDelegate> launch(const base::Value& launchOptions = base::Value::object()) {
    delegate = startApplication(launchOptions);
    base::RunLoop::main().pump();
    return delegate;
  }

  // The launch screen's countdown runs out (3 s unless the server said otherwise).
  void finishLaunchScreen(double seconds = 3) {
    base::RunLoop::main().pump();
    base::RunLoop::main().advance(seconds);
  }

  std::shared_ptr<VQLoginViewController> loginScreen() const {
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(delegate->window->rootViewController());
    if (!navigation || navigation->viewControllers().empty()) return nullptr;
    return std::dynamic_pointer_cast<VQLoginViewController>(navigation->viewControllers().front());
  }

  // What the login screen has done when it reports success: the login state is filled.
  static void fillLoginState(const std::string& userID = "42", const std::string& token = "T0KEN") {
    VQUserModel user;
    user.userID = userID;
    VQUserHelper::sharedInstance().setCurrentUser(user);
    VQUserHelper::sharedInstance().setToken(token);
  }

  void passwordLogin() {
    auto screen = loginScreen();
    ASSERT_TRUE(screen) << "the login screen is not the root";
    fillLoginState();
    delegate->loginSuccess(*screen);
    base::RunLoop::main().pump();
  }

  static void storeCredentials(const std::string& username, const std::string& password, int touchIDChoice) {
    VQKeychainHelper::defaultAccount().setUsername(username);
    VQKeychainHelper::defaultAccount().setPassword(password);
    base::UserDefaults::standard().setInteger(touchIDChoice, VQUserDefaultsKeys::kUseTouchID);
  }

  std::shared_ptr<AppDelegate> delegate;
  int refreshes = 0;

 private:
  base::NotificationCenter::Token refreshObserver_;
};

}  // namespace app_test
