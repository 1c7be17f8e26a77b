#include <gtest/gtest.h>

#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQFont.h"
#include "features/organization/VQLineChartView.h"
#include "features/organization/VQOrganizationHomeCells.h"
#include "features/organization/VQMyBranchQRCodeViewController.h"
#include "features/organization/VQOrganizationHomeViewController.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "tests/features/organization/OrganizationScreensFixture.h"
#include "tests/support/DrawnPixels.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

using Home = VQOrganizationHomeViewController;

base::Value tab(const char* name, const char* ca, const char* type) {
  return {{"name", name}, {"ca", ca}, {"menu_type", type}};
}

base::Value rankingMenu(int subItems) {
  base::Value menu = tab("排行", "Org/Rank", "4");
  menu["array_type"] = "1";
  base::Value items = base::Value::array({tab("个人", "Org/PersonRank", "4"), tab("支部", "Org/BranchRank", "5")});
  items.erase(items.begin() + subItems, items.end());
  menu["array_data"] = items;
  return menu;
}

base::Value infoReply(base::Value menu, const char* branchName = "", const char* qr = "") {
  return {{"code", 200},
          {"msg", ""},
          {"dept_name", "演示单位党委"},
          {"dept_id", "D1"},
          {"branch_name", branchName},
          {"detail", {{"start", "2010-07-01"}, {"end", ""}}},
          {"qrcode_url", qr},
          {"menu_arr", menu}};
}

base::Value series(std::initializer_list<int> values) {
  base::Value points = base::Value::array();
  int week = 1;
  for (int v : values) points.push_back({{"week", "第" + std::to_string(week++) + "周"}, {"num", std::to_string(v)}});
  return points;
}

base::Value newsRows(int count, int first = 1) {
  base::Value rows = base::Value::array();
  for (int i = first; i < first + count; ++i) rows.push_back({{"id", std::to_string(i)}, {"title", "信息" + std::to_string(i)}});
  return rows;
}

class OrganizationHomeTest : public organization_test::OrganizationScreensTest {
 protected:
  std::shared_ptr<Home> openHome(const std::string& ca = "Orghomepage/DeptView", const std::string& id = "") {
    return open<Home>(Home::kStoryboard, Home::kIdentifier, [&](Home& home) {
      home.ca = ca;
      home.organizationID = id;
    });
  }
  // A finger pulls the list at its top down past the refresh mark and lets go (past the top the
  // content follows at half its speed); the list springs back and the current tab is asked again.
  void pullDown(Home& home) {
    ASSERT_EQ(home.tableView->contentOffset().y, 0);
    driver.drag(*home.tableView, 0, 120);
    ASSERT_TRUE(testing::Driver::stopMoving());
    ASSERT_FALSE(home.willRefresh) << "the list sprang back";
  }
  size_t rows(Home& home) { return home.numberOfRowsInSection(*home.tableView, 0); }
  double height(Home& home, size_t row) { return *home.heightForRowAtIndexPath(*home.tableView, {0, row}); }
  template <class Cell>
  std::shared_ptr<Cell> cell(Home& home, size_t row) {
    return std::dynamic_pointer_cast<Cell>(home.cellForRowAtIndexPath(*home.tableView, {0, row}));
  }
};

}  // namespace

