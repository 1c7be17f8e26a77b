#include <gtest/gtest.h>

#include <cmath>

#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQBranchHomeProperties.h"
#include "features/personal/VQMySubscribeTableViewCell.h"
#include "features/personal/VQMySubscribeViewController.h"
#include "core/ui/theme/VQFont.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/features/personal/MyListsFixture.h"

namespace {

// Followed branches with ids from..from+count-1 ("branch_id", "unit", "branch" "支部<id>", "is_my").
base::Value branches(int from, int count, const std::string& mine = "") {
  base::Value list = base::Value::array();
  for (int n = from; n < from + count; ++n) {
    const std::string id = std::to_string(n);
    list.push_back({{"branch_id", id}, {"unit", "单位" + id}, {"branch", "支部" + id}, {"is_my", id == mine ? "1" : "0"}});
  }
  return list;
}

class MySubscribeTest : public MyListsFixture {
 protected:
  std::shared_ptr<VQMySubscribeViewController> openList() {
    return open<VQMySubscribeViewController>(VQMySubscribeViewController::kStoryboard,
                                             VQMySubscribeViewController::kIdentifier);
  }
  static std::vector<std::string> ids(const VQMySubscribeViewController& list) {
    std::vector<std::string> out;
    for (const auto& row : list.dataArray()) out.push_back(row.sId.value_or(""));
    return out;
  }
  // Taps the branch's row, tells the list the follow states its home page would report, goes back.
  void openAndReport(const std::string& branch, std::vector<bool> reports) {
    ASSERT_TRUE(driver.tap(branch));
    settle();
    auto home = top<VQBranchHomeProperties>();
    ASSERT_TRUE(home);
    ASSERT_TRUE(home->branchSubscribeStatus);
    for (bool subscribed : reports) home->branchSubscribeStatus(subscribed);
    back();
  }
  static size_t rows(VQMySubscribeViewController& list, size_t section) {
    return list.numberOfRowsInSection(*list.tableView(), section);
  }
};

}  // namespace

TEST_F(MySubscribeTest, TheFirstBranchStandsAloneAndTheOthersFollow) {
  struct Case {
    int count;
    size_t first, others;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{2, 1, 1}, Case{5, 1, 4}}) {
    queue("Personal/MyAttnList", page(branches(1, c.count)));
    auto list = openList();
    EXPECT_EQ(rows(*list, 0), c.first) << c.count;
    EXPECT_EQ(rows(*list, 1), c.others) << c.count;
    if (c.count >= 2) {
      auto second = std::dynamic_pointer_cast<VQMySubscribeTableViewCell>(
          list->tableView()->cellForRowAtIndexPath(ui::IndexPath{1, 0}));
      ASSERT_TRUE(second);
      EXPECT_EQ(second->branchLabel->text(), "支部2");
    }
  }
}

TEST_F(MySubscribeTest, AFullPageAdvancesByTheLastBranchId) {
  queue("Personal/MyAttnList", page(branches(1, 20)));
  queue("Personal/MyAttnList", page(branches(21, 3)));
  auto list = openList();
  EXPECT_EQ(lastForm("Personal/MyAttnList", "last_id"), "0");
  EXPECT_EQ(lastForm("Personal/MyAttnList", "page_size"), "20");
  EXPECT_EQ(list->lastID(), "20");
  ASSERT_TRUE(driver.scrollToFooter(*list->tableView()));
  settle();
  EXPECT_EQ(lastForm("Personal/MyAttnList", "last_id"), "20");
  EXPECT_EQ(list->dataArray().size(), 23u);
}

// What the branch home reported last decides: an unfollow drops the row on the way back, a follow
// again before leaving keeps it. Dropping the first branch moves the second into section 0.
TEST_F(MySubscribeTest, ABranchUnfollowedInItsHomeIsGoneOnReturn) {
  struct Case {
    std::string tapped;
    std::vector<bool> reports;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {"支部1", {}, {"1", "2", "3"}},
      {"支部1", {false}, {"2", "3"}},
      {"支部3", {false}, {"1", "2"}},
      {"支部2", {false, true}, {"1", "2", "3"}},
      {"支部2", {true, false}, {"1", "3"}},
  };
  for (const Case& c : cases) {
    queue("Personal/MyAttnList", page(branches(1, 3)));
    auto list = openList();
    openAndReport(c.tapped, c.reports);
    EXPECT_EQ(ids(*list), c.left) << c.tapped;
    EXPECT_TRUE(list->isSubcribe());
    EXPECT_EQ(rows(*list, 0) + rows(*list, 1), c.left.size());
  }
}

