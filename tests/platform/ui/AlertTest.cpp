/*
 * Tests alert-style UI through the testing Driver, which finds the current alert, answers it by
 * button title and looks for text on screen. Shown makes a key window whose root view controller
 * is there to present from. The cases cover AlertController handlers that run after dismissal,
 * AlertView keeping itself alive and taking key window while shown, ActionSheet button indexes,
 * and a NoticeAlertView that only its buttons dismiss.
 */
#include <gtest/gtest.h>

#include "platform/testing/ui/Driver.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NoticeAlertView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace {

struct Shown {
  std::shared_ptr<ui::Window> window = ui::Window::make(ui::Screen::main().bounds());
  std::shared_ptr<ui::ViewController> screen = std::make_shared<ui::ViewController>();
  testing::Driver driver;
  Shown() {
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
  }
};

TEST(AlertController, AnsweredByTitleRunsTheHandlerAfterTheDismissal) {
  Shown s;
  std::vector<std::string> chosen;
  auto alert = ui::AlertController::make("提示", "您的账号在其他设备上登录", ui::AlertControllerStyle::Alert);
  alert->addAction(ui::AlertAction::make("取消", ui::AlertButtonStyle::Cancel,
                                         [&](ui::AlertAction& a) { chosen.push_back(a.title()); }));
  alert->addAction(ui::AlertAction::make("确定", ui::AlertButtonStyle::Default,
                                         [&](ui::AlertAction& a) { chosen.push_back(a.title()); }));
  s.screen->presentViewController(alert, true);
  // The present transition must finish before the driver can see the alert.
  testing::Driver::advance(ui::ViewController::kTransitionDuration);

  auto info = s.driver.currentAlert();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->title, "提示");
  EXPECT_EQ(info->message, "您的账号在其他设备上登录");
  EXPECT_EQ(info->buttons, (std::vector<std::string>{"取消", "确定"}));
  EXPECT_EQ(alert->presentingViewController(), s.screen);

  // A title that matches no button is refused and leaves the alert shown.
  EXPECT_FALSE(s.driver.answerAlert("OK"));
  ASSERT_TRUE(s.driver.answerAlert("确定"));
  // The handler waits for the dismiss transition.
  EXPECT_TRUE(chosen.empty());
  testing::Driver::advance(ui::ViewController::kTransitionDuration);
  EXPECT_EQ(chosen, std::vector<std::string>{"确定"});
  EXPECT_FALSE(s.driver.currentAlert());
  EXPECT_EQ(s.screen->presentedViewController(), nullptr);
}

TEST(AlertView, SubscribersHearTheIndexAtOnceAndTheAlertKeepsItselfAlive) {
  Shown s;
  std::vector<int> clicks;
  {
    auto alert = ui::AlertView::make("收到新消息", "有新的通知", "忽略", {"查看"});
    alert->subscribeButtonClicked([&](ui::AlertView&, int index) { clicks.push_back(index); });
    alert->show();
  }  // nobody else holds it: it stays while shown
  ASSERT_EQ(ui::AlertView::visibleAlertViews().size(), 1u);
  EXPECT_TRUE(s.window->isHidden() == false);
  EXPECT_FALSE(s.window->isKeyWindow());  // the alert's window is key while it shows
  ASSERT_TRUE(s.driver.answerAlert("查看"));
  // The cancel button takes index 0, so the first other button is 1; its subscriber is told
  // synchronously.
  EXPECT_EQ(clicks, std::vector<int>{1});
  EXPECT_TRUE(ui::AlertView::visibleAlertViews().empty());
  // Key window returns to the original window once the alert is gone.
  EXPECT_TRUE(s.window->isKeyWindow());

  auto input = ui::AlertView::make("密码", "", "取消", {"确定"});
  input->setAlertViewStyle(ui::AlertViewStyle::SecureTextInput);
  input->show();
  ASSERT_NE(input->textFieldAtIndex(0), nullptr);
  EXPECT_TRUE(input->textFieldAtIndex(0)->isSecureTextEntry());
  // Secure input has a single field, so index 1 gives null.
  EXPECT_EQ(input->textFieldAtIndex(1), nullptr);
}

TEST(ActionSheet, IndexesRunDestructiveOthersThenCancel) {
  Shown s;
  auto sheet = ui::ActionSheet::make("", "取消", "删除", {"拍照", "从手机相册选择"});
  // The destructive button comes first (0), the others follow (1 and 2), and cancel is last (3).
  EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
  EXPECT_EQ(sheet->buttonTitleAtIndex(1), "拍照");
  EXPECT_EQ(sheet->cancelButtonIndex(), 3);
  int clicked = -1;
  sheet->subscribeButtonClicked([&](ui::ActionSheet&, int index) { clicked = index; });
  sheet->showInView(s.screen->view());
  ASSERT_TRUE(s.driver.answerAlert("从手机相册选择"));
  EXPECT_EQ(clicked, 2);
  EXPECT_FALSE(sheet->isVisible());
}

TEST(NoticeAlertView, ButtonsRunBlocksAndNothingDismissesItOtherwise) {
  Shown s;
  std::string chosen;
  auto notice = ui::NoticeAlertView::make();
  notice->addButton("使用", [&] { chosen = "使用"; });
  notice->addButton("取消", [&] { chosen = "取消"; });
  notice->show("使用TouchID登录", "可以更方便的登录");
  // A minute passes and the notice still shows, so no timeout dismisses it.
  testing::Driver::advance(60);
  ASSERT_TRUE(notice->isVisible());
  EXPECT_TRUE(s.driver.hasText("可以更方便的登录"));
  EXPECT_FALSE(s.driver.hasText("\u00d7"));  // no close button
  // A tap outside the box does nothing.
  s.driver.tapAt({5, 5});
  EXPECT_TRUE(notice->isVisible());
  // Answering runs that button's block and hides the notice.
  ASSERT_TRUE(s.driver.answerAlert("取消"));
  EXPECT_EQ(chosen, "取消");
  EXPECT_FALSE(notice->isVisible());
}

}  // namespace