TEST_F(OrganizationHomeTest, TheInfoAsksWithoutDeptIdFromTheHubAndFillsTheSecondLevelHeader) {
  answer("Orghomepage/BranchView", infoReply(base::Value::array({tab("领导", "Org/Leaders", "2")})));
  answer("Org/Leaders", {{"code", 200}, {"data", base::Value::array()}});
  auto home = openHome("Orghomepage/BranchView");
  EXPECT_FALSE(sent("Orghomepage/BranchView", "dept_id"));
  EXPECT_EQ(server.requestsTo(api("Orghomepage/BranchView")).back().formValue("token"), "t0k");
  EXPECT_TRUE(home->alreadyLoadedData);
  // Without a branch name the unit stands alone; an empty date reads "-".
  EXPECT_EQ(home->unitLabel->text(), "演示单位党委");
  EXPECT_EQ(home->infoModel.endDate, "-");
  EXPECT_FALSE(home->secondLevelUnitInfoBgView->isHidden());
  EXPECT_TRUE(home->firstLevelUnitInfoBgView->isHidden());
  EXPECT_TRUE(home->qrCodeImageView->isHidden());
  // No QR code: the avatar opens nothing.
  driver.tap(home->avatarImageView);
  settle();
  EXPECT_EQ(navigation->topViewController(), std::static_pointer_cast<ui::ViewController>(home));
  // The list asks for the organisation of the reply.
  EXPECT_EQ(server.requestsTo(api("Org/Leaders")).back().formValue("dept_id"), "D1");
  EXPECT_FALSE(sent("Org/Leaders", "page_index"));
  EXPECT_EQ(*home->heightForHeaderInSection(*home->tableView, 0), 40);
}

TEST_F(OrganizationHomeTest, StatisticsDrawTheCountsAndBothChartsEachOnItsOwnScale) {
  answer("Orghomepage/UnitView", infoReply(base::Value::array({tab("统计", "Org/Stats", "1")})));
  answer("Org/Stats", {{"code", 200},
                       {"mem_num", "30"},
                       {"dept_num", "2"},
                       {"branch_num", "5"},
                       {"dept_act_data", series({2, 4, 8})},
                       {"dept_act_all_num", "14"},
                       {"branch_act_data", series({1, 2})},
                       {"branch_act_all_num", "3"}});
  auto home = openHome("Orghomepage/UnitView", "U1");
  EXPECT_EQ(requestCount("Org/Stats"), 1u);
  ASSERT_EQ(rows(*home), 4u);
  EXPECT_EQ(height(*home, 0), 110);
  EXPECT_EQ(height(*home, 1), 290);
  EXPECT_EQ(height(*home, 2), 290);
  EXPECT_EQ(height(*home, 3), 20);
  EXPECT_FALSE(home->firstLevelUnitInfoBgView->isHidden());

  auto counts = cell<VQOrganizationHomeStatisticAnalysisItemTableViewCell>(*home, 0);
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->infoNum1->text(), "30");
  EXPECT_EQ(counts->title3->text(), "党支部数");
  auto committees = cell<VQOrganizationHomeStatisticAnalysisChartTableViewCell>(*home, 1);
  ASSERT_TRUE(committees);
  EXPECT_EQ(committees->titleLabel->text(), "党委/党总支信息数");
  EXPECT_EQ(committees->todayInfoNumLabel->text(), "8");
  EXPECT_EQ(committees->lineChartView->dataArray().size(), 3u);
  auto branches = cell<VQOrganizationHomeStatisticAnalysisChartTableViewCell>(*home, 2);
  EXPECT_EQ(branches->titleLabel->text(), "党支部信息数");
  EXPECT_EQ(branches->totalInfoNumLabel->text(), "3");
  EXPECT_EQ(branches->lineChartView->dataArray().size(), 2u);
}

TEST_F(OrganizationHomeTest, PageOneOfATabIsAskedOnceWhileItIsUnderWay) {
  answer("Orghomepage/DeptView", infoReply(base::Value::array({tab("信息", "Org/News", "6")})));
  hold("Org/News", {{"code", 200}, {"data", newsRows(3)}, {"page_size", "10"}});
  auto home = ui::Storyboard::instantiateAs<Home>(Home::kStoryboard, Home::kIdentifier);
  home->ca = "Orghomepage/DeptView";
  place(home);
  ASSERT_TRUE(waitForRequests("Org/News", 1));
  // The current tab is asked for again while page 1 is on its way (a tap on the selected tab does
  // nothing; a pull is what asks).
  pullDown(*home);
  releaseHeld();
  settle();
  EXPECT_EQ(requestCount("Org/News"), 1u);
  EXPECT_EQ(server.requestsTo(api("Org/News")).back().formValue("page_index"), "1");
  EXPECT_EQ(home->listArray.size(), 3u);
}

