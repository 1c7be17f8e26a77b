#include <gtest/gtest.h>

#include "core/ui/VQProgressHUD.h"
#include "features/personal/VQFeedbackTagTableViewCell.h"
#include "features/personal/VQFeedbackText.h"
#include "features/personal/VQFeedbackViewController.h"
#include "platform/base/Strings.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"
#include "tests/features/personal/MyListsFixture.h"
#include "tests/support/DrawnPixels.h"

namespace {

base::Value types() {
  return page(base::Value::array({{{"id", "11"}, {"name", "功能建议"}}, {{"id", "12"}, {"name", "问题反馈"}}}));
}

class FeedbackTest : public MyListsFixture {
 protected:
  std::shared_ptr<VQFeedbackViewController> openForm() {
    if (!navigation) show(std::make_shared<ui::ViewController>());
    auto form = ui::Storyboard::instantiateAs<VQFeedbackViewController>(VQFeedbackViewController::kStoryboard,
                                                                        VQFeedbackViewController::kIdentifier);
    push(form);
    return form;
  }
  std::shared_ptr<VQFeedbackTextViewTableViewCell> textCell(VQFeedbackViewController& form) {
    return std::dynamic_pointer_cast<VQFeedbackTextViewTableViewCell>(
        form.tableView()->cellForRowAtIndexPath(ui::IndexPath{1, 0}));
  }
  void leaveBeforeTheAnswer(const base::Value& reply);
  // Types (or pastes) the text into the form's text view.
  void type(VQFeedbackViewController& form, const std::string& text) {
    auto cell = textCell(form);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver.tap(cell->textView));
    ASSERT_TRUE(driver.typeText(text));
    settle();
  }
};

}  // namespace

// The text keeps its first 400 UTF-16 units, one less where the cut would split a surrogate pair (an
// emoji of two units, or one of a skin tone's two halves); the counter shows the units left of the
// text as typed, 0 once it went past the limit.
TEST(FeedbackTextTest, TheCutKeepsFourHundredUnitsOrOneLessBeforeAPairsSecondHalf) {
  const std::string a399(399, 'a');
  const std::string a398(398, 'a');
  struct Case {
    std::string typed, kept, counter;
  };
  for (const Case& c : {Case{a399, a399, "1字"}, Case{a399 + "b", a399 + "b", "0字"},
                        Case{a399 + "bc", a399 + "b", "0字"}, Case{a399 + "😀", a399, "0字"},
                        Case{a398 + "😀", a398 + "😀", "0字"}, Case{a398 + "👍🏽", a398 + "👍", "0字"},
                        Case{a399 + "é", a399 + "é", "0字"}, Case{a399 + "e\u0301", a399 + "e", "0字"}}) {
    const std::string kept = VQFeedbackText::prefixFitting(c.typed);
    EXPECT_EQ(kept, c.kept) << base::utf16Length(c.typed);
    EXPECT_EQ(VQFeedbackText::counterText(base::utf16Length(c.typed)), c.counter) << base::utf16Length(c.typed);
  }
}

TEST_F(FeedbackTest, TypingPastTheLimitKeepsFourHundredUnitsAndCountsNoneLeft) {
  queue("Feedback/TypeList", types());
  auto form = openForm();
  type(*form, std::string(398, 'a') + "👍🏽");
  auto cell = textCell(*form);
  EXPECT_EQ(cell->textView->text(), std::string(398, 'a') + "👍");
  EXPECT_EQ(cell->wordNumLabel->text(), "0字");
  EXPECT_EQ(form->opinionContent(), std::string(398, 'a') + "👍");
  // Choosing a type reloads the form: the text and its counter stay as they were.
  ASSERT_TRUE(driver.tap("功能建议"));
  settle();
  cell = textCell(*form);
  EXPECT_EQ(cell->textView->text(), std::string(398, 'a') + "👍");
  EXPECT_EQ(cell->wordNumLabel->text(), "0字");
}

TEST_F(FeedbackTest, SubmittingNeedsATypeAndAText) {
  queue("Feedback/TypeList", types());
  auto form = openForm();
  EXPECT_EQ(form->canSubmit(), VQFeedbackViewController::kNoTypeMessage);
  type(*form, " \n  ");
  EXPECT_EQ(form->canSubmit(), VQFeedbackViewController::kNoTypeMessage);
  ASSERT_TRUE(driver.tap("问题反馈"));
  settle();
  EXPECT_EQ(form->currentSelectedTypeIndex(), 1);
  // Blank text is refused with an alert and nothing is sent.
  ASSERT_TRUE(driver.tap("提交"));
  settle();
  ASSERT_TRUE(driver.currentAlert());
  EXPECT_EQ(driver.currentAlert()->title, VQFeedbackViewController::kNoTextMessage);
  ASSERT_TRUE(driver.answerAlert("确定"));
  EXPECT_EQ(requestCount("Feedback/Publish"), 0u);
}

