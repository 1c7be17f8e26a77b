// The load-more footer of the study lists under a first page without rows: the placeholder (or the
// empty footer) shows, and a drag past the end asks for the first page again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "features/study/VQAnswerViewController.h"
#include "features/study/VQQuestionnaireViewController.h"
#include "features/study/VQStudyCheckExperienceListViewController.h"
#include "features/study/VQStudyListViewController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "tests/features/study/StudyHarness.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

// StudyHarness supplies the server, the driver and the screen openers, and nothing is added here.
class StudyPagingFooterTest : public StudyHarness {};

}  // namespace

TEST_F(StudyPagingFooterTest, AnEmptyFirstPageIsAskedForAgainFromTheFooter) {
  struct Case {
    const char* action;
    const char* key;
    const char* first;
    std::function<std::shared_ptr<ui::TableView>()> open;
  };
  // Each case opens a screen and returns its table. The page_index lists expect "1" on the retry,
  // and the experience list expects last_id "0".
  const Case cases[] = {
      {"Study/DataList", "page_index", "1",
       [&] {
         // The data list's model ca is set to the action under test.
         return open<VQStudyDataListViewController>(
                    VQStudyDataListViewController::kStoryboard, VQStudyDataListViewController::kIdentifier,
                    [](VQStudyDataListViewController& list) { list.model.ca = "Study/DataList"; })
             ->tableView();
       }},
      {"Study/AllFeelings", "last_id", "0",
       [&] {
         return open<VQStudyCheckExperienceListViewController>(
                    VQStudyCheckExperienceListViewController::kStoryboard,
                    VQStudyCheckExperienceListViewController::kIdentifier,
                    [](VQStudyCheckExperienceListViewController& list) { list.mid = "m1"; })
             ->tableView();
       }},
      {"paper/mySurveyList", "page_index", "1",
       [&] {
         return open<VQQuestionnaireViewController>(VQQuestionnaireViewController::kStoryboard,
                                                    VQQuestionnaireViewController::kIdentifier)
             ->tableView();
       }},
      {"paper/myPracticeList", "page_index", "1",
       [&] {
         // The answer screen is given its paper/myQuiz reply before it opens. Its practice list is
         // reached by tapping the "练习题" tab.
         answer("paper/myQuiz", ok({{"total", "0"}, {"percent", "0%"}, {"quiz_num", 0}, {"quiz_limit", 3}}));
         auto screen = open<VQAnswerViewController>(VQAnswerViewController::kStoryboard, VQAnswerViewController::kIdentifier);
         EXPECT_TRUE(driver.tap("练习题"));
         settle();
         return screen->tableView();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    // Every first page comes back with no rows.
    answer(c.action, ok(base::Value::array()));
    const auto table = c.open();
    ASSERT_TRUE(table);
    // Waits until the first page has been asked for before the footer is examined.
    ASSERT_TRUE(waitForRequests(c.action, 1));
    settle();
    auto footer = ui::RefreshFooter::installedIn(*table);
    ASSERT_TRUE(footer);
    // An empty first page leaves the footer Idle, so a drag can still fire it.
    EXPECT_EQ(footer->state(), ui::RefreshState::Idle);

    // Dragging past the end of the table fires the footer.
    driver.scrollToFooter(*table);
    settle();
    const auto sent = server.requestsTo(api(c.action));
    ASSERT_EQ(sent.size(), 2u);
    // With no rows loaded, the footer's request asks for the first page again.
    EXPECT_EQ(sent[1].formValue(c.key), c.first);
    // The empty answer returns the footer to Idle.
    EXPECT_EQ(footer->state(), ui::RefreshState::Idle);
  }
}