TEST_F(OrganizationHomeTest, AShortOrEmptyMenuShowsWhatItHas) {
  // No tabs at all: the bar is empty and the table has no rows.
  answer("Orghomepage/DeptView", infoReply(base::Value::array()));
  auto home = openHome();
  EXPECT_EQ(rows(*home), 0u);
  pullDown(*home);  // asks for the (missing) first tab again
  settle();
  EXPECT_EQ(rows(*home), 0u);

  // A ranking menu with the personal ranking only keeps its switch, and the tab stands in for the
  // missing ranking. The branch ranking is chosen on a full menu first; the short one's next page
  // then comes from the tab itself, and its switch leads back to the personal ranking.
  base::Value personalOnly = rankingMenu(1);
  personalOnly["name"] = "榜单";
  answer("Orghomepage/DeptView", infoReply(base::Value::array({rankingMenu(2), personalOnly})));
  answer("Org/PersonRank", {{"code", 200}, {"data", base::Value::array({{{"rank", "1"}, {"name", "张伟"}}})}, {"page_size", "10"}});
  answer("Org/BranchRank",
         {{"code", 200}, {"data", base::Value::array({{{"rank", "1"}, {"full_name", "第一党支部"}}})}, {"page_size", "1"}});
  answer("Org/Rank", {{"code", 200}, {"data", base::Value::array()}, {"page_size", "10"}});
  home = openHome();
  auto toggle = std::dynamic_pointer_cast<VQOrganizationHomeSwitchTableViewCell>(driver.showRow(*home->tableView, {0, 0}));
  ASSERT_TRUE(toggle);
  ASSERT_TRUE(driver.tap(toggle->rightButton));
  settle();
  ASSERT_EQ(home->selectedDataSortIndex, 2);
  ASSERT_TRUE(driver.tap("榜单"));
  settle();
  EXPECT_EQ(height(*home, 0), 60);
  EXPECT_EQ(requestCount("Org/Rank"), 0u);
  ASSERT_TRUE(driver.scrollToFooter(*home->tableView));
  settle();
  EXPECT_EQ(requestCount("Org/Rank"), 1u);
  EXPECT_EQ(requestCount("Org/BranchRank"), 1u);

  toggle = std::dynamic_pointer_cast<VQOrganizationHomeSwitchTableViewCell>(driver.showRow(*home->tableView, {0, 0}));
  ASSERT_TRUE(toggle) << "the short menu shows the switch";
  const size_t personalBefore = requestCount("Org/PersonRank");
  ASSERT_TRUE(driver.tap(toggle->leftButton));
  settle();
  EXPECT_EQ(home->selectedDataSortIndex, 1);
  ASSERT_EQ(requestCount("Org/PersonRank"), personalBefore + 1);
  EXPECT_EQ(server.requestsTo(api("Org/PersonRank")).back().formValue("page_index"), "1");
  ASSERT_EQ(rows(*home), 3u);
  EXPECT_EQ(cell<VQOrganizationHomeTitleListTableViewCell>(*home, 1)->label2->text(), "姓名");
  auto person = cell<VQOrganizationHomePersonalRankingTableViewCell>(*home, 2);
  ASSERT_TRUE(person);
  EXPECT_EQ(person->nameLabel->text(), "张伟");
}

