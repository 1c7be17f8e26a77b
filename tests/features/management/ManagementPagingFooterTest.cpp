// The management lists under an empty first page: the placeholder shows, and a drag past the end asks
// for the first page ("last_id" "0") again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/ui/RXEmptyDataView.h"
#include "features/management/VQNoticeBoardViewController.h"
#include "features/management/VQWorkInfoAssessmentListViewController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "tests/features/management/NoticeFixture.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

// Uses the notice fixture's queued replies, where the last reply repeats, so every request to an
// action after the first gets the same empty page.
class ManagementPagingFooterTest : public notice_test::NoticeFixture {};

}  // namespace

TEST_F(ManagementPagingFooterTest, AnEmptyFirstPageIsAskedForAgainFromTheFooter) {
  using Notices = VQNoticeBoardViewController;
  using Approvals = VQWorkInfoAssessmentListViewController;
  struct Case {
    const char* path;
    // Builds the screen and sets its action before the first load, so the request goes to the path
    // that was queued.
    std::function<std::shared_ptr<VQPagedListViewController>()> open;
  };
  const Case cases[] = {
      {"Notice/List",
       [&] { return open<Notices>(Notices::kStoryboard, Notices::kIdentifier, [](Notices& l) { l.model.ca = "Notice/List"; }); }},
      {"Pending/ActList",
       [&] {
         return open<Approvals>(Approvals::kStoryboard, Approvals::kIdentifier, [](Approvals& l) {
           l.channelModel.ca = "Pending/ActList";
           l.channelModel.type = "1";
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Queued once per case; because it repeats, the footer's later request also gets an empty
    // array.
    queue(c.path, {{"code", 200}, {"data", base::Value::array()}});
    auto list = c.open();
    ASSERT_TRUE(list);
    // Waits for the first load to go out before settling, so the states checked next come from the
    // empty reply.
    ASSERT_TRUE(waitForRequests(c.path, 1));
    settle();
    EXPECT_EQ(list->emptyDataView()->state(), RXEmptyDataView::State::Empty);
    EXPECT_EQ(list->refreshFooter()->state(), ui::RefreshState::Idle);

    driver.scrollToFooter(*list->tableView());
    settle();
    const auto sent = server.requestsTo(api(c.path));
    // Two requests: the one from opening and the one from the footer; the second asks with
    // "last_id" "0", the same as the first page.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].formValue("last_id"), "0");
  }
}
