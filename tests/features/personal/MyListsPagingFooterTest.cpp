// The personal centre's paged lists under an empty first page: the placeholder shows, and a drag
// past the end asks for the first page ("last_id" "0") again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/ui/RXEmptyDataView.h"
#include "features/personal/VQMyPublishViewController.h"
#include "features/personal/VQMySubscribeViewController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "tests/features/personal/MyListsFixture.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

class MyListsPagingFooterTest : public MyListsFixture {};

}  // namespace

TEST_F(MyListsPagingFooterTest, AnEmptyFirstPageIsAskedForAgainFromTheFooter) {
  struct Case {
    const char* path;
    std::function<std::shared_ptr<VQPagedListViewController>()> open;
  };
  // Each case opens its screen only inside the loop, after its empty reply was queued, so the
  // first request to that path finds this reply.
  const Case cases[] = {
      {VQMyPublishViewController::kListPath,
       [&] { return open<VQMyPublishViewController>(VQMyPublishViewController::kStoryboard, VQMyPublishViewController::kIdentifier); }},
      {VQMySubscribeViewController::kListPath,
       [&] {
         return open<VQMySubscribeViewController>(VQMySubscribeViewController::kStoryboard,
                                                  VQMySubscribeViewController::kIdentifier);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    queue(c.path, {{"code", 200}, {"data", base::Value::array()}});
    auto list = c.open();
    ASSERT_TRUE(list);
    // Waiting for the first request before settle makes sure the empty page was asked for and
    // answered before the placeholder and footer are read.
    ASSERT_TRUE(waitForRequests(c.path, 1));
    settle();
    EXPECT_EQ(list->emptyDataView()->state(), RXEmptyDataView::State::Empty);
    // An empty first page leaves the footer idle, so the drag below can still ask for more.
    EXPECT_EQ(list->refreshFooter()->state(), ui::RefreshState::Idle);

    driver.scrollToFooter(*list->tableView());
    settle();
    // Two requests are expected: the one made on opening and the one the footer drag makes. The
    // queued empty reply is the last one, so it also answers the second request. That request asks
    // again from "last_id" "0", the first page.
    const auto sent = server.requestsTo(api(c.path));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].formValue("last_id"), "0");
  }
}