TEST_F(OrganizationHomeTest, RankingsPageBySizeAndTheSwitchReloadsTheOtherKind) {
  answer("Orghomepage/DeptView", infoReply(base::Value::array({rankingMenu(2)})));
  base::Value people = base::Value::array();
  for (int i = 1; i <= 3; ++i) people.push_back({{"rank", std::to_string(i)}, {"name", "人" + std::to_string(i)}});
  answer("Org/PersonRank", {{"code", 200}, {"data", people}, {"page_size", "3"}});
  answer("Org/BranchRank",
         {{"code", 200}, {"data", base::Value::array({{{"rank", "1"}, {"full_name", "第一党支部"}, {"b_rate", "95%"}}})}, {"page_size", "10"}});
  auto home = openHome();
  EXPECT_EQ(requestCount("Org/PersonRank"), 1u);
  EXPECT_EQ(server.requestsTo(api("Org/PersonRank")).back().formValue("page_index"), "1");
  ASSERT_EQ(rows(*home), 5u);
  EXPECT_EQ(height(*home, 0), 60);
  EXPECT_EQ(cell<VQOrganizationHomeTitleListTableViewCell>(*home, 1)->label2->text(), "姓名");
  auto first = cell<VQOrganizationHomePersonalRankingTableViewCell>(*home, 2);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->nameLabel->text(), "人1");

  // A pull asks for the tab again, keeps its rows and installs the load-more footer; a page shorter
  // than the reply's "page_size" ends it.
  pullDown(*home);
  settle();
  EXPECT_EQ(requestCount("Org/PersonRank"), 1u);
  ASSERT_TRUE(home->footer());
  EXPECT_EQ(home->footer()->state(), ui::RefreshState::Idle);
  answer("Org/PersonRank", {{"code", 200}, {"data", people}, {"page_size", "10"}});
  ASSERT_TRUE(driver.scrollToFooter(*home->tableView));
  settle();
  EXPECT_EQ(server.requestsTo(api("Org/PersonRank")).back().formValue("page_index"), "2");
  EXPECT_EQ(home->footer()->state(), ui::RefreshState::NoMoreData);
  EXPECT_EQ(rows(*home), 8u);

  auto toggle = std::dynamic_pointer_cast<VQOrganizationHomeSwitchTableViewCell>(driver.showRow(*home->tableView, {0, 0}));
  ASSERT_TRUE(toggle);
  ASSERT_TRUE(driver.tap(toggle->rightButton));
  settle();
  EXPECT_EQ(home->selectedDataSortIndex, 2);
  EXPECT_EQ(server.requestsTo(api("Org/BranchRank")).back().formValue("page_index"), "1");
  ASSERT_EQ(rows(*home), 3u);
  EXPECT_EQ(cell<VQOrganizationHomeTitleListTableViewCell>(*home, 1)->label2->text(), "支部");
  auto branch = cell<VQOrganizationHomeBranchRankingTableViewCell>(*home, 2);
  ASSERT_TRUE(branch);
  EXPECT_EQ(branch->branchLabel->text(), "第一党支部");
  EXPECT_EQ(branch->controlRatesLabel->text(), "95%");
}

TEST_F(OrganizationHomeTest, OrganisationGroupsMakeHeadersSpacersAndOpenOnlyWithAPath) {
  answer("Orghomepage/DeptView", infoReply(base::Value::array({tab("上下级", "Org/Units", "3")})));
  answer("Org/Units", {{"code", 200},
                       {"high", base::Value::array({{{"id", "U1"}, {"name", "演示单位"}, {"ca", "Orghomepage/UnitView"}}})},
                       {"low", base::Value::array({{{"id", "42"}, {"name", "第一党支部"}, {"ca", "Orghomepage/BranchView"}},
                                                   {{"id", "9"}, {"name", "离退休党总支"}, {"ca", ""}}})}});
  auto home = openHome();
  ASSERT_EQ(home->childUnitArray.size(), 6u);
  EXPECT_EQ(home->childUnitArray[0].name, "直属上级");
  EXPECT_TRUE(home->childUnitArray[2].isSpacer());
  EXPECT_EQ(home->childUnitArray[3].name, "直属下级");
  ASSERT_EQ(rows(*home), 7u);
  EXPECT_EQ(height(*home, 2), 10);
  EXPECT_EQ(height(*home, 6), 20);
  EXPECT_EQ(height(*home, 1), 50);
  // The spacer between the groups is a plain row; only the closing row has no selection style.
  EXPECT_EQ(cell<ui::TableViewCell>(*home, 2)->selectionStyle(), ui::TableViewCellSelectionStyle::Default);
  EXPECT_EQ(cell<ui::TableViewCell>(*home, 6)->selectionStyle(), ui::TableViewCellSelectionStyle::None);

  for (size_t row : {0u, 2u, 6u}) {
    ASSERT_TRUE(driver.tapRow(*home->tableView, {0, row}));
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << row;
  }
  ASSERT_TRUE(driver.tapRow(*home->tableView, {0, 5}));
  settle();
  EXPECT_EQ(VQProgressHUD::lastMessage(), "无权限查看");
  EXPECT_EQ(navigation->viewControllers().size(), 1u);

  answer("Orghomepage/BranchView", infoReply(base::Value::array(), "第一党支部"));
  ASSERT_TRUE(driver.tapRow(*home->tableView, {0, 4}));
  settle();
  auto next = top<Home>();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->organizationID, "42");
  EXPECT_EQ(next->ca, "Orghomepage/BranchView");
  EXPECT_EQ(server.requestsTo(api("Orghomepage/BranchView")).back().formValue("dept_id"), "42");
  EXPECT_TRUE(home->isPushOH);
}

