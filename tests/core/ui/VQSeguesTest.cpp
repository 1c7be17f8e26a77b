#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworkConst.h"
#include "core/ui/VQBaseNavigationController.h"
#include "core/ui/VQOrganizationInfoProperties.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQSegues.h"
#include "platform/base/RunLoop.h"
#include "platform/net/UrlError.h"
#include "platform/services/Camera.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animator.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenHarness.h"
#include "platform/testing/Wait.h"

using testing_support::Reply;

namespace {

// Stand-ins of the feature screens the extension opens by name.
class TargetScreen : public ui::ViewController {
 public:
  std::string name;
};
class InfoPage : public ui::ViewController, public VQOrganizationInfoProperties {};

class SeguesTest : public ScreenHarness {
 protected:
  void SetUp() override {
    ui::Animator::setFinishesImmediately(true);
    for (const char* id : {"VQActivityDetailViewController", "VQNewsDetailViewController", "VQUnitHomeViewController",
                           "VQWebDetailViewController"}) {
      ui::Storyboard::registerScreen("Information", id, [id] {
        auto screen = std::make_shared<TargetScreen>();
        screen->name = id;
        return screen;
      });
    }
    ui::Storyboard::registerScreen<InfoPage>("Manager", "VQOrganizationalStructureInfoDetailViewController");

    home = show(std::make_shared<ui::ViewController>());

    VQSegues::Hooks::shared().token = [] { return std::optional<std::string>("tok en&=1"); };
    VQSegues::Hooks::shared().presentingViewController = [this] { return navigation->topViewController(); };
  }

  std::shared_ptr<TargetScreen> topTarget() const { return std::dynamic_pointer_cast<TargetScreen>(navigation->topViewController()); }

  std::shared_ptr<ui::ViewController> home;
};

}  // namespace

TEST_F(SeguesTest, PushPresentOrNothingAndTheSettingBlocksVeto) {
  int completions = 0;
  std::string filled;
  auto fill = [&](bool answer) {
    return [&filled, answer](const std::shared_ptr<ui::ViewController>& screen) {
      filled = std::dynamic_pointer_cast<TargetScreen>(screen)->name;
      return answer;
    };
  };

  // NO leaves the stack alone.
  VQSegues::vq_showActivityDetailViewControllerWithSegue(home, 0, fill(false), true, [&] { ++completions; });
  settle();
  EXPECT_EQ(filled, "VQActivityDetailViewController");
  EXPECT_EQ(navigation->viewControllers().size(), 1u);

  // Segue 0 pushes and ignores the completion.
  VQSegues::vq_showActivityDetailViewControllerWithSegue(home, 0, fill(true), true, [&] { ++completions; });
  settle();
  ASSERT_TRUE(topTarget());
  EXPECT_EQ(topTarget()->name, "VQActivityDetailViewController");
  EXPECT_FALSE(topTarget()->hidesBottomBarWhenPushed());
  EXPECT_EQ(completions, 0);
  navigation->popViewController(false);

  // Segue 1 presents inside a new base navigation controller and completes.
  VQSegues::vq_showNewsDetailViewControllerWithSegue(home, 1, fill(true), true, [&] { ++completions; });
  settle();
  auto presented = std::dynamic_pointer_cast<VQBaseNavigationController>(navigation->presentedViewController());
  ASSERT_TRUE(presented);
  EXPECT_EQ(std::dynamic_pointer_cast<TargetScreen>(presented->topViewController())->name, "VQNewsDetailViewController");
  EXPECT_EQ(completions, 1);
  presented->dismissViewController(false);
  settle();

  // Any other number shows nothing.
  VQSegues::vq_showWebDetailViewControllerWithSegue(home, 2, fill(true), true, [&] { ++completions; });
  settle();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  EXPECT_FALSE(navigation->presentedViewController());
  EXPECT_EQ(completions, 1);

  // Branch home and web page hide the bottom bar when pushed.
  VQSegues::vq_showBranchHomeViewControllerWithSegue(home, 0, fill(true), false);
  EXPECT_EQ(topTarget()->name, "VQUnitHomeViewController");
  EXPECT_TRUE(topTarget()->hidesBottomBarWhenPushed());
  VQSegues::vq_showWebDetailViewControllerWithSegue(home, 0, fill(true), false);
  EXPECT_EQ(topTarget()->name, "VQWebDetailViewController");
  EXPECT_TRUE(topTarget()->hidesBottomBarWhenPushed());
}

namespace {

class LookupTest : public SeguesTest {
 protected:
  std::shared_ptr<InfoPage> infoPage() const { return std::dynamic_pointer_cast<InfoPage>(navigation->topViewController()); }
};

}  // namespace

