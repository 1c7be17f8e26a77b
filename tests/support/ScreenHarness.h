#pragma once
// The one set-up of a screen test: a test server on its own loopback port whose addresses are the
// client's API and file bases, a key window with a navigation controller, the driver, and settle().
//
//   class NewsListTest : public ScreenHarness {};
//   TEST_F(NewsListTest, ...) {
//     answer("News/List", {{"code", 200}, {"data", rows}});
//     auto list = open<VQNewsListViewController>(VQNewsListViewController::kStoryboard, ...);
//     driver.tap("要闻");
//     settle();
//   }
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/login/VQUserHelper.h"
#include "core/net/VQNetworkConst.h"
#include "platform/base/Value.h"
#include "platform/testing/TestServer.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/KeyWindow.h"
#include "tests/support/KeyWindow.h"

class ScreenHarness : public ::testing::Test {
 protected:
  ScreenHarness() { VQNetworkConst::setBaseURLs(server.url() + VQNetworkConst::kAPIPath, server.url()); }

  // The server path of an API action ("News/List" → "/v3_1/News/List").
  static std::string api(const std::string& action) { return std::string(VQNetworkConst::kAPIPath) + "/" + action; }
  // The same JSON reply for every request to the API action.
  void answer(const std::string& action, const base::Value& body) {
    server.reply(api(action), testing_support::Reply::json(body));
  }
  // A reply that is late whatever the machine's speed: requests to the action wait on the server
  // until releaseHeld() (or the end of the test).
  void hold(const std::string& action, const base::Value& body) {
    server.on(api(action), [this, reply = testing_support::Reply::json(body)](const testing_support::RecordedRequest&) {
      std::unique_lock lock(heldMutex_);
      heldChanged_.wait_for(lock, std::chrono::seconds(120), [this] { return released_; });
      return reply;
    });
  }
  // Answers out of order: the first request to the action waits until releaseHeld() and then answers
  // `first`; every later one answers `later` at once.
  void holdFirst(const std::string& action, const base::Value& first, const base::Value& later) {
    holdFirst(action, testing_support::Reply::json(first), testing_support::Reply::json(later));
  }
  // The same with replies of any kind (a cut connection, another status).
  void holdFirst(const std::string& action, testing_support::Reply first, testing_support::Reply later) {
    auto asked = std::make_shared<std::atomic<int>>(0);
    server.on(api(action), [this, asked, held = std::move(first),
                            now = std::move(later)](const testing_support::RecordedRequest&) {
      if (asked->fetch_add(1) > 0) return now;
      std::unique_lock lock(heldMutex_);
      heldChanged_.wait_for(lock, std::chrono::seconds(120), [this] { return released_; });
      return held;
    });
  }
  void releaseHeld() {
    std::lock_guard lock(heldMutex_);
    released_ = true;
    heldChanged_.notify_all();
  }
  // After a release, held answers wait again (a table's next row).
  void holdAgain() {
    std::lock_guard lock(heldMutex_);
    released_ = false;
  }
  // The screen was left while its answer is held: once nothing holds the screen any more, the held
  // answers arrive and the app settles. False, with the reason, while the screen still lives.
  template <typename T>
  [[nodiscard]] bool answerHeldOnceGone(const std::weak_ptr<T>& screen) {
    if (!testing::Driver::stopMoving()) {
      ADD_FAILURE() << "the screens did not stop moving";
      return false;
    }
    testing::Driver::pump();
    if (!screen.expired()) {
      ADD_FAILURE() << "the screen is still held " << screen.use_count() << " times";
      return false;
    }
    releaseHeld();
    settle();
    return true;
  }
  ~ScreenHarness() override {
    releaseHeld();
    server.stop();
  }

  size_t requestCount(const std::string& action) const { return server.requestsTo(api(action)).size(); }
  // Until the server has seen `count` requests to the API action (a condition, not a time).
  bool waitForRequests(const std::string& action, size_t count) {
    return testing::Driver::waitUntil([&] { return requestCount(action) >= count; });
  }

  // A signed-in user: the token and the current user, as after a login.
  static void signIn(const std::string& userID = "me", const std::string& name = "我",
                     const std::string& token = "tok") {
    VQUserModel user;
    user.userID = userID;
    user.userName = name;
    VQUserHelper::sharedInstance().setCurrentUser(user);
    VQUserHelper::sharedInstance().setToken(token);
  }

  // Shows the screen in a fresh key window, then settles: as the root of a navigation controller,
  // or alone (a view under test that must have the whole screen).
  enum class Root { InNavigation, Alone };
  template <typename T>
  std::shared_ptr<T> show(std::shared_ptr<T> screen, Root root = Root::InNavigation) {
    place(screen, root);
    settle();
    return screen;
  }
  // The same without settling, for a screen whose own clock-driven motion is under test (or never
  // stops): the main queue runs once and the clock stays where it is.
  template <typename T>
  std::shared_ptr<T> place(std::shared_ptr<T> screen, Root root = Root::InNavigation) {
    if (root == Root::InNavigation) {
      navigation = ui::NavigationController::withRoot(screen);
      window = showInKeyWindow(navigation);
    } else {
      window = showInKeyWindow(screen);
    }
    return screen;
  }
  // A blank screen alone on the phone (resized first when a size in points is given), for a view
  // under test to be added to.
  std::shared_ptr<ui::ViewController> showBlank(std::optional<gfx::Size> points = std::nullopt) {
    if (points) ui::Screen::main().setBounds(*points, 2);
    return show(std::make_shared<ui::ViewController>(), Root::Alone);
  }
  // Pushes the screen (without animation) onto the navigation controller, then settles.
  template <typename T>
  std::shared_ptr<T> push(std::shared_ptr<T> screen) {
    navigation->pushViewController(screen, false);
    settle();
    return screen;
  }
  // The top screen appears again the way a person brings it back: another screen is pushed over it
  // and swiped away. Waits for the motion only, not for replies (one may be held).
  void leaveAndComeBack() {
    navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
    ASSERT_TRUE(testing::Driver::stopMoving());
    driver.swipeBack();
    ASSERT_TRUE(testing::Driver::stopMoving());
  }
  // Instantiates the registered screen; `configure` sets its properties before it is shown.
  template <typename T>
  std::shared_ptr<T> open(const std::string& storyboard, const std::string& identifier,
                          const std::function<void(T&)>& configure = {}) {
    auto screen = ui::Storyboard::instantiateAs<T>(storyboard, identifier);
    EXPECT_TRUE(screen) << storyboard << "/" << identifier << " is not registered";
    if (!screen) return nullptr;
    if (configure) configure(*screen);
    return show(screen);
  }

  // Until the app is at rest: replies in, main queue empty, animations ended, layout done.
  static void settle() {
    ASSERT_TRUE(testing::Driver::settle()) << "the app did not come to rest";
    testing::Driver::layout();
  }

  // Before the server: a held request still waits on them while the server stops.
  std::mutex heldMutex_;
  std::condition_variable heldChanged_;
  bool released_ = false;
  testing_support::TestServer server;
  testing::Driver driver;
  std::shared_ptr<ui::NavigationController> navigation;
  std::shared_ptr<ui::Window> window;
};