TEST_F(OrganizationHomeTest, MembersStartWithTheCountSentenceAndAnEmptyListShowsTheEmptyRow) {
  answer("Orghomepage/DeptView", infoReply(base::Value::array({tab("党员", "Org/Members", "7")}), "第一党支部"));
  answer("Org/Members", {{"code", 200},
                         {"leaders_num", "1"},
                         {"members_num", 2},
                         {"data", base::Value::array({{{"real_name", "王明"}, {"isleader", "1"}},
                                                      {{"real_name", "李华"}, {"isleader", 0}}})}});
  auto home = openHome();
  ASSERT_EQ(rows(*home), 3u);
  auto header = cell<VQOrganizationHomePersonHeaderTableViewCell>(*home, 0);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->titleLabel->text(), "第一党支部共有党员2人（其中领导干部1人）");
  // The sentence's height at the screen width less 20, plus 24 (one line: at least 45).
  const double sentence = organization_test::textHeight("第一党支部共有党员2人（其中领导干部1人）", VQFont::describeFont(),
                                                        ui::Screen::main().bounds().width() - 20);
  ASSERT_GT(sentence, 12);
  EXPECT_EQ(height(*home, 0), std::max(sentence + 24, 45.0));
  auto leader = cell<VQOrganizationHomePersonTableViewCell>(*home, 1);
  EXPECT_EQ(leader->postionLabel->text(), "领导干部");
  EXPECT_EQ(leader->nameLabelTop(), 4);
  EXPECT_TRUE(cell<VQOrganizationHomePersonTableViewCell>(*home, 2)->postionLabel->isHidden());

  answer("Org/Members", {{"code", 200}, {"data", base::Value::array()}});
  home = openHome();
  ASSERT_EQ(rows(*home), 1u);
  EXPECT_TRUE(cell<VQVQOrganizationHomeEmptyDataTableViewCell>(*home, 0));
  EXPECT_EQ(height(*home, 0), 112);
}