TEST_F(LookupTest, ACodeOfTheApiHostOpensTheInfoPageWithTheRepliedBranch) {
  server.on("/v3_1/Branch/Qrcode", [](const auto&) {
    return Reply::json({{"code", 200}, {"msg", ""}, {"data", {{"ca", "Org/Info"}, {"branch_id", 42}}}});
  });
  VQSegues::encodeQRCodeStr(server.url() + "/v3_1/Branch/Qrcode?code=B1001");
  ASSERT_TRUE(driver.waitUntil([&] { return infoPage() != nullptr; }));
  settle();

  const auto request = server.lastRequest();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->method, "GET");
  EXPECT_EQ(request->queryValue("code"), "B1001");
  EXPECT_EQ(request->queryValue("from"), "ios");
  EXPECT_EQ(request->queryValue("token"), "tok en&=1") << "the token stays one escaped value";
  EXPECT_EQ(request->query.size(), 3u);

  EXPECT_EQ(infoPage()->ca, "Org/Info");
  EXPECT_EQ(infoPage()->organizationID, "42");
  EXPECT_TRUE(infoPage()->hidesBottomBarWhenPushed());
}

TEST_F(LookupTest, FromAndTokenAreAddedAsEscapedQueryPairs) {
  server.onPrefix("/v3_1/", [](const auto&) { return Reply::json({{"code", 404}, {"msg", "未找到该支部"}}); });
  const std::pair<std::string, std::string> cases[] = {
      {"/v3_1/Branch/Qrcode?code=B1", "/v3_1/Branch/Qrcode?code=B1&from=ios&token=tok%20en%26%3D1"},
      {"/v3_1/Branch/Qrcode", "/v3_1/Branch/Qrcode?from=ios&token=tok%20en%26%3D1"},
      {"/v3_1/Branch/Qrcode?code=B1&", "/v3_1/Branch/Qrcode?code=B1&from=ios&token=tok%20en%26%3D1"},
      {"/v3_1/Branch/Qrcode?code=B1#top", "/v3_1/Branch/Qrcode?code=B1&from=ios&token=tok%20en%26%3D1"},
  };
  for (const auto& [scanned, target] : cases) {
    const size_t before = server.requestCount();
    VQSegues::encodeQRCodeStr(server.url() + scanned);
    ASSERT_TRUE(driver.waitUntil([&] { return server.requestCount() > before; })) << scanned;
    EXPECT_EQ(server.lastRequest()->target, target);
  }
}

