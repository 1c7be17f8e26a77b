/*
 * Checks the drafts box over queued server replies: paging by page_index, deleting by swipe and
 * confirmation, and a deletion answered after a refresh reordered the rows. It also covers a
 * refused deletion, deleting the last row, and opening a draft in its form, whose callbacks then
 * edit or delete rows. openBox opens the box through the fixture. ids reads the rows' ids in
 * order, with an absent id read as empty so that it still takes a place.
 */
#include <gtest/gtest.h>

#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQActivityDraftProperties.h"
#include "features/personal/VQDraftsViewController.h"
#include "tests/features/personal/MyListsFixture.h"

namespace {

class DraftsTest : public MyListsFixture {
 protected:
  std::shared_ptr<VQDraftsViewController> openBox() {
    return open<VQDraftsViewController>(VQDraftsViewController::kStoryboard, VQDraftsViewController::kIdentifier);
  }
  static std::vector<std::string> ids(const VQDraftsViewController& box) {
    std::vector<std::string> out;
    for (const auto& row : box.dataArray()) out.push_back(row.newsID.value_or(""));
    return out;
  }
};

}  // namespace

TEST_F(DraftsTest, PagesByPageIndex) {
  // A full first page of 20 rows is followed by a short one of 3; after opening, the box already
  // points at page 2.
  queue("Activitybox/List", page(rows(1, 20)));
  queue("Activitybox/List", page(rows(21, 3)));
  auto box = openBox();
  EXPECT_EQ(lastForm("Activitybox/List", "page_index"), "1");
  EXPECT_EQ(box->pageIndex(), 2);
  auto& table = *box->tableView();
  // Dragging up by the content height plus 200 points brings the end into view and asks for page
  // 2. The short page joins the first, so the box holds 20 + 3 = 23 rows.
  driver.drag(table, 0, -(table.contentSize().height + 200));
  settle();
  EXPECT_EQ(lastForm("Activitybox/List", "page_index"), "2");
  EXPECT_EQ(box->dataArray().size(), 23u);
}

TEST_F(DraftsTest, ASwipeOffersDeleteAndTheConfirmedDeletionSendsTheDraftsId) {
  queue("Activitybox/List", page(rows(1, 2)));
  queue("Activitybox/DelActBox", {{"code", 200}});
  auto box = openBox();
  // Section 0, row 1 is the second draft, id "2".
  auto cell = box->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 1});
  ASSERT_TRUE(cell);
  // A finger from the row's right part to the left (window points: the window fills the screen).
  const gfx::Point start = cell->convertPoint({cell->bounds().width() - 40, 50}, nullptr);
  driver.swipe(start, {start.x - 150, start.y});
  settle();
  EXPECT_EQ(box->editingDraftID(), "2");
  ASSERT_TRUE(driver.tap(VQDraftsViewController::kDeleteButtonTitle));
  settle();
  ASSERT_TRUE(driver.currentAlert());
  EXPECT_EQ(driver.currentAlert()->title, VQDraftsViewController::kConfirmTitle);
  ASSERT_TRUE(driver.answerAlert("确定"));
  settle();
  EXPECT_EQ(lastForm("Activitybox/DelActBox", "id"), "2");
  // Only draft "2" is gone; draft "1" keeps its row.
  EXPECT_EQ(ids(*box), (std::vector<std::string>{"1"}));
}

TEST_F(DraftsTest, CancellingTheConfirmationKeepsTheRow) {
  queue("Activitybox/List", page(rows(1, 1)));
  auto box = openBox();
  // Marking the draft as being edited first lets the test see that cancelling clears the mark
  // again.
  box->setEditingDraft("1");
  box->commitDelete("1");
  settle();
  ASSERT_TRUE(driver.answerAlert("取消"));
  settle();
  // Cancelling sends no deletion request and leaves no draft marked for editing.
  EXPECT_EQ(requestCount("Activitybox/DelActBox"), 0u);
  EXPECT_EQ(ids(*box), (std::vector<std::string>{"1"}));
  EXPECT_FALSE(box->editingDraftID());
}