TEST_F(OrganizationHomeTest, TheHeaderShrinksWithTheOffsetAndAPullArmsARefresh) {
  answer("Orghomepage/DeptView", infoReply(base::Value::array({tab("领导", "Org/Leaders", "2")}), "", "http://x/qr"));
  answer("Org/Leaders", {{"code", 200}, {"data", base::Value::array()}});
  auto home = openHome();
  EXPECT_FALSE(home->qrCodeImageView->isHidden());
  auto& table = *home->tableView;
  table.setContentOffset({0, 22});
  EXPECT_DOUBLE_EQ(home->avatarImageViewTop, 30);
  EXPECT_DOUBLE_EQ(home->avatarImageViewHeight, 48);
  EXPECT_DOUBLE_EQ(home->qrCodeWidth, 17);
  EXPECT_DOUBLE_EQ(home->qrCodeRight, -17);
  EXPECT_DOUBLE_EQ(home->avatarImageView->layer().borderWidth, 1.5);

  // Past the top the content follows the finger at half its speed: a pull of 120 points lets go
  // 60 points down, the list springs back and the refresh runs.
  const size_t before = requestCount("Org/Leaders");
  table.setContentOffset({0, 0});
  driver.drag(table, 0, 120);
  settle();
  EXPECT_FALSE(home->willRefresh);
  // The leaders' list was empty, so the refresh asks again.
  EXPECT_EQ(requestCount("Org/Leaders"), before + 1);

  // The avatar opens the card with the code and the branch's name, without a caption.
  ASSERT_TRUE(driver.tap(home->avatarImageView));
  settle();
  auto card = top<VQMyBranchQRCodeViewController>();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->model.qrCodeURL, "http://x/qr");
  EXPECT_EQ(card->model.qrCodeTime, "");
}

// Scrolled past 44 points the avatar, at its smallest, sits in the 64-point top bar over the list:
// on the screen's picture it is there, drawn over the bar, not scrolled away with the header.
TEST_F(OrganizationHomeTest, ScrolledUpTheSmallAvatarSitsInTheTopBar) {
  const gfx::Color green = gfx::Color::rgb255(0, 200, 0);
  base::Value leaders = base::Value::array();
  for (int i = 0; i < 20; ++i) leaders.push_back({{"real_name", "领导" + std::to_string(i)}, {"duty_name", "书记"}});
  base::Value info = infoReply(base::Value::array({tab("领导", "Org/Leaders", "2")}), "", "http://x/qr");
  info["icon"] = drawn::servePicture(server, "/org-icon.png", green);
  answer("Orghomepage/DeptView", info);
  answer("Org/Leaders", {{"code", 200}, {"data", leaders}});
  auto home = openHome();
  auto& table = *home->tableView;
  const auto onScreen = [](const ui::View& view) { return view.convertRect(view.bounds(), nullptr); };
  const gfx::Rect bar = onScreen(*home->navigationBarView);
  ASSERT_EQ(bar.height(), 64);
  // At rest the avatar is large, 32 points from the top.
  EXPECT_EQ(onScreen(*home->avatarImageView), (gfx::Rect{bar.x() + 48, bar.y() + 32, 68, 68}));

  driver.scrollBy(table, 300);
  settle();
  ASSERT_GT(table.contentOffset().y, 44);
  const gfx::Rect avatar = onScreen(*home->avatarImageView);
  EXPECT_EQ(avatar, (gfx::Rect{bar.x() + 48, bar.y() + 28, 28, 28}));
  EXPECT_TRUE(bar.contains(avatar));
  EXPECT_TRUE(driver.isVisible(*home->avatarImageView));
  EXPECT_DOUBLE_EQ(home->avatarImageView->layer().cornerRadius, 14);
  EXPECT_DOUBLE_EQ(home->avatarImageView->layer().borderWidth, 1);
  // The QR mark rides on the avatar's lower right corner at 12 points.
  EXPECT_EQ(onScreen(*home->qrCodeImageView), (gfx::Rect{avatar.maxX() - 12, avatar.maxY() - 12, 12, 12}));
  const auto screen = ui::Renderer::renderScreen(drawn::kScale);
  const gfx::Rect middle{avatar.midX() - 5, avatar.midY() - 8, 6, 6};
  EXPECT_EQ(drawn::count(*screen, middle, drawn::near(green)), drawn::count(*screen, middle, [](gfx::Pixel) { return true; }));
  // The bar around it is the theme's, fully opaque.
  EXPECT_GT(drawn::count(*screen, {bar.maxX() - 40, bar.y() + 30, 20, 20}, drawn::near(gfx::Color::rgb255(231, 30, 30))), 0u);

  // The avatar in the bar still opens the card.
  ASSERT_TRUE(driver.tap(home->avatarImageView));
  settle();
  EXPECT_TRUE(top<VQMyBranchQRCodeViewController>());
}

