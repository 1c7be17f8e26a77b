/*
 * Tests the push-notification singleton: category registration with actions per context, alias set
 * and removal with deferred completions, and the routing of incoming payloads and device tokens.
 * Deliveries go to an installed handler or else to the application delegate. A delivery made from
 * another thread, like a deferred completion, arrives only when the main run loop is pumped.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/base/RunLoop.h"
#include "platform/services/Push.h"
#include "platform/ui/Application.h"

namespace {

using services::NotificationAction;
using services::NotificationActionContext;
using services::NotificationActivationMode;
using services::NotificationCategory;
using services::Push;

// The category the application registers for interactive notices.
NotificationCategory noticeCategory() {
  // Accept opens the app in the foreground. Reject runs in the background and sets the two
  // trailing flags, which the test reads back as destructive and authentication required.
  NotificationAction accept{"action1_identifier", "Accept", NotificationActivationMode::Foreground};
  NotificationAction reject{"action2_identifier", "Reject", NotificationActivationMode::Background, true, true};
  NotificationCategory category{"category1", {}};
  category.setActions({accept, reject}, NotificationActionContext::Default);
  return category;
}

}  // namespace

TEST(Push, KeepsTheRegisteredCategoryWithItsActions) {
  auto& push = Push::shared();
  const unsigned types = services::kNotificationTypeBadge | services::kNotificationTypeSound | services::kNotificationTypeAlert;
  auto stale = noticeCategory();
  // This category has the same identifier as the full one but no actions. Registered first, it is
  // replaced by the later category.
  stale.setActions({}, NotificationActionContext::Default);
  push.registerForRemoteNotificationTypes(types, {stale, noticeCategory()});

  // The badge, sound and alert flags OR together to 7.
  EXPECT_EQ(push.registeredTypes(), 7u);
  ASSERT_EQ(push.categories().size(), 1u);  // a set: the later category of one identifier wins
  const auto* category = push.category("category1");
  ASSERT_NE(category, nullptr);
  // Actions are set only for the Default context, so the Minimal context has none.
  EXPECT_TRUE(category->actionsForContext(NotificationActionContext::Minimal).empty());
  const auto actions = category->actionsForContext(NotificationActionContext::Default);
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[0].identifier, "action1_identifier");
  EXPECT_EQ(actions[0].title, "Accept");
  EXPECT_EQ(actions[0].activationMode, NotificationActivationMode::Foreground);
  EXPECT_FALSE(actions[0].destructive);
  EXPECT_EQ(actions[1].identifier, "action2_identifier");
  EXPECT_EQ(actions[1].title, "Reject");
  EXPECT_EQ(actions[1].activationMode, NotificationActivationMode::Background);
  EXPECT_TRUE(actions[1].destructive);
  EXPECT_TRUE(actions[1].authenticationRequired);
  EXPECT_EQ(push.category("category2"), nullptr);
}

TEST(Push, AliasPerTypeAnswersOnALaterTurn) {
  auto& push = Push::shared();
  int answers = 0;
  std::optional<base::Error> lastError;
  auto completion = [&](const std::optional<base::Error>& error) {
    ++answers;
    lastError = error;
  };

  push.setAlias("1024", "UserIDv3", completion);
  EXPECT_EQ(answers, 0);
  base::RunLoop::main().pump();
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(lastError);
  EXPECT_EQ(push.alias("UserIDv3"), "1024");

  // A removal takes effect at once when the alias matches and is ignored otherwise. The
  // completions of both calls are still counted.
  push.removeAlias("2048", "UserIDv3", completion);  // not the alias that is set
  EXPECT_EQ(push.alias("UserIDv3"), "1024");
  push.removeAlias("1024", "UserIDv3", completion);
  EXPECT_FALSE(push.alias("UserIDv3"));

  push.setAlias("", "UserIDv3", completion);  // a user without an id
  base::RunLoop::main().pump();
  // Four completions in all: the first set, both removals and the empty-alias set, with the last
  // three delivered by this pump.
  EXPECT_EQ(answers, 4);
  ASSERT_TRUE(lastError);
  EXPECT_EQ(lastError->domain, Push::kErrorDomain);
  EXPECT_FALSE(push.alias("UserIDv3"));
}

TEST(Push, WithoutAHandlerThePlatformCallsTheApplicationDelegate) {
  struct Delegate : ui::ApplicationDelegate {
    std::vector<base::Value> payloads;
    std::vector<std::string> tokens;
    void didReceiveRemoteNotification(ui::Application&, const base::Value& payload) override {
      payloads.push_back(payload);
    }
    void didRegisterForRemoteNotifications(ui::Application&, const std::string& token) override {
      tokens.push_back(token);
      Push::shared().registerDeviceToken(token);
    }
  };
  auto& push = Push::shared();
  // With neither a handler nor an application delegate, both deliveries report false.
  EXPECT_FALSE(push.deliverIncoming({{"aps", {{"alert", "x"}}}}));
  EXPECT_FALSE(push.deliverDeviceToken("abc"));
  auto delegate = std::make_shared<Delegate>();
  ui::Application::shared().setDelegate(delegate);
  EXPECT_TRUE(push.deliverIncoming({{"aps", {{"alert", "x"}}}}));
  // The token is built with an explicit length so the zero byte stays in it. It comes back as
  // lowercase hex of each byte: 0a ff 00 10.
  EXPECT_TRUE(push.deliverDeviceToken(std::string("\x0a\xff\x00\x10", 4)));
  ASSERT_EQ(delegate->payloads.size(), 1u);
  EXPECT_EQ(delegate->payloads[0]["aps"]["alert"], "x");
  EXPECT_EQ(push.deviceTokenHex(), "0aff0010");
}

TEST(Push, IncomingPayloadsReachTheInstalledHandlerOnTheMainThread) {
  auto& push = Push::shared();
  const base::Value payload = {{"aps", {{"alert", "新通知"}}}, {"notificationType", "notice"}, {"notificationID", 7}};
  EXPECT_FALSE(push.deliverIncoming(payload));  // nobody listens yet

  std::vector<base::Value> received;
  bool onMain = true;
  push.setIncomingHandler([&](const base::Value& p) {
    received.push_back(p);
    onMain = onMain && base::RunLoop::main().isMainThread();
  });
  EXPECT_TRUE(push.deliverIncoming(payload));
  // A payload that is not a dictionary is refused.
  EXPECT_FALSE(push.deliverIncoming(base::Value("not a dictionary")));
  // A delivery from another thread is queued for the main thread, so it is not received until the
  // pump.
  std::thread([&] { push.deliverIncoming(payload); }).join();
  EXPECT_EQ(received.size(), 1u);
  base::RunLoop::main().pump();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_TRUE(onMain);
  EXPECT_EQ(received[1]["notificationID"], 7);

  // With auto alert off, handleRemoteNotification still records the payload.
  push.setAutoAlert(false);
  push.handleRemoteNotification(payload);
  EXPECT_FALSE(push.autoAlert());
  ASSERT_EQ(push.handledNotifications().size(), 1u);
}
