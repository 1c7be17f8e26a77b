// The questionnaires and a material's experiences as paged lists: a first load that dies on the
// connection leaves the failed placeholder over the still refreshing header, and the placeholder's
// tap asks for the first page again, whose answer ends the refreshing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/ui/RXEmptyDataView.h"
#include "features/study/VQQuestionnaireViewController.h"
#include "features/study/VQStudyCheckExperienceListViewController.h"
#include "tests/features/study/StudyHarness.h"
#include "widgets/VQRefreshHeaderView.h"

namespace {

// Opens the two paged lists under test, and can make one action's reply fail on the connection.
class StudyPagedListsTest : public StudyHarness {
 protected:
  std::shared_ptr<VQPagedListViewController> openQuestionnaires() {
    return open<VQQuestionnaireViewController>(VQQuestionnaireViewController::kStoryboard,
                                              VQQuestionnaireViewController::kIdentifier);
  }
  // The experience list needs its material id before it loads, so the id is set in the configure
  // callback.
  std::shared_ptr<VQPagedListViewController> openExperiences() {
    return open<VQStudyCheckExperienceListViewController>(
        VQStudyCheckExperienceListViewController::kStoryboard, VQStudyCheckExperienceListViewController::kIdentifier,
        [](VQStudyCheckExperienceListViewController& list) { list.mid = "m1"; });
  }
  // The body is a valid empty page, but closeConnection drops the connection, so the list sees a
  // failure rather than an empty answer.
  void cutConnection(const std::string& action) {
    auto cut = testing_support::Reply::json(ok(base::Value::array()));
    cut.closeConnection = true;
    server.reply(api(action), cut);
  }
};

TEST_F(StudyPagedListsTest, AFirstLoadLostOnTheConnectionLeavesTheHeaderToThePlaceholdersRetry) {
  struct Case {
    const char* action;
    const char* pagingKey;
    const char* firstPage;
    std::function<std::shared_ptr<VQPagedListViewController>()> openList;
    base::Value row;
  };
  // Each case names the action, the form key it pages by, and the value meaning first page: "1"
  // for page_index and "0" for last_id.
  const Case cases[] = {
      {"paper/mySurveyList", "page_index", "1", [this] { return openQuestionnaires(); },
       {{"id", "s1"}, {"title", "问卷"}, {"unit", "单位"}, {"isjoined", "0"}, {"joinnum", "3"}, {"day_remain", 5}}},
      {"Study/AllFeelings", "last_id", "0", [this] { return openExperiences(); },
       {{"id", "9"}, {"uid", "u"}, {"name", "作者"}, {"favicon", ""}, {"time", "2026-01-05"}, {"content", "体会"},
        {"special", "1"}, {"re_cmt", {{"name", ""}, {"comment", ""}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    cutConnection(c.action);
    auto list = c.openList();
    ASSERT_TRUE(list);
    // Opening sends exactly one first-page request, and that request fails.
    EXPECT_EQ(requestCount(c.action), 1u);
    // After the failure the header keeps refreshing while the placeholder shows FailedToLoad.
    EXPECT_TRUE(list->refreshHeader()->isRefreshing());
    auto placeholder = list->emptyDataView();
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->state(), RXEmptyDataView::State::FailedToLoad);

    // The real answer is queued before the tap, so the retry receives one row.
    answer(c.action, ok(base::Value::array({c.row})));
    ASSERT_TRUE(driver.tap(placeholder));
    settle();
    const auto requests = server.requestsTo(api(c.action));
    ASSERT_EQ(requests.size(), 2u);
    // The retry asks for the first page again, not for a next page.
    EXPECT_EQ(requests[1].formValue(c.pagingKey), c.firstPage);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 1u);
    EXPECT_EQ(placeholder->state(), RXEmptyDataView::State::Hidden);
    // Only the retry's answer ends the header's refreshing.
    EXPECT_FALSE(list->refreshHeader()->isRefreshing());
  }
}

}  // namespace