// A second tap while the first submission is answered sends nothing: the feedback is stored once,
// and the one answer returns to the screen that opened the form, not past it.
TEST_F(FeedbackTest, OneSubmissionAtATimeSendsTheTextAsTypedAndReturnsOnce) {
  queue("Feedback/TypeList", types());
  hold("Feedback/Publish", {{"code", 200}});
  show(std::make_shared<ui::ViewController>());
  auto opener = push(std::make_shared<ui::ViewController>());
  auto form = openForm();
  ASSERT_TRUE(driver.tap("功能建议"));
  settle();
  type(*form, "  好用");
  ASSERT_TRUE(driver.tap("提交"));
  ASSERT_TRUE(waitForRequests("Feedback/Publish", 1));
  EXPECT_TRUE(VQProgressHUD::isVisible());
  driver.tap(form->submitButton());
  releaseHeld();
  settle();
  EXPECT_EQ(requestCount("Feedback/Publish"), 1u);
  EXPECT_EQ(lastForm("Feedback/Publish", "type"), "11");
  EXPECT_EQ(lastForm("Feedback/Publish", "content"), "  好用");
  EXPECT_EQ(VQProgressHUD::lastMessage(), VQFeedbackViewController::kThanks);
  EXPECT_EQ(navigation->topViewController(), opener);
}

// Sent, then the form is left before the answer: the answer belongs to the form, so a thanks or a
// refusal that finds it gone says nothing, records no event and moves no screen; the busy overlay
// went with the form.
void FeedbackTest::leaveBeforeTheAnswer(const base::Value& reply) {
  queue("Feedback/TypeList", types());
  hold("Feedback/Publish", reply);
  show(std::make_shared<ui::ViewController>());
  auto opener = push(std::make_shared<ui::ViewController>());
  const size_t eventsBefore = services::Analytics::shared().events("Statistics_Me_SubmitFeedbackOperation").size();
  std::weak_ptr<VQFeedbackViewController> weak;
  {
    auto form = openForm();
    weak = form;
    ASSERT_TRUE(driver.tap("问题反馈"));
    settle();
    type(*form, "闪退");
    ASSERT_TRUE(driver.tap("提交"));
    ASSERT_TRUE(waitForRequests("Feedback/Publish", 1));
    ASSERT_TRUE(VQProgressHUD::isVisible());
    navigation->popViewController(false);
  }
  const std::string before = VQProgressHUD::lastMessage();
  ASSERT_TRUE(answerHeldOnceGone(weak));
  EXPECT_FALSE(VQProgressHUD::isVisible());
  EXPECT_EQ(VQProgressHUD::lastMessage(), before);
  EXPECT_EQ(services::Analytics::shared().events("Statistics_Me_SubmitFeedbackOperation").size(), eventsBefore);
  EXPECT_EQ(navigation->topViewController(), opener);
}

TEST_F(FeedbackTest, AThanksAfterTheFormWasLeftIsIgnored) { leaveBeforeTheAnswer({{"code", 200}}); }

TEST_F(FeedbackTest, ARefusalAfterTheFormWasLeftIsIgnored) {
  leaveBeforeTheAnswer({{"code", 500}, {"msg", "提交太频繁"}});
}

// Four types of names of four and two characters take two rows: the radio marks stand in columns,
// the fourth under the first.
TEST_F(FeedbackTest, TheTypesMarksLineUpInColumns) {
  queue("Feedback/TypeList", page(base::Value::array({{{"id", "1"}, {"name", "功能建议"}},
                                                      {{"id", "2"}, {"name", "界面问题"}},
                                                      {{"id", "3"}, {"name", "内容错误"}},
                                                      {{"id", "4"}, {"name", "其他"}}})));
  auto form = openForm();
  settle();
  auto tags = std::dynamic_pointer_cast<VQFeedbackTagTableViewCell>(
      form->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 0}));
  ASSERT_TRUE(tags);
  const auto image = drawn::picture(*tags);
  // The first column of ink in an item: where its mark begins.
  const auto inkStartsAt = [&](size_t item) {
    auto cell = tags->collectionView()->cellForItemAtIndexPath(ui::IndexPath{0, item});
    const gfx::Rect frame = cell ? cell->convertRect(cell->bounds(), tags.get()) : gfx::Rect{};
    for (double x = frame.minX(); x < frame.maxX(); x += 0.5) {
      if (drawn::count(*image, {x, frame.minY(), 0.5, frame.height()}, drawn::dark) > 0) return x - frame.minX();
    }
    return -1.0;
  };
  const double first = inkStartsAt(0);
  ASSERT_GE(first, 0);
  EXPECT_NEAR(inkStartsAt(3), first, 1);
  EXPECT_NEAR(inkStartsAt(1), first, 1);
}
