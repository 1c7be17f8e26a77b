#include <gtest/gtest.h>

#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQActivityIndicatorView.h"
#include "features/organization/VQMyBranchQRCodeViewController.h"
#include "features/organization/VQOrganizationalStructureInfoDetailViewController.h"
#include "features/organization/VQOrganizationalStructureInfoHeaderTableViewCell.h"
#include "features/shared/VQOrganizationalStructureInfoItemTableViewCell.h"
#include "features/shared/VQOrganizationTextHeight.h"
#include "core/ui/theme/VQFont.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/features/organization/OrganizationScreensFixture.h"

namespace {

using organization_test::BranchHomeStandIn;
using Page = VQOrganizationalStructureInfoDetailViewController;

// Reply data shared by the tests. Its id "42" is what a header tap falls back to when the page has
// no ID, and its names and counts reappear inside the expected row texts.
const base::Value kBranch = {{"id", "42"},
                             {"branch_name", "第一党支部"},
                             {"dept_name", "演示单位党委"},
                             {"contact", "010-1234"},
                             {"secretary", "王明"},
                             {"party_member", "25"},
                             {"college", "12"},
                             {"over_sixty", "1"},
                             {"qrcode_url", "http://x/Branch/Qrcode?code=B1001"},
                             {"qrcode_time", "2026年1月"}};

class InfoDetailTest : public organization_test::OrganizationScreensTest {
 protected:
  // The first test shows the request goes out when the view loads, so ca and organizationID are
  // set in the configure callback rather than on the page that comes back.
  std::shared_ptr<Page> openPage(const std::string& organizationID) {
    return open<Page>(Page::kStoryboard, Page::kIdentifier, [&](Page& page) {
      page.ca = "Structure/BranchDetailInfo";
      page.organizationID = organizationID;
    });
  }
};

}  // namespace

TEST_F(InfoDetailTest, PostsItsPathWithDeptIdOnlyWhenKnownAndTheSpinnerShowsMeanwhile) {
  hold("Structure/BranchDetailInfo", {{"code", 200}, {"data", kBranch}});
  // Two runs: a known ID must be posted as dept_id, while an empty ID must leave the field out
  // entirely rather than post it empty.
  for (const std::string id : {"42", ""}) {
    // Built without open so that view() can be called by hand and the spinner checked while the
    // held reply is still outstanding.
    auto page = ui::Storyboard::instantiateAs<Page>(Page::kStoryboard, Page::kIdentifier);
    page->ca = "Structure/BranchDetailInfo";
    page->organizationID = id;
    // The log keeps the first run's request too, so the count is taken first and the wait is for
    // exactly one more.
    const size_t before = requestCount("Structure/BranchDetailInfo");
    page->view();
    EXPECT_TRUE(page->activityIndicatorView());
    ASSERT_TRUE(waitForRequests("Structure/BranchDetailInfo", before + 1));
    EXPECT_EQ(server.requestsTo(api("Structure/BranchDetailInfo")).back().formValue("token"), "t0k");
    // sent reports whether the field was present at all, so this compares presence with whether
    // the ID was non-empty.
    EXPECT_EQ(sent("Structure/BranchDetailInfo", "dept_id"), !id.empty());
    if (!id.empty()) {
      EXPECT_EQ(server.requestsTo(api("Structure/BranchDetailInfo")).back().formValue("dept_id"), id);
    }
  }
  // The held replies are let go at the end so both pages' requests finish inside the test.
  releaseHeld();
  settle();
}