TEST_F(LookupTest, CodesOfOtherServersAreNeverSentTheToken) {
  server.onPrefix("/", [](const auto&) { return Reply::json({{"code", 200}, {"data", {{"ca", "Org/Info"}}}}); });
  const std::string port = std::to_string(server.port());
  const std::string foreign[] = {
      "http://evil.test/v3_1/Branch/Qrcode?code=B1001",
      "https://127.0.0.1:" + port + "/v3_1/Branch/Qrcode?code=B1001",  // another scheme
      "http://127.0.0.1:1/v3_1/Branch/Qrcode?code=B1001",             // another port
      "http://127.0.0.1:" + port + "@evil.test/v3_1/x?code=1",         // the API host posing as user info
      "http://localhost:" + port + "/v3_1/Branch/Qrcode?code=B1001",
      "javascript:alert(1)",
      "B1001",
      "",
  };
  for (const std::string& code : foreign) {
    VQProgressHUD::dismiss();
    VQSegues::encodeQRCodeStr(code);
    base::RunLoop::main().pump();
    EXPECT_EQ(VQProgressHUD::lastMessage(), VQSegues::refusedCodeMessage()) << code;
  }
  base::RunLoop::main().advance(1.0);
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(LookupTest, RepliesThatOpenNothing) {
  struct Case {
    const char* name;
    Reply reply;
    std::string message;  // the overlay's message, "" when none
  };
  const Case cases[] = {
      {"unknown branch", Reply::json({{"code", 404}, {"msg", "未找到该支部"}}), "未找到该支部"},
      {"not an object", Reply::json(base::Value::array({1, 2})), ""},
      {"a path to another host", Reply::json({{"code", 200}, {"data", {{"ca", "http://evil.test/x"}, {"branch_id", 1}}}}),
       VQSegues::refusedCodeMessage()},
      {"a path out of the API", Reply::json({{"code", 200}, {"data", {{"ca", "../admin"}, {"branch_id", 1}}}}),
       VQSegues::refusedCodeMessage()},
  };
  for (const Case& c : cases) {
    server.reply("/v3_1/Branch/Qrcode", c.reply);
    // An overlay left up by the screen: the answer hides it or replaces its message.
    VQProgressHUD::showWithStatus("...");
    ASSERT_TRUE(VQProgressHUD::isVisible());
    VQSegues::encodeQRCodeStr(server.url() + "/v3_1/Branch/Qrcode?code=B1");
    if (c.message.empty()) {
      EXPECT_TRUE(driver.waitUntil([] { return !VQProgressHUD::isVisible(); })) << c.name;
    } else {
      EXPECT_TRUE(driver.waitUntil([&] { return VQProgressHUD::lastMessage() == c.message; })) << c.name;
    }
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << c.name;
  }
}

TEST_F(LookupTest, TransportFailureShowsTheErrorText) {
  server.reply("/v3_1/Branch/Qrcode", Reply::text("oops", "text/plain", 500));
  VQSegues::encodeQRCodeStr(server.url() + "/v3_1/Branch/Qrcode?code=B1");
  ASSERT_TRUE(driver.waitUntil([] { return VQProgressHUD::isVisible(); }));
  EXPECT_EQ(VQProgressHUD::lastMessage(), "500服务器内部错误\n(C-1011)");
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

// The API's own host refusing the connection is a network failure, worded as every request words
// it, not a refused code.
TEST_F(LookupTest, ARefusedConnectionReadsAsTheRequestRoadWordsIt) {
  const std::string code = server.url() + "/v3_1/Branch/Qrcode?code=B1";
  server.stop();
  VQSegues::encodeQRCodeStr(code);
  ASSERT_TRUE(testing_support::waitUntil([] { return VQProgressHUD::isVisible(); }));
  settle();
  EXPECT_EQ(VQProgressHUD::lastMessage(), "网络不给力\n(C-1004)");
  EXPECT_EQ(VQProgressHUD::lastMessage(),
            VQErrorInfo::errorInfoStatus(net::urlError(net::kURLErrorCannotConnectToHost, code)));
  EXPECT_NE(VQProgressHUD::lastMessage(), VQSegues::refusedCodeMessage());
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

namespace {

class ScanGateTest : public SeguesTest {
 protected:
  void SetUp() override {
    SeguesTest::SetUp();
    VQSegues::Hooks::shared().makeQRScanner = [this](std::function<void(const std::string&)> onCode) {
      scanner = std::make_shared<ui::ViewController>();
      deliver = std::move(onCode);
      return scanner;
    };
  }

  std::shared_ptr<ui::AlertView> alert() const {
    auto alerts = ui::AlertView::visibleAlertViews();
    return alerts.empty() ? nullptr : alerts.back();
  }

  std::shared_ptr<ui::ViewController> scanner;
  std::function<void(const std::string&)> deliver;
};

}  // namespace

TEST_F(ScanGateTest, WithoutPermissionTheAlertAndNoScanner) {
  struct Case {
    services::CameraAuthorizationStatus status;
    bool answerWhenAsked;
  };
  const Case cases[] = {
      {services::CameraAuthorizationStatus::Denied, true},
      {services::CameraAuthorizationStatus::Restricted, true},
      {services::CameraAuthorizationStatus::NotDetermined, false},  // asked, and the user says no
  };
  for (const Case& c : cases) {
    services::Camera::shared().setAuthorizationStatus(c.status);
    services::Camera::shared().setAnswerWhenAsked(c.answerWhenAsked);
    VQSegues::vq_showScanQRCodeViewController(home);
    settle();
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), "无法使用相机");
    EXPECT_EQ(shown->message(), "请在iPhone的\"设置-隐私-相机\"中允许访问相机");
    ASSERT_EQ(shown->numberOfButtons(), 1);
    EXPECT_EQ(shown->buttonTitleAtIndex(0), "确定");
    EXPECT_TRUE(shown->tapButtonTitled("确定"));
    settle();
    EXPECT_FALSE(scanner);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
  }
}

TEST_F(ScanGateTest, AUserNeverAskedIsAskedAndTheScanGoesOn) {
  services::Camera::shared().setAuthorizationStatus(services::CameraAuthorizationStatus::NotDetermined);
  services::Camera::shared().setAnswerWhenAsked(true);
  VQSegues::vq_showScanQRCodeViewController(home);
  settle();
  EXPECT_EQ(services::Camera::shared().timesAsked(), 1);
  EXPECT_FALSE(alert());
  ASSERT_TRUE(scanner);
  EXPECT_EQ(navigation->topViewController(), scanner);
  EXPECT_TRUE(scanner->hidesBottomBarWhenPushed());
  EXPECT_EQ(scanner->modalPresentationStyle(), ui::ModalPresentationStyle::FormSheet);
}

TEST_F(ScanGateTest, ACodeReadPopsTheScannerAndLooksTheCodeUp) {
  answer("Branch/Qrcode", {{"code", 200}, {"data", {{"ca", "Org/Info"}, {"branch_id", "43"}}}});
  services::Camera::shared().setAuthorizationStatus(services::CameraAuthorizationStatus::Authorized);
  VQSegues::vq_showScanQRCodeViewController(home);
  settle();
  ASSERT_EQ(navigation->topViewController(), scanner);

  deliver(server.url() + "/v3_1/Branch/Qrcode?code=B1002");
  driver.pump();
  EXPECT_EQ(navigation->topViewController(), home) << "the scanner is popped at once";
  settle();
  auto page = std::dynamic_pointer_cast<InfoPage>(navigation->topViewController());
  ASSERT_TRUE(page) << "the looked-up branch opens";
  EXPECT_EQ(page->organizationID, "43");
  EXPECT_EQ(server.lastRequest()->queryValue("code"), "B1002");
}
