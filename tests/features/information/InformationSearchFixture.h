#pragma once
// The search screens' tests: a test server that the client's base URLs point at, a logged-in token,
// the search screens and the screens results open registered, and a navigation controller in a window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/login/VQUserHelper.h"
#include "core/net/VQNetworkConst.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "features/information/InformationSearchScreens.h"
#include "features/information/VQActivityDetailViewController.h"
#include "features/information/VQUnitHomeViewController.h"
#include "features/information/VQWebDetailViewController.h"
#include "platform/base/RunLoop.h"
#include "platform/testing/Envelope.h"
#include "platform/testing/TestServer.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Animator.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

namespace search_test {

using testing_support::RecordedRequest;
using testing_support::Reply;

using testing_support::envelope;

class SearchTest : public ::testing::Test {
 protected:
  SearchTest() {
    ui::Animator::setFinishesImmediately(true);
    VQNetworkConst::setBaseURLs(server.url() + "/v3_1", server.url());
    VQUserHelper::sharedInstance().setToken(std::string("T0KEN"));
    registerInformationSearchScreens();
    ui::Storyboard::registerScreen<VQActivityDetailViewController>("Information", "VQActivityDetailViewController");
    ui::Storyboard::registerScreen<VQWebDetailViewController>("Information", "VQWebDetailViewController");
    VQUnitHomeViewController::registerScreen();
    root = std::make_shared<ui::ViewController>();
    nav = ui::NavigationController::withRoot(root);
    window = ui::Window::make(ui::Screen::main().bounds());
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    driver.pump();
  }

  static std::string api(const std::string& path) { return "/v3_1/" + path; }
  void replyJSON(const std::string& path, const base::Value& body) { server.reply(api(path), Reply::json(body)); }
  bool waitForRequests(const std::string& path, size_t count) {
    return driver.waitUntil([&] { return server.requestsTo(api(path)).size() >= count; });
  }
  // Lets every answer already sent arrive and be handled.
  void settle() {
    driver.waitUntil([] { return false; }, 0.2);
    driver.pump();
    window->layoutIfNeeded();
    driver.pump();
  }
  void push(const std::shared_ptr<ui::ViewController>& screen) {
    nav->pushViewController(screen, false);
    driver.pump();
    window->layoutIfNeeded();
  }
  static std::string hud() { return VQProgressHUD::lastMessage(); }

  testing_support::TestServer server;
  testing::Driver driver;
  std::shared_ptr<ui::ViewController> root;
  std::shared_ptr<ui::NavigationController> nav;
  std::shared_ptr<ui::Window> window;
};

}  // namespace search_test