TEST_F(InfoDetailTest, TheFactsFillTheHeaderAndFourGroupsWithMeasuredHeights) {
  answer("Structure/BranchDetailInfo", {{"code", 200}, {"data", kBranch}});
  auto page = openPage("42");
  EXPECT_FALSE(page->activityIndicatorView());
  ASSERT_TRUE(page->dataModel);
  const auto& model = *page->dataModel;
  // Header text is measured at the screen width less 45, while group rows below use the width less
  // 30.
  const double width = ui::Screen::main().bounds().width() - 45;
  using organization_test::textHeight;
  // Header height is 15 on top, the title, 10, the parent line, 10, the contact line and 15 below,
  // each text measured at that width.
  const double header = 15 + textHeight("第一党支部", VQFont::titleFont(), width) + 10 +
                        textHeight("上级组织：演示单位党委", VQFont::describeFont(), width) + 10 +
                        textHeight("支部联系方式：010-1234", VQFont::describeFont(), width) + 15;
  // Guards that each of the three texts measured taller than 12, so the equality below cannot pass
  // with texts that took no room.
  ASSERT_GT(header, 15 + 10 + 10 + 15 + 3 * 12);
  EXPECT_EQ(model.branchInfoHeaderCellHeight, header);
  // Row 0 of section 0 returns the height stored on the model, not one measured again.
  EXPECT_EQ(page->heightForRowAtIndexPath(*page->tableView, {0, 0}), header);

  auto& table = *page->tableView;
  // Section 0 is the header and sections 1 to 4 are the four groups.
  ASSERT_EQ(table.numberOfSections(), 5u);
  EXPECT_EQ(page->itemArray[0][0], "书记姓名：王明");
  EXPECT_EQ(page->itemArray[1][1], "正式党员：25");
  EXPECT_EQ(page->itemArray[2][1], "本科学历：12");
  EXPECT_EQ(page->itemArray[3][3], "60岁以上：1");
  // An empty field still yields its label, with nothing after the colon.
  EXPECT_EQ(page->itemArray[0][1], "任职时间：");
  // Title, rows, end row per group.
  EXPECT_EQ(page->numberOfRowsInSection(table, 2), 7u);
  // Group rows map as section s, row r showing itemArray[s-1][r-1]: section 2 holds itemArray[1]'s
  // five items between a title row of 50 and an end row of 15.
  EXPECT_EQ(page->heightForRowAtIndexPath(table, {2, 0}), 50);
  EXPECT_EQ(page->heightForRowAtIndexPath(table, {2, 6}), 15);
  // A row is its text's height at the screen width less 30, plus 10; an empty value keeps the
  // height of one line.
  const double rowWidth = ui::Screen::main().bounds().width() - 30;
  const double oneLine = textHeight("你", VQFont::describeFont(), rowWidth) + 10;
  // Section 1, row 1 is itemArray[0][0], the first item of the first group.
  EXPECT_EQ(page->heightForRowAtIndexPath(table, {1, 1}), textHeight("书记姓名：王明", VQFont::describeFont(), rowWidth) + 10);
  EXPECT_EQ(page->heightForRowAtIndexPath(table, {1, 2}), oneLine);
  EXPECT_EQ(VQOrganizationalStructureInfoItemTableViewCell::getCellHeight(""), oneLine);
  // Ninety wide letters wrap at the row width, so the height is measured over several lines, as
  // the check after it confirms.
  const std::string lines(90, 'W');
  EXPECT_EQ(VQOrganizationalStructureInfoItemTableViewCell::getCellHeight(lines),
            textHeight(lines, VQFont::describeFont(), rowWidth) + 10);
  EXPECT_GT(VQOrganizationalStructureInfoItemTableViewCell::getCellHeight(lines), oneLine);
  // The parent line and a group title are found on screen, not only in the model.
  EXPECT_TRUE(driver.findByText("上级组织：演示单位党委"));
  EXPECT_TRUE(driver.findByText("书记信息"));
}

TEST_F(InfoDetailTest, TheHeaderOpensTheBranchHomeOfTheKnownIdElseOfTheReplysId) {
  struct Case {
    std::string organizationID;
    std::string opened;
  };
  // A known ID of 77 wins over the reply's id; with an empty ID the reply's "42" is opened.
  for (const Case& c : {Case{"77", "77"}, Case{"", "42"}}) {
    answer("Structure/BranchDetailInfo", {{"code", 200}, {"data", kBranch}});
    auto page = openPage(c.organizationID);
    driver.tap("第一党支部");
    settle();
    auto home = top<BranchHomeStandIn>();
    // The streamed ID names the failing case.
    ASSERT_TRUE(home) << c.organizationID;
    EXPECT_EQ(home->branchID, c.opened);
  }
}

TEST_F(InfoDetailTest, TheQRButtonOpensTheCardWithTheBranchsCodeNameAndCaption) {
  answer("Structure/BranchDetailInfo", {{"code", 200}, {"data", kBranch}});
  auto page = openPage("42");
  ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("二维码")));
  settle();
  auto card = top<VQMyBranchQRCodeViewController>();
  ASSERT_TRUE(card);
  // The card's link, caption and name all come from the detail reply, not from a second request.
  EXPECT_EQ(card->model.qrCodeURL, "http://x/Branch/Qrcode?code=B1001");
  EXPECT_EQ(card->model.qrCodeTime, "2026年1月");
  EXPECT_EQ(card->model.name, "第一党支部");
  EXPECT_TRUE(card->QRVCodeImageView->image());
}

TEST_F(InfoDetailTest, AnErrorOrAMalformedReplyShowsTheRetryPlaceholderAndKeepsWhatWasShown) {
  answer("Structure/BranchDetailInfo", {{"code", 200}, {"data", kBranch}});
  auto page = openPage("42");
  bool retry = false;
  // A server error, then a code-200 reply whose data is a string instead of an object; both must
  // count as failures.
  for (const base::Value& reply : {base::Value{{"code", 500}, {"msg", "服务器忙"}},
                                   base::Value{{"code", 200}, {"data", "oops"}}}) {
    answer("Structure/BranchDetailInfo", reply);
    // Once the page shows, nothing on it asks again: the first failure is asked for by hand; the
    // placeholder's retry asks for the second.
    if (retry) {
      ASSERT_TRUE(driver.tap(page->emptyDataView()));
    } else {
      page->requestInfoData();
    }
    retry = true;
    settle();
    EXPECT_EQ(page->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad) << reply.dump();
    ASSERT_TRUE(page->dataModel);
    // The name from the first good reply survives both failures, so a failed reload never clears
    // what was shown.
    EXPECT_EQ(page->dataModel->branchName, "第一党支部");
    EXPECT_FALSE(page->activityIndicatorView());
  }
}
