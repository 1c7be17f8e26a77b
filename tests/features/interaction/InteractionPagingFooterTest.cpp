// The load-more footer of the interaction lists under a first page without rows: the lists that go
// on ask for that first page again when dragged past their end; those that end say so and ask for
// nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "features/interaction/InteractionScreens.h"
#include "features/interaction/VQFriendCircleHomeTableView.h"
#include "features/interaction/VQFriendCircleHomeViewController.h"
#include "features/interaction/VQFriendCircleLikedPeopleViewController.h"
#include "features/interaction/VQFriendCircleSolutionAllCommentsViewController.h"
#include "features/interaction/VQFriendCircleSolutionAllLikesViewController.h"
#include "features/interaction/VQFriendCircleSolutionDetailViewController.h"
#include "features/interaction/VQFriendCircleTimeLineViewController.h"
#include "features/interaction/VQMutuallyDetailViewController.h"
#include "features/interaction/VQMutuallyViewController.h"
#include "input/InputRegistration.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "tests/features/interaction/MutualHelpFixture.h"

namespace {

// Answers succeed with code 200 but carry no rows and a "page_count" of "0".
const base::Value kEmptyPage = {{"code", 200}, {"page_count", "0"}, {"data", base::Value::array()}};

// Signs in, registers the screens, and stubs the side requests the screens send when opened, so
// only the paged request under test changes between cases.
class InteractionPagingFooterTest : public mutual_help::MutualHelpTest {
 protected:
  void SetUp() override {
    signIn("me");
    registerInput();
    registerInteractionScreens();
    answer("moments/getSolutionInfo", {{"code", 200}, {"data", base::Value::array()}, {"author", {{"uid", "u1"}}}});
    answer("Help/Detail", mutual_help::question());
    answer("Help/TypeList", {{"code", 200}, {"data", base::Value::parse(mutual_help::kTypes)}});
    answer("Moments/MomentsType", {{"code", 200}, {"data", base::Value::array()}, {"num", "3"}, {"cover", ""}});
    answer("Moments/CommentNoread", {{"code", 200}, {"num", 0}});
  }
  // Whether the request carries the field at all.
  static bool carries(const testing_support::RecordedRequest& request, const std::string& key) {
    // All form pairs are scanned, so a field sent with an empty value still counts as carried.
    for (const auto& [name, value] : request.form) {
      if (name == key) return true;
    }
    return false;
  }
};

}  // namespace

TEST_F(InteractionPagingFooterTest, AnEmptyFirstPageGoesOnOrEndsAsEachListSays) {
  struct Case {
    const char* name;
    const char* path;
    const char* key;
    // What the second request carries under `key` ("<none>": left out); nullptr: no second request.
    const char* again;
    // Returns the list's table, or null when the list cannot be found; null fails the case at the
    // `ASSERT_TRUE(table)` check.
    std::function<std::shared_ptr<ui::TableView>()> open;
  };
  using Liked = VQFriendCircleLikedPeopleViewController;
  using Likes = VQFriendCircleSolutionAllLikesViewController;
  using Comments = VQFriendCircleSolutionAllCommentsViewController;
  using SolutionPage = VQFriendCircleSolutionDetailViewController;
  using TimeLine = VQFriendCircleTimeLineViewController;
  using MutualDetail = VQMutuallyDetailViewController;
  // Lists that go on ask for the first page again: timeline and solution lists send `last_id` "0",
  // help lists send `page_index` "1", and the category feed leaves `last_id` out.
  const Case cases[] = {
      {"timeline", "Moments/UserList", "last_id", "0",
       [&] {
         return open<TimeLine>(TimeLine::kStoryboard, TimeLine::kIdentifier,
                               [](TimeLine& t) { t.userModel->userId = "u2"; })->tableView();
       }},
      {"feed of a category", "Moments/List", "last_id", "<none>",
       [&] {
         auto home = open<VQFriendCircleHomeViewController>(VQFriendCircleHomeViewController::kStoryboard,
                                                            VQFriendCircleHomeViewController::kIdentifier);
         // Takes the feed at tag 0 and gives null when there is none.
         auto feed = home->queryTableViewByTag(0);
         return feed ? feed->tableView() : nullptr;
       }},
      {"questions", "Help/List", "page_index", "1",
       [&] { return openList()->tableView; }},
      {"answers of a question", "Help/GetMoreCmt", "page_index", "1",
       [&] {
         return open<MutualDetail>(MutualDetail::kStoryboard, MutualDetail::kIdentifier,
                                   [](MutualDetail& d) { d.mutuallyId = "q1"; })->tableView;
       }},
      {"solution comments", "moments/getMoreComments", "last_id", "0",
       [&] {
         return open<Comments>(Comments::kStoryboard, Comments::kIdentifier, [](Comments& c) { c.sid = "9"; })
             ->tableView();
       }},
      {"solution likes", "moments/getMorePraises", "last_id", "0",
       [&] { return open<Likes>(Likes::kStoryboard, Likes::kIdentifier, [](Likes& l) { l.sid = "9"; })->tableView(); }},
      // These two end at once: the footer says "no more".
      {"solution page", "moments/getMoreComments", "last_id", nullptr,
       [&] {
         return open<SolutionPage>(SolutionPage::kStoryboard, SolutionPage::kIdentifier,
                                   [](SolutionPage& p) { p.sid = "9"; })->tableView();
       }},
      {"liked people", "Moments/Zanlist", "last_id", nullptr,
       [&] { return open<Liked>(Liked::kStoryboard, Liked::kIdentifier, [](Liked& l) { l.mid = "1"; })->tableView(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears recorded requests so each case counts only its own requests.
    server.clearRequests();
    // The stub is set per case because two cases share "moments/getMoreComments".
    answer(c.path, kEmptyPage);
    const auto table = c.open();
    ASSERT_TRUE(table);
    ASSERT_TRUE(waitForRequests(c.path, 1));
    settle();
    auto footer = ui::RefreshFooter::installedIn(*table);
    ASSERT_TRUE(footer);
    // A list that ends shows `NoMoreData` with "已无更多信息"; one that goes on stays `Idle` with
    // "查看更多信息".
    EXPECT_EQ(footer->state(), c.again ? ui::RefreshState::Idle : ui::RefreshState::NoMoreData);
    EXPECT_EQ(footer->stateLabel().text(), c.again ? "查看更多信息" : "已无更多信息");

    // Dragging past the end is what asks the footer for another page.
    driver.scrollToFooter(*table);
    settle();
    const auto sent = server.requestsTo(api(c.path));
    if (!c.again) {
      // A list that has ended sends nothing more, so only the first request is recorded.
      EXPECT_EQ(sent.size(), 1u);
      continue;
    }
    ASSERT_EQ(sent.size(), 2u);
    if (c.again == std::string("<none>")) {
      EXPECT_FALSE(carries(sent[1], c.key));
    } else {
      EXPECT_EQ(sent[1].formValue(c.key), c.again);
    }
    // Another empty page still returns the footer to `Idle`, so these lists never end on an empty
    // page.
    EXPECT_EQ(footer->state(), ui::RefreshState::Idle);
  }
}