// The deletion answers after a refresh put other drafts in the rows: the draft deleted on the server
// is the one asked for, and the row that goes is that draft's, wherever it now stands.
TEST_F(DraftsTest, ADeletionAnsweredAfterARefreshRemovesTheDeletedDraftsRow) {
  queue("Activitybox/List", page(rows(1, 3)));
  // The deletion's answer is held until releaseHeld, so the refresh below is answered first.
  hold("Activitybox/DelActBox", {{"code", 200}});
  auto box = openBox();
  box->deleteDraftRequest("2", true);
  ASSERT_TRUE(waitForRequests("Activitybox/DelActBox", 1));
  // The refresh puts drafts 7 and 8 first and moves draft 2 from index 1 to index 2.
  queue("Activitybox/List", page(base::Value::array({rows(7, 1)[0], rows(8, 1)[0], rows(2, 1)[0]})));
  ASSERT_TRUE(driver.pullToRefresh(*box->tableView()));
  // Waiting until draft 7 leads makes sure the refreshed rows are in place before the deletion is
  // answered.
  ASSERT_TRUE(testing::Driver::waitUntil([&] {
    testing::Driver::pump();
    return ids(*box).size() == 3 && ids(*box)[0] == "7";
  }));
  releaseHeld();
  settle();
  EXPECT_EQ(lastForm("Activitybox/DelActBox", "id"), "2");
  // Draft 2's row goes from its new place at index 2. Removing index 1, where draft 2 stood when
  // the deletion was asked for, would instead have taken draft 8.
  EXPECT_EQ(ids(*box), (std::vector<std::string>{"7", "8"}));
}

TEST_F(DraftsTest, DeletingTheOnlyDraftShowsTheEmptyPlaceholderAndARefusalKeepsTheRow) {
  queue("Activitybox/List", page(rows(1, 1)));
  // A code 500 is a refusal, so the only row stays.
  queue("Activitybox/DelActBox", {{"code", 500}, {"msg", "删除失败"}});
  auto box = openBox();
  box->deleteDraftRequest("1", true);
  settle();
  EXPECT_EQ(ids(*box), (std::vector<std::string>{"1"}));
  // The refusal had been served as the last reply, so queuing drops it and this success answers
  // the second attempt.
  queue("Activitybox/DelActBox", {{"code", 200}});
  box->deleteDraftRequest("1", true);
  settle();
  EXPECT_TRUE(box->dataArray().empty());
  // With the last row gone, the box shows the empty placeholder.
  EXPECT_EQ(box->emptyDataView()->state(), RXEmptyDataView::State::Empty);
}

TEST_F(DraftsTest, ADraftOpensInItsFormAndTheFormsReportsNameItById) {
  // The drafts have types 1, 2 and 3; the type-3 draft is tapped first, and later the type-2
  // draft.
  queue("Activitybox/List", page(base::Value::array({{{"id", "1"}, {"title", "支部草稿"}, {"type", 1}},
                                                     {{"id", "2"}, {"title", "部门草稿"}, {"type", 2}},
                                                     {{"id", "3"}, {"title", "其他草稿"}, {"type", 3}}})));
  queue("Activitybox/DelActBox", {{"code", 200}});
  auto box = openBox();
  ASSERT_TRUE(driver.tap("其他草稿"));
  settle();
  // Tapping the type-3 draft leaves the box on top: no form is pushed for it.
  EXPECT_EQ(navigation->topViewController(), box);

  // A pull whose answer comes while the draft is open in its form: the draft's row moves.
  queue("Activitybox/List", page(base::Value::array({{{"id", "2"}, {"title", "部门草稿"}, {"type", 2}},
                                                     {{"id", "1"}, {"title", "支部草稿"}, {"type", 1}}})));
  // The refresh's answer is held on the server, so the tap below still sees the old rows 1, 2, 3,
  // where draft 2 is at index 1.
  holdQueued("Activitybox/List");
  ASSERT_TRUE(driver.pullToRefresh(*box->tableView()));
  ASSERT_TRUE(testing::Driver::stopMoving());
  ASSERT_TRUE(driver.tap("部门草稿"));
  ASSERT_TRUE(testing::Driver::stopMoving());
  auto form = std::dynamic_pointer_cast<VQActivityDraftProperties>(navigation->topViewController());
  ASSERT_TRUE(form);
  EXPECT_EQ(navigation->topViewController()->title(), "信息发布");
  EXPECT_EQ(form->draftId, "2");
  // The form keeps the index draft 2 had when it was opened, 1.
  EXPECT_EQ(form->draftIndex, 1);
  releaseHeld();
  settle();
  // After the held answer, draft 2 stands at index 0 while the form still holds index 1.
  ASSERT_EQ(ids(*box), (std::vector<std::string>{"2", "1"}));
  // The callback passes the stale index 1, yet draft 2 at index 0 takes the new title and draft 1
  // keeps its own: the edit follows draft 2.
  form->modifyDraftCallback("新标题", "http://x/c.jpg", "2026-01-05", form->draftIndex);
  EXPECT_EQ(box->dataArray()[0].title, "新标题");
  EXPECT_EQ(box->dataArray()[1].title, "支部草稿");
  // Publishing deletes draft "2" on the server; the queued 200 reply still answers DelActBox. Only
  // draft 2's row goes, leaving draft 1.
  form->publishCallback(form->draftIndex);
  settle();
  EXPECT_EQ(lastForm("Activitybox/DelActBox", "id"), "2");
  EXPECT_EQ(ids(*box), (std::vector<std::string>{"1"}));
}
