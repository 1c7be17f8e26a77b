#include "features/interaction/VQMutuallyPublishViewController.h"

#include <gtest/gtest.h>

#include "features/interaction/VQHelpQuestionTypes.h"
#include "platform/ui/NavigationController.h"
#include "tests/features/interaction/MutualHelpFixture.h"

using mutual_help::MutualHelpTest;

namespace {

class MutualFormTest : public MutualHelpTest {
 protected:
  // The form pushed over a blank screen, as the list pushes it.
  std::shared_ptr<VQMutuallyPublishViewController> openForm(const std::string& type = "1") {
    show(std::make_shared<ui::ViewController>());
    form = ui::Storyboard::instantiateAs<VQMutuallyPublishViewController>(VQMutuallyPublishViewController::kStoryboard,
                                                                          VQMutuallyPublishViewController::kIdentifier);
    EXPECT_TRUE(form);
    form->questionTypes = VQHelpQuestionTypes::usable(base::Value::parse(mutual_help::kTypes));
    form->questionType = type;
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

TEST_F(MutualFormTest, ABlankTitleOrATypeTheFormDoesNotOfferSendsNothing) {
  struct Case {
    const char* title;
    const char* type;
    const char* message;
  };
  for (const Case& c : {Case{"", "1", "请添加标题内容"}, Case{"   ", "1", "请添加标题内容"},
                        Case{"标题有了", "", "请选择问题类型"}, Case{"标题有了", "9", "请选择问题类型"}}) {
    openForm(c.type);
    fill(c.title, "描述");
    ASSERT_TRUE(driver.tap("提交"));
    settle();
    EXPECT_TRUE(driver.hasText(c.message)) << "[" << c.title << "] type [" << c.type << "]";
    EXPECT_EQ(requestCount("Help/AddHelp"), 0u) << "[" << c.title << "] type [" << c.type << "]";
    EXPECT_EQ(navigation->topViewController(), form);
  }
}

TEST_F(MutualFormTest, ADoubleTapSendsOneQuestionWhichClosesTheForm) {
  hold("Help/AddHelp", {{"code", 200}});
  openForm("2");
  EXPECT_TRUE(driver.hasText("问题类型：工作生活"));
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
  EXPECT_EQ(lastField("Help/AddHelp", "type"), "2");
  EXPECT_EQ(lastField("Help/AddHelp", "token"), "tok");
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
