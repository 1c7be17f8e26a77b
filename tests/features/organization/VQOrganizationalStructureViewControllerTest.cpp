/*
 * Tests the organization structure screen. A root level is requested without dept_id and learns
 * its ID from the reply, then lists its detail, its leaders and its subordinate levels. A tap on a
 * subordinate pushes another structure screen for that level's ca and dept_id. Only the exact path
 * "Structure/BranchDetailInfo" opens the branch detail page instead. Further checks cover the
 * sections left out when name and leaders are missing, the failed-load placeholder and its retry,
 * leader cell sizes taken from text widths, and a visible gap between two leader names drawn in
 * the strip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/ui/RXEmptyDataView.h"
#include "features/organization/VQOrganizationalStructureCells.h"
#include "features/organization/VQOrganizationalStructureInfoDetailViewController.h"
#include "features/organization/VQOrganizationalStructureViewController.h"
#include "tests/features/organization/OrganizationScreensFixture.h"
#include "tests/support/DrawnPixels.h"

namespace {

using Screen = VQOrganizationalStructureViewController;

// Builds a successful reply for one level: detail with id and name, one leader, one member, and
// the given subordinates, each carrying dept_name, ca and dept_id.
base::Value level(const std::string& id, const std::string& name, const base::Value& under) {
  return {{"code", 200},
          {"dept_detail", {{"id", id}, {"name", name}, {"num", "30"}}},
          {"dept_leader", base::Value::array({{{"real_name", "王明"}, {"duty_name", "书记"}, {"uid", "9"}}})},
          {"dept_users", base::Value::array({{{"real_name", "李华"}}})},
          {"under_dept_list", under}};
}

class StructureTest : public organization_test::OrganizationScreensTest {};

}  // namespace

TEST_F(StructureTest, DrillsDownTwoLevelsToTheBranchFacts) {
  answer("Structure/Index", level("1", "演示单位党委", base::Value::array({{{"dept_name", "机关党总支"}, {"ca", "Structure/Dept"}, {"dept_id", "5"}}})));
  // The second child's path differs only in case, and it is answered with a structure level, so
  // tapping it shows which screen it opens.
  answer("Structure/Dept", level("5", "机关党总支",
                                 base::Value::array({{{"dept_name", "第一党支部"}, {"ca", "Structure/BranchDetailInfo"}, {"dept_id", "42"}},
                                                     {{"dept_name", "第二党支部"}, {"ca", "structure/branchdetailinfo"}, {"dept_id", "43"}}})));
  answer("Structure/BranchDetailInfo", {{"code", 200}, {"data", {{"branch_name", "第一党支部"}, {"id", "42"}}}});
  answer("structure/branchdetailinfo", level("43", "第二党支部", base::Value::array()));

  auto root = open<Screen>(Screen::kStoryboard, Screen::kIdentifier, [](Screen& s) { s.ca = "Structure/Index"; });
  // The first load sends no dept_id at all.
  EXPECT_FALSE(sent("Structure/Index", "dept_id"));
  EXPECT_EQ(root->title(), "党组织结构");
  EXPECT_EQ(root->organizationID, "1");  // a later load sends it
  auto& table = *root->tableView;
  // With a name and a leader present, sections 0 and 1 each have one row; the leader strip is 122
  // tall.
  EXPECT_EQ(root->numberOfRowsInSection(table, 0), 1u);
  EXPECT_EQ(root->numberOfRowsInSection(table, 1), 1u);
  EXPECT_EQ(root->heightForRowAtIndexPath(table, {1, 0}), 122);
  EXPECT_TRUE(driver.findByText("王明"));

  ASSERT_TRUE(driver.tap("机关党总支"));
  settle();
  auto second = top<Screen>();
  // A fresh screen must be on top, not the root left in place.
  ASSERT_TRUE(second && second != root);
  // The child's dept_id from under_dept_list is what the second level posts.
  EXPECT_EQ(server.requestsTo(api("Structure/Dept")).back().formValue("dept_id"), "5");

  ASSERT_TRUE(driver.tap("第一党支部"));
  settle();
  auto facts = top<VQOrganizationalStructureInfoDetailViewController>();
  ASSERT_TRUE(facts);
  // The child's ca and dept_id are handed unchanged to the detail page.
  EXPECT_EQ(facts->ca, "Structure/BranchDetailInfo");
  EXPECT_EQ(facts->organizationID, "42");

  // Only the exact path opens the facts; one that differs in case is another structure level.
  navigation->popViewController(false);
  settle();
  ASSERT_TRUE(driver.tap("第二党支部"));
  settle();
  // The lowercase path pushed another structure screen rather than the detail page.
  EXPECT_TRUE(top<Screen>());
}

TEST_F(StructureTest, WithoutANameOrLeadersOnlyTheSubordinatesShow) {
  // No name, no leaders and no members in the reply.
  answer("Structure/Index", {{"code", 200},
                             {"dept_detail", {{"id", "1"}}},
                             {"under_dept_list", base::Value::array({{{"dept_name", "甲"}}, {{"dept_name", "乙"}}})}});
  auto screen = open<Screen>(Screen::kStoryboard, Screen::kIdentifier, [](Screen& s) { s.ca = "Structure/Index"; });
  auto& table = *screen->tableView;
  // Sections 0 and 1 drop to zero rows, while both subordinates still list in section 2 at 50
  // points each.
  EXPECT_EQ(screen->numberOfRowsInSection(table, 0), 0u);
  EXPECT_EQ(screen->numberOfRowsInSection(table, 1), 0u);
  EXPECT_EQ(screen->numberOfRowsInSection(table, 2), 2u);
  EXPECT_EQ(screen->heightForRowAtIndexPath(table, {2, 1}), 50);
}

TEST_F(StructureTest, AFailureWithNothingShownOffersARetryThatSendsTheLearnedId) {
  answer("Structure/Index", {{"code", 500}, {"msg", "服务器忙"}});
  auto screen = open<Screen>(Screen::kStoryboard, Screen::kIdentifier, [](Screen& s) { s.ca = "Structure/Index"; });
  EXPECT_EQ(screen->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad);
  // No model is kept after a failed first load.
  EXPECT_FALSE(screen->infoModel);

  answer("Structure/Index", level("1", "演示单位党委", base::Value::array()));
  // A tap anywhere on the failed placeholder asks again.
  ASSERT_TRUE(driver.tap(screen->emptyDataView()));
  settle();
  ASSERT_TRUE(screen->infoModel);
  EXPECT_EQ(screen->infoModel->detail.name, "演示单位党委");
  // A load after a success posts the dept_id "1" learned from dept_detail.id, unlike the first
  // load.
  screen->loadData();
  settle();
  EXPECT_EQ(server.requestsTo(api("Structure/Index")).back().formValue("dept_id"), "1");
}

TEST(OrganizationalStructureCells, ALeaderItemIsAsWideAsTheWiderOfNameAndPost) {
  using Item = VQOrganizationalStructureMembeItemCollectionViewCell;
  // Fields run post, name, uid: the post is measured at 12 points and the name at 15.
  VQOrganizationalStructureLeaderModel noPost{"", "王明", "9"};
  using organization_test::textWidth;
  // The name in the system font of 15, the post in that of 12 with 10 points beside it.
  const double name = textWidth("王明", gfx::Font::systemFont(15));
  const double post = textWidth("副书记", gfx::Font::systemFont(12)) + 10;
  // Guards that the name really measured, so the width checks cannot hold trivially.
  ASSERT_GT(name, 20);
  EXPECT_EQ(Item::cellSizeWithModel(noPost).width, name);
  // Height is 70 whatever the texts are.
  EXPECT_EQ(Item::cellSizeWithModel(noPost).height, 70);
  VQOrganizationalStructureLeaderModel noName{"副书记", "", "9"};
  EXPECT_EQ(Item::cellSizeWithModel(noName).width, post);
  EXPECT_EQ(Item::cellSizeWithModel(noName).height, 70);
  // The wider of the two, whichever it is.
  VQOrganizationalStructureLeaderModel both{"副书记", "王明", "9"};
  EXPECT_EQ(Item::cellSizeWithModel(both).width, std::max(name, post));
  // A four-character name against a two-character post; the larger of the two widths is taken
  // either way.
  VQOrganizationalStructureLeaderModel longName{"书记", "欧阳明华", "9"};
  EXPECT_EQ(Item::cellSizeWithModel(longName).width,
            std::max(textWidth("欧阳明华", gfx::Font::systemFont(15)), textWidth("书记", gfx::Font::systemFont(12)) + 10));
  // With both texts empty the width is 0, so the 10-point margin counts only when a post is
  // present.
  EXPECT_EQ(Item::cellSizeWithModel(VQOrganizationalStructureLeaderModel{"", "", "9"}).width, 0);
}

TEST_F(StructureTest, TheLeadersOfTheStripStandApart) {
  base::Value reply = level("1", "演示单位", base::Value::array());
  // Two leaders with names of three characters each, placed side by side in the strip.
  reply["dept_leader"] = base::Value::array({{{"real_name", "周建国"}, {"duty_name", "书记"}, {"uid", "1"}},
                                             {{"real_name", "吴晓梅"}, {"duty_name", "副书记"}, {"uid", "2"}}});
  answer("Structure/Index", reply);
  auto screen = open<Screen>(Screen::kStoryboard, Screen::kIdentifier, [](Screen& s) { s.ca = "Structure/Index"; });
  // Section 1, row 0 is the leader strip.
  auto strip = screen->tableView->cellForRowAtIndexPath({1, 0});
  ASSERT_TRUE(strip);
  const auto picture = drawn::picture(*strip);
  // Columns (in pixels) with ink of the names, whose line lies 14 to 34 points from the top.
  std::vector<bool> inked;
  for (int x = 0; x < picture->pixelWidth(); ++x) {
    // For each pixel column, counts dark pixels in a one-pixel-wide band from 14 to 34 points
    // down; any ink marks the column.
    inked.push_back(drawn::count(*picture, {x / drawn::kScale, 14, 1 / drawn::kScale, 20}, drawn::dark) > 0);
  }
  const auto first = std::find(inked.begin(), inked.end(), true);
  // Through base(), the reverse search gives one past the last inked column, so first to last
  // spans both names.
  const auto last = std::find(inked.rbegin(), inked.rend(), true).base();
  ASSERT_LT(first, last);
  int widestGap = 0, gap = 0;
  // Finds the longest run of blank columns between the outermost ink.
  for (auto it = first; it != last; ++it) {
    gap = *it ? 0 : gap + 1;
    widestGap = std::max(widestGap, gap);
  }
  // Dividing by kScale turns the run from pixels into points; it must reach 15.
  EXPECT_GE(widestGap / drawn::kScale, 15) << "周建国 and 吴晓梅 run together";
}
