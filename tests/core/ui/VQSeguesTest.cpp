/*
 * Drives VQSegues against test screens registered under the storyboard names it opens, inside a
 * harness with a navigation stack, a local server and a UI driver. It covers how a segue number
 * picks push, present or nothing, and how the fill block can cancel. It covers how a scanned code
 * becomes a branch lookup only when it names the API host, with from and token appended as escaped
 * query pairs, and how replies and failures end in the overlay or the info page. Last come the
 * camera permission gate in front of the scanner and the pop that precedes the lookup.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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
  // Set to the storyboard id the screen was registered under, so a test can tell which screen a
  // call opened.
  std::string name;
};
// Carries the organization properties, so a lookup can fill ca and organizationID on the page it
// opens.
class InfoPage : public ui::ViewController, public VQOrganizationInfoProperties {};

class SeguesTest : public ScreenHarness {
 protected:
  void SetUp() override {
    // Animations end at once, so one settle() finishes any push, pop, present or dismiss.
    ui::Animator::setFinishesImmediately(true);
    for (const char* id : {"VQActivityDetailViewController", "VQNewsDetailViewController", "VQUnitHomeViewController",
                           "VQWebDetailViewController"}) {
      // The id is captured by value, so each registered factory makes a screen naming its own id.
      ui::Storyboard::registerScreen("Information", id, [id] {
        auto screen = std::make_shared<TargetScreen>();
        screen->name = id;
        return screen;
      });
    }
    ui::Storyboard::registerScreen<InfoPage>("Manager", "VQOrganizationalStructureInfoDetailViewController");

    home = show(std::make_shared<ui::ViewController>());

    // The token holds a space, & and =, so tests can see it escaped as one query value rather than
    // split into extra pairs.
    VQSegues::Hooks::shared().token = [] { return std::optional<std::string>("tok en&=1"); };
    // Screens open from whatever is on top of the harness navigation stack at the moment of the
    // call.
    VQSegues::Hooks::shared().presentingViewController = [this] { return navigation->topViewController(); };
  }

  std::shared_ptr<TargetScreen> topTarget() const { return std::dynamic_pointer_cast<TargetScreen>(navigation->topViewController()); }

  std::shared_ptr<ui::ViewController> home;
};

}  // namespace

TEST_F(SeguesTest, PushPresentOrNothingAndTheSettingBlocksVeto) {
  int completions = 0;
  std::string filled;
  // Makes the fill block each segue gets: it records which screen was made and returns answer,
  // which decides whether that screen is shown at all.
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
  // The push path never calls the completion, so the count stays 0.
  EXPECT_EQ(completions, 0);
  navigation->popViewController(false);

  // Segue 1 presents inside a new base navigation controller and completes.
  VQSegues::vq_showNewsDetailViewControllerWithSegue(home, 1, fill(true), true, [&] { ++completions; });
  settle();
  auto presented = std::dynamic_pointer_cast<VQBaseNavigationController>(navigation->presentedViewController());
  ASSERT_TRUE(presented);
  EXPECT_EQ(std::dynamic_pointer_cast<TargetScreen>(presented->topViewController())->name, "VQNewsDetailViewController");
  // Only the present path calls the completion.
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
  // The info page is looked for only at the top of the navigation stack.
  std::shared_ptr<InfoPage> infoPage() const { return std::dynamic_pointer_cast<InfoPage>(navigation->topViewController()); }
};

}  // namespace

TEST_F(LookupTest, ACodeOfTheApiHostOpensTheInfoPageWithTheRepliedBranch) {
  // A successful reply carries ca and a numeric branch_id in data; the page receives the number as
  // the string "42".
  server.on("/v3_1/Branch/Qrcode", [](const auto&) {
    return Reply::json({{"code", 200}, {"msg", ""}, {"data", {{"ca", "Org/Info"}, {"branch_id", 42}}}});
  });
  // The code is a full URL on the local server, which the lookup accepts as the API host.
  VQSegues::encodeQRCodeStr(server.url() + "/v3_1/Branch/Qrcode?code=B1001");
  // The lookup is asynchronous, so the test waits until the page has been pushed.
  ASSERT_TRUE(driver.waitUntil([&] { return infoPage() != nullptr; }));
  settle();

  const auto request = server.lastRequest();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->method, "GET");
  EXPECT_EQ(request->queryValue("code"), "B1001");
  EXPECT_EQ(request->queryValue("from"), "ios");
  EXPECT_EQ(request->queryValue("token"), "tok en&=1") << "the token stays one escaped value";
  // Exactly the scanned code plus from and token: three pairs, nothing more.
  EXPECT_EQ(request->query.size(), 3u);

  EXPECT_EQ(infoPage()->ca, "Org/Info");
  EXPECT_EQ(infoPage()->organizationID, "42");
  EXPECT_TRUE(infoPage()->hidesBottomBarWhenPushed());
}

// A code read with white space around it is looked up without it; a reply without "branch_id"
// opens the page with an empty id (which then asks without "dept_id"), not "(null)".
TEST_F(LookupTest, TheCodeIsTrimmedAndAMissingBranchIdIsEmpty) {
  server.on("/v3_1/Branch/Qrcode", [](const auto&) { return Reply::json({{"code", 200}, {"data", {{"ca", "Org/Info"}}}}); });
  // The leading space and newline and the trailing CR, LF and space are dropped; the target below
  // shows the code ending at B1.
  VQSegues::encodeQRCodeStr(" \n" + server.url() + "/v3_1/Branch/Qrcode?code=B1\r\n ");
  ASSERT_TRUE(driver.waitUntil([&] { return infoPage() != nullptr; }));
  settle();
  // Space, & and = in the token come out as %20, %26 and %3D, so it stays one value.
  EXPECT_EQ(server.lastRequest()->target, "/v3_1/Branch/Qrcode?code=B1&from=ios&token=tok%20en%26%3D1");
  EXPECT_EQ(infoPage()->ca, "Org/Info");
  EXPECT_EQ(infoPage()->organizationID, "");
}

TEST_F(LookupTest, FromAndTokenAreAddedAsEscapedQueryPairs) {
  server.onPrefix("/v3_1/", [](const auto&) { return Reply::json({{"code", 404}, {"msg", "未找到该支部"}}); });
  // Each pair is a scanned path and the request target it must produce: new pairs follow existing
  // ones after &, a ? is added when there is no query, a trailing & is not doubled, and a fragment
  // is dropped.
  const std::pair<std::string, std::string> cases[] = {
      {"/v3_1/Branch/Qrcode?code=B1", "/v3_1/Branch/Qrcode?code=B1&from=ios&token=tok%20en%26%3D1"},
      {"/v3_1/Branch/Qrcode", "/v3_1/Branch/Qrcode?from=ios&token=tok%20en%26%3D1"},
      {"/v3_1/Branch/Qrcode?code=B1&", "/v3_1/Branch/Qrcode?code=B1&from=ios&token=tok%20en%26%3D1"},
      {"/v3_1/Branch/Qrcode?code=B1#top", "/v3_1/Branch/Qrcode?code=B1&from=ios&token=tok%20en%26%3D1"},
  };
  for (const auto& [scanned, target] : cases) {
    // Counting requests before each case lets the wait tell this case's request from the earlier
    // ones.
    const size_t before = server.requestCount();
    VQSegues::encodeQRCodeStr(server.url() + scanned);
    ASSERT_TRUE(driver.waitUntil([&] { return server.requestCount() > before; })) << scanned;
    EXPECT_EQ(server.lastRequest()->target, target);
  }
}

TEST_F(LookupTest, CodesOfOtherServersAreNeverSentTheToken) {
  // Every path answers success, so any request that got through would show in the count checked
  // below.
  server.onPrefix("/", [](const auto&) { return Reply::json({{"code", 200}, {"data", {{"ca", "Org/Info"}}}}); });
  const std::string port = std::to_string(server.port());
  // Codes to refuse: another host, other ports, the API host placed in the user-info part,
  // localhost, a non-http scheme, a bare code and an empty string.
  const std::string foreign[] = {
      "http://evil.test/v3_1/Branch/Qrcode?code=B1001",
      "https://127.0.0.1:1/v3_1/Branch/Qrcode?code=B1001",             // over https, another port
      "http://127.0.0.1:1/v3_1/Branch/Qrcode?code=B1001",             // another port
      "http://127.0.0.1:" + port + "@evil.test/v3_1/x?code=1",         // the API host posing as user info
      "http://localhost:" + port + "/v3_1/Branch/Qrcode?code=B1001",
      "javascript:alert(1)",
      "B1001",
      "",
  };
  for (const std::string& code : foreign) {
    VQProgressHUD::dismiss();
    // A refusal shows without any request, so one pump of the run loop is enough before its
    // message is checked.
    VQSegues::encodeQRCodeStr(code);
    base::RunLoop::main().pump();
    EXPECT_EQ(VQProgressHUD::lastMessage(), VQSegues::refusedCodeMessage()) << code;
  }
  // A second of run-loop time gives any late request the chance to arrive before the count is
  // read.
  base::RunLoop::main().advance(1.0);
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

namespace {

// A port that takes connections and reads their first bytes, for what a lookup over https sends
// first: the TLS handshake (a record of type 22). It answers nothing, so the handshake fails.
class HandshakeListener {
 public:
  // The address is zeroed, so port 0 lets the system pick a free loopback port, which getsockname
  // then reads back.
  HandshakeListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // If any step fails, the failure is reported and port_ stays 0.
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ADD_FAILURE() << "no listening port";
      return;
    }
    port_ = ntohs(address.sin_port);
  }
  ~HandshakeListener() {
    if (fd_ >= 0) ::close(fd_);
  }
  int port() const { return port_; }

  // Waits for the next connection and answers whether it began with a TLS handshake; the
  // connection is then closed.
  bool nextConnectionStartsATlsHandshake() {
    int connection = -1;
    unsigned char first[3] = {};
    ssize_t got = 0;
    // Accepts the first connection, then reads until three bytes have come or the peer has closed
    // (recv returns 0); while no bytes are waiting, the non-blocking recv returns -1 and the wait
    // goes on.
    const bool read = testing::Driver::waitUntil([&] {
      if (connection < 0) connection = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK);
      if (connection < 0) return false;
      const ssize_t n = ::recv(connection, first + got, sizeof first - static_cast<size_t>(got), 0);
      if (n > 0) got += n;
      return got == static_cast<ssize_t>(sizeof first) || n == 0;
    });
    if (connection >= 0) ::close(connection);
    // A TLS record begins with its content type (22 for a handshake) and then its version, whose
    // first byte is 3.
    return read && got == 3 && first[0] == 22 && first[1] == 3;
  }
  // Whether a connection is waiting to be taken.
  bool hasWaitingConnection() const {
    // Zero timeout: poll only looks and takes no connection, so a refused case can check that
    // nothing tried to connect.
    pollfd waiting{fd_, POLLIN, 0};
    return ::poll(&waiting, 1, 0) > 0;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace

// The API's own host reached over https is the API server: a code that names it is looked up, its
// token encrypted on the way. A port left out is the scheme's own, and the two schemes' own ports
// count as one. Another host or port, or plain http when the API speaks https, is refused.
TEST_F(LookupTest, TheApiHostOverHttpsIsTheApiServer) {
  // The listener accepts connections but never answers, so any lookup sent to it fails.
  HandshakeListener tls;
  const std::string port = std::to_string(tls.port());
  const std::string code = "/v3_1/Branch/Qrcode?code=B1";
  struct Case {
    std::string api;
    std::string scanned;
    bool lookedUp;
    bool toTheListener;  // the lookup goes to the listening port
  };
  const Case cases[] = {
      {"http://127.0.0.1/v3_1", "https://127.0.0.1:" + port + code, false, false},
      {"http://127.0.0.1:" + port + "/v3_1", "https://127.0.0.1" + code, false, false},
      {"http://127.0.0.1:" + port + "/v3_1", "https://localhost:" + port + code, false, false},
      {"https://127.0.0.1:" + port + "/v3_1", "http://127.0.0.1:" + port + code, false, false},
      {"http://127.0.0.1:" + port + "/v3_1", "https://127.0.0.1:" + port + code, true, true},
      {"http://127.0.0.1/v3_1", "https://127.0.0.1" + code, true, false},
      {"http://127.0.0.1:80/v3_1", "https://127.0.0.1:443" + code, true, false},
  };
  for (const Case& c : cases) {
    const std::string what = c.api + " / " + c.scanned;
    // The API base changes per case, while the second URL stays the local server's, which must see
    // no request in any case.
    VQNetworkConst::setBaseURLs(c.api, server.url());
    VQProgressHUD::dismiss();
    VQSegues::encodeQRCodeStr(c.scanned);
    base::RunLoop::main().pump();
    if (!c.lookedUp) {
      EXPECT_EQ(VQProgressHUD::lastMessage(), VQSegues::refusedCodeMessage()) << what;
      EXPECT_FALSE(tls.hasWaitingConnection()) << what;
      continue;
    }
    if (c.toTheListener) {
      // Only the case whose scanned port is the listener's gets its first bytes checked for a
      // handshake.
      EXPECT_TRUE(tls.nextConnectionStartsATlsHandshake()) << what;
    }
    // No server answers here: the lookup ends as a failed request, not as a refused code.
    ASSERT_TRUE(driver.waitUntil([] { return VQProgressHUD::isVisible(); })) << what;
    EXPECT_NE(VQProgressHUD::lastMessage(), VQSegues::refusedCodeMessage()) << what;
  }
  settle();
  // No case reached the local server, and nothing was pushed.
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(LookupTest, RepliesThatOpenNothing) {
  struct Case {
    const char* name;
    Reply reply;
    std::string message;  // the overlay's message, "" when none
  };
  // An empty message means the overlay is expected to go away instead of showing text.
  const Case cases[] = {
      {"unknown branch", Reply::json({{"code", 404}, {"msg", "未找到该支部"}}), "未找到该支部"},
      {"not an object", Reply::json(base::Value::array({1, 2})), ""},
      {"a path to another host", Reply::json({{"code", 200}, {"data", {{"ca", "http://evil.test/x"}, {"branch_id", 1}}}}),
       VQSegues::refusedCodeMessage()},
      {"a path out of the API", Reply::json({{"code", 200}, {"data", {{"ca", "../admin"}, {"branch_id", 1}}}}),
       VQSegues::refusedCodeMessage()},
  };
  for (const Case& c : cases) {
    // Each case replaces the reply on the same path.
    server.reply("/v3_1/Branch/Qrcode", c.reply);
    // An overlay left up by the screen: the answer hides it or replaces its message.
    VQProgressHUD::showWithStatus("...");
    ASSERT_TRUE(VQProgressHUD::isVisible());
    // The page named in ca must not be opened: a ca naming another host or leaving the API path is
    // refused with the refused-code message.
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
  // A 500 with a text body; the overlay shows the app's wording for it followed by its error code.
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
  // The server stops before the scan, so the lookup's connection is refused.
  server.stop();
  VQSegues::encodeQRCodeStr(code);
  ASSERT_TRUE(testing_support::waitUntil([] { return VQProgressHUD::isVisible(); }));
  settle();
  EXPECT_EQ(VQProgressHUD::lastMessage(), "网络不给力\n(C-1004)");
  // The same text VQErrorInfo gives for any request that cannot connect to its host.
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
    // Replaces the real scanner: it records the screen it returns and keeps the callback, so a
    // test can deliver a code as if one had been read.
    VQSegues::Hooks::shared().makeQRScanner = [this](std::function<void(const std::string&)> onCode) {
      scanner = std::make_shared<ui::ViewController>();
      deliver = std::move(onCode);
      return scanner;
    };
  }

  std::shared_ptr<ui::AlertView> alert() const {
    auto alerts = ui::AlertView::visibleAlertViews();
    // The most recently shown visible alert, or null when none is up.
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
  // Denied and Restricted show the alert without asking; NotDetermined asks first and, when the
  // answer is no, shows the same alert.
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
    // The scanner hook was never called.
    EXPECT_FALSE(scanner);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
  }
}

TEST_F(ScanGateTest, AUserNeverAskedIsAskedAndTheScanGoesOn) {
  services::Camera::shared().setAuthorizationStatus(services::CameraAuthorizationStatus::NotDetermined);
  services::Camera::shared().setAnswerWhenAsked(true);
  VQSegues::vq_showScanQRCodeViewController(home);
  settle();
  // A user never asked before is asked exactly once.
  EXPECT_EQ(services::Camera::shared().timesAsked(), 1);
  EXPECT_FALSE(alert());
  ASSERT_TRUE(scanner);
  EXPECT_EQ(navigation->topViewController(), scanner);
  EXPECT_TRUE(scanner->hidesBottomBarWhenPushed());
  EXPECT_EQ(scanner->modalPresentationStyle(), ui::ModalPresentationStyle::FormSheet);
}

TEST_F(ScanGateTest, ACodeReadPopsTheScannerAndLooksTheCodeUp) {
  // The look-up answers only once the pop was seen: a quick answer would otherwise open the branch
  // within the same turn.
  hold("Branch/Qrcode", {{"code", 200}, {"data", {{"ca", "Org/Info"}, {"branch_id", "43"}}}});
  services::Camera::shared().setAuthorizationStatus(services::CameraAuthorizationStatus::Authorized);
  VQSegues::vq_showScanQRCodeViewController(home);
  settle();
  ASSERT_EQ(navigation->topViewController(), scanner);

  // Plays the scanner reading a code from the local server.
  deliver(server.url() + "/v3_1/Branch/Qrcode?code=B1002");
  driver.pump();
  EXPECT_EQ(navigation->topViewController(), home) << "the scanner is popped at once";
  // Waits for the lookup to reach the server before the held reply is released, so the branch
  // opens only after the pop.
  ASSERT_TRUE(waitForRequests("Branch/Qrcode", 1));
  releaseHeld();
  settle();
  auto page = std::dynamic_pointer_cast<InfoPage>(navigation->topViewController());
  ASSERT_TRUE(page) << "the looked-up branch opens";
  EXPECT_EQ(page->organizationID, "43");
  EXPECT_EQ(server.lastRequest()->queryValue("code"), "B1002");
}
