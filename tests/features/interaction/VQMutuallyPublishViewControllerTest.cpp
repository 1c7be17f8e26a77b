#include "features/interaction/VQMutuallyPublishViewController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/NavigationController.h"
#include "tests/features/interaction/MutualHelpFixture.h"

using mutual_help::MutualHelpTest;

namespace {

class MutualFormTest : public MutualHelpTest {
 protected:
  // The form pushed over a blank screen, as the list pushes it.
  std::shared_ptr<VQMutuallyPublishViewController> openForm() {
    show(std::make_shared<ui::ViewController>());
    form = ui::Storyboard::instantiateAs<VQMutuallyPublishViewController>(VQMutuallyPublishViewController::kStoryboard,
                                                                          VQMutuallyPublishViewController::kIdentifier);
    EXPECT_TRUE(form);
    form->publishSuccessBlock = [this](bool published) { told = published; };
    push(form);
    return form;
  }
  void fill(const std::string& title, const std::string& description) {
    if (!title.empty()) {
      ASSERT_TRUE(driver.tap("标题"));
      ASSERT_TRUE(driver.typeText(title));
    }
    if (!description.empty()) {
      ASSERT_TRUE(driver.tap("请添加描述"));
      ASSERT_TRUE(driver.typeText(description));
    }
    settle();
  }

  std::shared_ptr<VQMutuallyPublishViewController> form;
  std::optional<bool> told;
};

}  // namespace

TEST_F(MutualFormTest, ABlankTitleSendsNothing) {
  for (const char* title : {"", "   "}) {
    openForm();
    fill(title, "描述");
    ASSERT_TRUE(driver.tap("提交"));
    settle();
    EXPECT_TRUE(driver.hasText("请添加标题内容")) << "[" << title << "]";
    EXPECT_EQ(requestCount("Help/AddHelp"), 0u) << "[" << title << "]";
    EXPECT_EQ(navigation->topViewController(), form);
  }
}

TEST_F(MutualFormTest, ADoubleTapSendsOneQuestionWhichClosesTheForm) {
  hold("Help/AddHelp", {{"code", 200}});
  openForm();
  // A title and a description, nothing more: the question has no type to choose.
  EXPECT_FALSE(driver.findContainingText("问题类型"));
  EXPECT_EQ(form->tableView->numberOfRowsInSection(0), 2u);
  fill("  怎么申请场地？ ", "");
  ASSERT_TRUE(driver.tap("提交"));
  ASSERT_TRUE(waitForRequests("Help/AddHelp", 1));
  ASSERT_TRUE(driver.tap("提交"));
  releaseHeld();
  settle();
  EXPECT_EQ(requestCount("Help/AddHelp"), 1u);
  EXPECT_EQ(lastField("Help/AddHelp", "title"), "怎么申请场地？");
  EXPECT_TRUE(lastHasField("Help/AddHelp", "content"));
  EXPECT_EQ(lastField("Help/AddHelp", "content"), "");
  EXPECT_EQ(lastField("Help/AddHelp", "token"), "tok");
  const auto sent = server.requestsTo(api("Help/AddHelp"));
  std::vector<std::string> fields;
  for (const auto& [name, value] : sent.back().form) fields.push_back(name);
  std::sort(fields.begin(), fields.end());
  EXPECT_EQ(fields, (std::vector<std::string>{"content", "title", "token"}));
  EXPECT_EQ(told, std::optional<bool>(true));
  EXPECT_NE(navigation->topViewController(), form);
}

TEST_F(MutualFormTest, ARefusedPostKeepsTheFormAndItsText) {
  answer("Help/AddHelp", {{"code", 500}, {"msg", "服务器忙"}});
  openForm();
  fill("标题一", "描述一");
  ASSERT_TRUE(driver.tap("提交"));
  settle();
  EXPECT_TRUE(driver.hasText("服务器忙"));
  EXPECT_EQ(navigation->topViewController(), form);
  EXPECT_EQ(form->dataArray[0]->text, "标题一");
  EXPECT_EQ(form->dataArray[1]->text, "描述一");
  EXPECT_FALSE(told.has_value());

  answer("Help/AddHelp", {{"code", 200}});
  ASSERT_TRUE(driver.tap("提交"));
  settle();
  EXPECT_EQ(requestCount("Help/AddHelp"), 2u);
  EXPECT_EQ(lastField("Help/AddHelp", "content"), "描述一");
}

TEST_F(MutualFormTest, TheReturnKeyEndsEditingInsteadOfTypingALineBreak) {
  openForm();
  ASSERT_TRUE(driver.tap("请添加描述"));
  ASSERT_TRUE(driver.typeText("一行"));
  ASSERT_TRUE(driver.pressReturn());
  settle();
  EXPECT_EQ(form->dataArray[1]->text, "一行");
  EXPECT_FALSE(driver.hasFocus());
}