TEST_F(OrganizationHomeTest, ALateEmptyReplyOfALeftTabDoesNotBlankTheCurrentOne) {
  answer("Orghomepage/DeptView",
         infoReply(base::Value::array({tab("领导", "Org/Leaders", "2"), tab("党员", "Org/Members", "7")})));
  hold("Org/Leaders", {{"code", 200}, {"data", base::Value::array()}});
  answer("Org/Members", {{"code", 200}, {"members_num", "1"}, {"data", base::Value::array({{{"real_name", "王明"}}})}});
  auto home = ui::Storyboard::instantiateAs<Home>(Home::kStoryboard, Home::kIdentifier);
  home->ca = "Orghomepage/DeptView";
  place(home);
  ASSERT_TRUE(waitForRequests("Org/Leaders", 1));
  ASSERT_TRUE(driver.tap("党员"));
  ASSERT_TRUE(testing::Driver::waitUntil([&] { return !home->personArray.empty(); }));
  releaseHeld();
  settle();
  EXPECT_TRUE(home->leaderArray.empty());
  EXPECT_FALSE(home->isEmptyData);
  EXPECT_EQ(rows(*home), 2u);
}

// Scrolled up, the list's rows run under the tab row, which stays drawn right under the top bar.
TEST_F(OrganizationHomeTest, TheTabRowStaysUnderTheTopBarWhileTheRowsScroll) {
  base::Value leaders = base::Value::array();
  for (int i = 0; i < 20; ++i) leaders.push_back({{"real_name", "领导" + std::to_string(i)}, {"duty_name", "书记"}});
  answer("Orghomepage/DeptView", infoReply(base::Value::array({tab("领导", "Org/Leaders", "2"), tab("党员", "Org/Members", "7")})));
  answer("Org/Leaders", {{"code", 200}, {"data", leaders}});
  auto home = openHome();
  ASSERT_EQ(rows(*home), 20u);
  auto& table = *home->tableView;
  table.setContentOffset({0, 400});
  settle();
  auto tabs = table.headerViewForSection(0);
  ASSERT_TRUE(tabs);
  const gfx::Rect onScreen = tabs->convertRect(tabs->bounds(), nullptr);
  EXPECT_DOUBLE_EQ(onScreen.y(), home->navigationBarView->convertRect(home->navigationBarView->bounds(), nullptr).maxY());
  // What the screen shows there is the tab row as it draws itself: nothing covers it.
  auto screen = ui::Renderer::renderScreen(1);
  auto alone = ui::Renderer::render(*tabs, 1);
  int differing = 0;
  for (int y = 0; y < int(onScreen.height()); ++y) {
    for (int x = 0; x < int(onScreen.width()); ++x) {
      differing += screen->pixelAt(int(onScreen.x()) + x, int(onScreen.y()) + y) != alone->pixelAt(x, y);
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_TRUE(driver.isVisible(*driver.findByText("党员")));
}

TEST_F(OrganizationHomeTest, MemberRowsDrawTheirSeparatorsAcrossTheTableLessTheirInsets) {
  answer("Orghomepage/DeptView", infoReply(base::Value::array({tab("党员", "Org/Members", "7")}), "第一党支部"));
  answer("Org/Members", {{"code", 200},
                         {"leaders_num", "0"},
                         {"members_num", 2},
                         {"data", base::Value::array({{{"real_name", "王明"}}, {{"real_name", "李华"}}})}});
  auto home = openHome();
  ASSERT_EQ(rows(*home), 3u);
  auto& table = *home->tableView;
  const double width = table.bounds().width();
  ASSERT_EQ(width, 375);
  const auto picture = drawn::picture(table);
  auto lineBand = [&](size_t row, double from, double to) {
    const gfx::Rect cell = table.rectForRowAtIndexPath({0, row});
    const gfx::Rect band{from, cell.maxY() - 1 - table.bounds().y(), to - from, 1};
    return drawn::count(*picture, band, [](gfx::Pixel p) { return p.a > 128 && p.r < 245; });
  };
  // The count sentence's line runs from edge to edge, a member's from 10 to 10 before the right edge.
  EXPECT_GT(lineBand(0, width - 20, width), 0u);
  for (size_t row : {1u, 2u}) {
    SCOPED_TRACE(row);
    ASSERT_GT(lineBand(row, 20, 300), 0u);
    EXPECT_GT(lineBand(row, 330, width - 11), 40u) << "the line stops short of the right edge";
    EXPECT_EQ(lineBand(row, width - 9, width), 0u);
  }
}

// After a list ended, a pull or a return to its tab puts a new footer at rest ("查看更多信息"), and a
// drag past the end asks the server for the page after the last one.
TEST_F(OrganizationHomeTest, AnEndedListOffersTheNextPageAgainAfterAPullOrAReturnToItsTab) {
  struct Case {
    const char* name;
    bool ranking;
    bool pull;
  };
  const Case cases[] = {
      {"information, pulled", false, true},
      {"information, tab left and chosen again", false, false},
      {"ranking, pulled", true, true},
      {"ranking, tab left and chosen again", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const char* path = c.ranking ? "Org/PersonRank" : "Org/News";
    base::Value listTab = c.ranking ? rankingMenu(2) : tab("动态", "Org/News", "6");
    answer("Orghomepage/DeptView", infoReply(base::Value::array({listTab, tab("领导", "Org/Leaders", "2")})));
    answer("Org/Leaders", {{"code", 200}, {"data", base::Value::array({{{"name", "李华"}}})}});
    // Page 1 is full (two rows), page 2 short (one), any later page empty.
    server.on(api(path), [ranking = c.ranking](const testing_support::RecordedRequest& r) {
      const int index = std::stoi(r.formValue("page_index"));
      const int count = index == 1 ? 2 : index == 2 ? 1 : 0;
      base::Value data = base::Value::array();
      for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(index * 10 + i);
        data.push_back(ranking ? base::Value{{"rank", n}, {"name", "人" + n}} : base::Value{{"id", n}, {"title", "信息" + n}});
      }
      return testing_support::Reply::json({{"code", 200}, {"data", data}, {"page_size", "2"}});
    });
    auto home = openHome();
    // The information list asked for while empty shows its first page without a footer until the
    // tab is chosen again or pulled; a pull puts a footer under either list.
    if (!c.ranking) {
      EXPECT_FALSE(home->footer());
    }
    pullDown(*home);
    settle();
    ASSERT_TRUE(home->footer());
    ASSERT_TRUE(driver.scrollToFooter(*home->tableView));
    settle();
    ASSERT_EQ(server.requestsTo(api(path)).back().formValue("page_index"), "2");
    ASSERT_EQ(home->footer()->state(), ui::RefreshState::NoMoreData);
    EXPECT_EQ(home->footer()->stateLabel().text(), VQRefreshFooterView::kNoMoreText);

    if (c.pull) {
      home->tableView->setContentOffset({0, 0});
      pullDown(*home);
    } else {
      ASSERT_TRUE(driver.tap("领导"));
      settle();
      ASSERT_TRUE(driver.tap(c.ranking ? "排行" : "动态"));
    }
    settle();
    const size_t asked = requestCount(path);
    ASSERT_TRUE(home->footer());
    EXPECT_EQ(home->footer()->state(), ui::RefreshState::Idle);
    EXPECT_EQ(home->footer()->stateLabel().text(), VQRefreshFooterView::kMoreText);
    home->tableView->setContentOffset({0, 0});  // the list at its top, as a person scrolls it
    ASSERT_TRUE(driver.scrollToFooter(*home->tableView));
    settle();
    ASSERT_EQ(requestCount(path), asked + 1);
    EXPECT_EQ(server.requestsTo(api(path)).back().formValue("page_index"), "3");
    EXPECT_EQ(home->footer()->state(), ui::RefreshState::NoMoreData);
  }
}