// The branch home's requests (the organisation feature's screen, reached through the registry).
constexpr const char* kBranchListPath = "Activities/BranchActList";
constexpr const char* kFollowPath = "Activities/AttentionBranch";

// The user unfollows in the branch's home and goes back before the server has answered: the answer
// only marks the branch, whose row stays in front of the user until the list appears again.
TEST_F(MySubscribeTest, AnUnfollowAnsweredAfterLeavingTheHomeDropsItsRowWhenTheListAppearsAgain) {
  queue("Personal/MyAttnList", page(branches(1, 3)));
  auto list = openList();
  queue(kBranchListPath, {{"code", 200}, {"data", base::Value::array()}, {"unit", "单位2"},
                               {"branch", "支部2"}, {"is_attn", "1"}, {"attn_status", "1"}, {"icon", ""}});
  ASSERT_TRUE(driver.tap("支部2"));
  settle();
  ASSERT_TRUE(top<VQBranchHomeProperties>());
  ASSERT_TRUE(driver.findByText("已关注"));

  hold(kFollowPath, {{"code", 200}, {"msg", ""}});
  ASSERT_TRUE(driver.tap("已关注"));
  ASSERT_TRUE(waitForRequests(kFollowPath, 1));
  driver.swipeBack();
  ASSERT_TRUE(testing::Driver::stopMoving());
  ASSERT_EQ(top<VQMySubscribeViewController>(), list);

  releaseHeld();
  settle();
  EXPECT_EQ(ids(*list), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(driver.findByText("支部2"));
  EXPECT_FALSE(list->isSubcribe());

  // Shown again (back from a screen over it): the row goes.
  navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
  settle();
  back();
  EXPECT_EQ(ids(*list), (std::vector<std::string>{"1", "3"}));
  EXPECT_FALSE(driver.findByText("支部2"));
  EXPECT_TRUE(driver.findByText("支部3"));
  EXPECT_TRUE(list->isSubcribe());
}

// A report from a branch's home that arrives after another branch was opened marks nothing: the
// branch opened last keeps its row.
TEST_F(MySubscribeTest, ALateReportOfAnEarlierBranchDropsNoOtherRow) {
  queue("Personal/MyAttnList", page(branches(1, 3)));
  auto list = openList();
  ASSERT_TRUE(driver.tap("支部1"));
  settle();
  auto first = top<VQBranchHomeProperties>();
  ASSERT_TRUE(first);
  auto lateReport = first->branchSubscribeStatus;
  back();
  ASSERT_TRUE(driver.tap("支部3"));
  settle();
  ASSERT_TRUE(lateReport);
  lateReport(false);
  back();
  EXPECT_EQ(ids(*list), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(MySubscribeTest, TheHomePageIsOpenedForTheTappedBranch) {
  queue("Personal/MyAttnList", page(branches(7, 2)));
  auto list = openList();
  ASSERT_TRUE(driver.tap("支部8"));
  settle();
  auto home = top<VQBranchHomeProperties>();
  ASSERT_TRUE(home);
  EXPECT_EQ(home->branchID, "8");
}

// The unfollowed branch goes by its id: a pull answered while its home page was open put another
// branch where it stood.
TEST_F(MySubscribeTest, TheDroppedRowIsFoundByIdAfterARefresh) {
  queue("Personal/MyAttnList", page(branches(1, 3)));
  auto list = openList();
  queue("Personal/MyAttnList", page(base::Value::array({branches(2, 1)[0], branches(9, 1)[0], branches(1, 1)[0]})));
  holdQueued("Personal/MyAttnList");
  ASSERT_TRUE(driver.pullToRefresh(*list->tableView()));
  ASSERT_TRUE(testing::Driver::stopMoving());
  ASSERT_TRUE(driver.tap("支部2"));
  ASSERT_TRUE(testing::Driver::stopMoving());
  auto home = top<VQBranchHomeProperties>();
  ASSERT_TRUE(home);
  home->branchSubscribeStatus(false);
  releaseHeld();
  settle();
  ASSERT_EQ(ids(*list), (std::vector<std::string>{"2", "9", "1"}));
  back();
  EXPECT_EQ(ids(*list), (std::vector<std::string>{"9", "1"}));
}

TEST_F(MySubscribeTest, ARefusalShowsItsMessageAndNoPlaceholder) {
  queue("Personal/MyAttnList", {{"code", 500}, {"msg", "服务繁忙"}});
  auto list = openList();
  EXPECT_EQ(VQProgressHUD::lastMessage(), "服务繁忙");
  EXPECT_TRUE(!list->emptyDataView() || list->emptyDataView()->state() != RXEmptyDataView::State::FailedToLoad);
  EXPECT_TRUE(list->dataArray().empty());
}

// The own branch's badge takes 57 points of the line: its texts wrap sooner, so the same long
// names make a taller row; every row is its two rounded-up line heights plus 33.
TEST_F(MySubscribeTest, TheOwnBranchGetsTheBadgeAndNarrowerLines) {
  // 21 characters of 15 points: one line across the row's 345 points, two in the 288 beside a badge.
  std::string longName;
  for (int i = 0; i < 21; ++i) longName += "党";
  base::Value rows = base::Value::array();
  for (const char* id : {"1", "2"})
    rows.push_back({{"branch_id", id}, {"unit", longName}, {"branch", longName}, {"is_my", std::string(id) == "1" ? "1" : "0"}});
  queue("Personal/MyAttnList", page(rows));
  auto list = openList();
  const auto& mine = list->dataArray()[0];
  const auto& other = list->dataArray()[1];
  // Each line's height in the theme's body font at the row's width, rounded up.
  const auto lines = [&](double width) {
    gfx::TextLayoutOptions options;
    options.maxWidth = width;
    return std::ceil(gfx::TextMetrics::boundingSize(longName, VQFont::describeFont(), options).height);
  };
  const double full = ui::Screen::main().bounds().width() - 30;
  for (const auto& [row, width] : {std::pair{mine, full - 57}, std::pair{other, full}}) {
    EXPECT_EQ(row.unitLabelHeight, lines(width));
    EXPECT_EQ(row.branchLabelHeight, lines(width));
    EXPECT_EQ(row.cellHeight, 2 * lines(width) + 33);
  }
  EXPECT_GT(mine.unitLabelHeight, other.unitLabelHeight);
  EXPECT_EQ(list->tableView()->rectForRowAtIndexPath(ui::IndexPath{0, 0}).height(), 2 * lines(full - 57) + 33);

  auto cell = std::dynamic_pointer_cast<VQMySubscribeTableViewCell>(
      list->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_FALSE(cell->isMineLabel->isHidden());
  EXPECT_EQ(cell->isMineLabelWidth, VQMySubscribeTableViewCell::kBadgeWidth);
  EXPECT_EQ(cell->unitLabelRightSpace, 10);
  auto plain = std::dynamic_pointer_cast<VQMySubscribeTableViewCell>(
      list->tableView()->cellForRowAtIndexPath(ui::IndexPath{1, 0}));
  ASSERT_TRUE(plain);
  EXPECT_TRUE(plain->isMineLabel->isHidden());
  EXPECT_EQ(plain->isMineLabelWidth, 0);
  EXPECT_EQ(list->tableView()->rectForRowAtIndexPath(ui::IndexPath{1, 0}).height(), other.cellHeight);
}

// A pull refused only after the list was left: the answer finds no list and says nothing (a list
// still there shows the refusal's "msg").
TEST_F(MySubscribeTest, ARefusedPageAnsweredAfterTheListWasLeftSaysNothing) {
  queue("Personal/MyAttnList", page(branches(1, 3)));
  show(std::make_shared<ui::ViewController>());
  std::weak_ptr<VQMySubscribeViewController> weak;
  {
    auto list = push(ui::Storyboard::instantiateAs<VQMySubscribeViewController>(
        VQMySubscribeViewController::kStoryboard, VQMySubscribeViewController::kIdentifier));
    ASSERT_TRUE(list);
    ASSERT_EQ(ids(*list).size(), 3u);
    queue("Personal/MyAttnList", {{"code", 500}, {"msg", "稍后再试"}});
    holdQueued("Personal/MyAttnList");
    ASSERT_TRUE(driver.pullToRefresh(*list->tableView()));
    ASSERT_TRUE(waitForRequests("Personal/MyAttnList", 2));
    weak = list;
    navigation->popViewController(false);
  }
  ASSERT_TRUE(answerHeldOnceGone(weak));
  EXPECT_NE(VQProgressHUD::lastMessage(), "稍后再试");
  EXPECT_FALSE(VQProgressHUD::isVisible());
}
