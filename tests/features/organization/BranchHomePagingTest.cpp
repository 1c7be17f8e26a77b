// The branch home's activities under an empty or refused opening page: the footer is the way to ask
// again, and it asks for the opening page as it went (without a "last_id").
#include <gtest/gtest.h>

#include <string>

#include "features/organization/VQUnitHomeViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "tests/features/organization/OrganizationScreensFixture.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

using Screen = VQUnitHomeViewController;

// Adds the branch home's own registration to the organisation fixture's setup.
class BranchHomePagingTest : public organization_test::OrganizationScreensTest {
 protected:
  void SetUp() override {
    // The base setup runs first, so the server, the signed-in user and the other screens are in
    // place before the screen registers.
    OrganizationScreensTest::SetUp();
    Screen::registerScreen();
  }
};

}  // namespace

TEST_F(BranchHomePagingTest, TheFooterAsksForTheOpeningPageAgainWithoutACursor) {
  struct Case {
    const char* name;
    base::Value reply;
  };
  const Case cases[] = {
      {"no activities", {{"code", 200}, {"msg", ""}, {"data", base::Value::array()}, {"unit", "单位"}, {"branch", "支部"}}},
      {"refused", {{"code", 500}, {"msg", "稍后再试"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Requests are cleared for each case, so the count of 2 below means the opening request plus
    // the footer's.
    server.clearRequests();
    answer(Screen::kListPath, c.reply);
    auto home = open<Screen>(Screen::kStoryboard, Screen::kIdentifier, [](Screen& screen) { screen.branchID = "42"; });
    ASSERT_TRUE(home);
    ASSERT_TRUE(waitForRequests(Screen::kListPath, 1));
    settle();
    // Checks that the key is absent altogether, not merely empty.
    EXPECT_FALSE(sent(Screen::kListPath, "last_id"));
    ASSERT_TRUE(home->footer());
    // Even after an empty or refused opening page, the footer stays idle and offers more.
    EXPECT_EQ(home->footer()->state(), ui::RefreshState::Idle);
    EXPECT_EQ(home->footer()->stateLabel().text(), VQRefreshFooterView::kMoreText);

    ASSERT_TRUE(driver.scrollToFooter(*home->tableView));
    settle();
    ASSERT_EQ(requestCount(Screen::kListPath), 2u);
    EXPECT_FALSE(sent(Screen::kListPath, "last_id"));
    // The footer's request still names branch "42", the one set on the screen.
    EXPECT_EQ(server.requestsTo(api(Screen::kListPath)).back().formValue("branch_id"), "42");
  }
}
