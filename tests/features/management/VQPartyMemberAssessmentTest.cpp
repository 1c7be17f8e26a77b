/*
 * Drives the member-assessment screens through a fake server: the hub hands its item's path to the
 * list, the list opens the detail form for a member, and the form loads the member and the choices
 * before sending a pass or a refusal. The fixture registers the management module and signs in
 * before each test. openDetail answers the detail and choices paths before pushing, so the form
 * fills as it appears, and counts each result report in reports. The later tests hold replies back
 * to check a second audit while one runs, answers arriving after the form has gone, and the two
 * pickers' reporting rules.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "features/management/ManagementScreens.h"
#include "features/management/VQManagerViewController.h"
#include "features/management/VQPartyMemberAssessmentDetailViewController.h"
#include "features/management/VQPartyMemberAssessmentListViewController.h"
#include "features/management/VQSelectItemNoSaveViewController.h"
#include "features/management/VQTypeSingleSelectViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "tests/features/management/LateReply.h"
#include "tests/support/ScreenHarness.h"

namespace {

using List = VQPartyMemberAssessmentListViewController;
using Detail = VQPartyMemberAssessmentDetailViewController;
using Picker = VQTypeSingleSelectViewController;
using ConfirmingPicker = VQSelectItemNoSaveViewController;

// Two member types and one level. A new form defaults to the first of each, so a pass sends
// type_id "1" and level_id "11".
const base::Value kChoices = {{"code", 200},
                              {"types", base::Value::array({{{"id", "1"}, {"name", "正式党员"}},
                                                            {{"id", "2"}, {"name", "预备党员"}}})},
                              {"levels", base::Value::array({{{"id", "11"}, {"name", "无"}}})}};

class MemberAssessmentTest : public ScreenHarness {
 protected:
  void SetUp() override {
    registerManagementModule();
    signIn();
  }
  // The choices can be replaced, so a test can remove the member types.
  std::shared_ptr<Detail> openDetail(const base::Value& choices = kChoices) {
    answer(Detail::kDetailPath, {{"code", 200},
                                 {"data", {{"id", "7"}, {"name", "王小红"}, {"mobile", "138"}, {"branch_name", "一支部"}}}});
    answer(Detail::kChoicesPath, choices);
    show(std::make_shared<ui::ViewController>());
    auto detail = ui::Storyboard::instantiateAs<Detail>(Detail::kStoryboard, Detail::kIdentifier);
    detail->staffId = "7";
    // Counts how often the form reports a finished audit; the tests expect 1 after a pass and 0
    // for a form already left.
    detail->operationResultBlock = [this] { ++reports; };
    return push(detail);
  }
  // Asks the form's data source for the cell directly. `value` picks the detail label, otherwise
  // the title label.
  std::string cellText(Detail& detail, size_t row, bool value) {
    auto cell = detail.cellForRowAtIndexPath(*detail.tableView(), ui::IndexPath::forRow(row, 0));
    return value ? cell->detailTextLabel().text() : cell->textLabel().text();
  }
  int reports = 0;
};

}  // namespace

TEST_F(MemberAssessmentTest, TheHubsItemGivesTheListItsPathAndAnEmptyReplyShowsThePlaceholder) {
  answer("Managemember/List", {{"code", 200}, {"data", base::Value::array()}});
  // The model's ca is the path the list requests, shown by the single request to it and the empty
  // placeholder for an empty reply.
  auto list = open<List>(List::kStoryboard, List::kIdentifier, [](List& list) { list.model.ca = "Managemember/List"; });
  EXPECT_EQ(list->title(), "党员加入审核");
  EXPECT_EQ(requestCount("Managemember/List"), 1u);
  EXPECT_EQ(list->emptyDataView()->state(), RXEmptyDataView::State::Empty);
}

TEST_F(MemberAssessmentTest, TheHubHandsItsItemToTheListAndAnAuditReloadsIt) {
  answer(VQManagerViewController::kPath,
         {{"code", 200}, {"data", base::Value::array({{{"name", "党员审核"}, {"code", "1015"}, {"ca", "Members/Pending"}}})}});
  answer("Members/Pending", {{"code", 200}, {"data", base::Value::array({{{"id", "7"}, {"name", "王小红"}}})}});
  auto hub = open<VQManagerViewController>(VQManagerViewController::kStoryboard, VQManagerViewController::kIdentifier);
  // Tapping the hub's item must push a list whose ca is that item's "ca".
  ASSERT_TRUE(driver.tapItem(*hub->collectionView, ui::IndexPath::forItem(0, 0)));
  settle();
  auto list = std::dynamic_pointer_cast<List>(navigation->topViewController());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->model.ca, "Members/Pending");
  ASSERT_EQ(list->dataArray().size(), 1u);

  answer(Detail::kDetailPath, {{"code", 200}, {"data", {{"id", "7"}, {"name", "王小红"}}}});
  answer(Detail::kChoicesPath, kChoices);
  ASSERT_TRUE(driver.tapRow(*list->tableView(), ui::IndexPath::forRow(0, 0)));
  settle();
  auto detail = std::dynamic_pointer_cast<Detail>(navigation->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->staffId, "7");
  answer(Detail::kAuditPath, {{"code", 200}});
  answer("Members/Pending", {{"code", 200}, {"data", base::Value::array()}});
  // "2" is the refusal operation. After it the form pops back to the list, which requests its path
  // a second time and shows the placeholder for the now empty reply.
  detail->staffOperation("2");
  settle();
  EXPECT_EQ(navigation->topViewController(), std::static_pointer_cast<ui::ViewController>(list));
  EXPECT_EQ(requestCount("Members/Pending"), 2u);
  EXPECT_TRUE(list->dataArray().empty());
  EXPECT_EQ(list->emptyDataView()->state(), RXEmptyDataView::State::Empty);
}

TEST_F(MemberAssessmentTest, ANewFormStartsAtTheFirstChoicesAndPassSendsTheirIds) {
  auto detail = openDetail();
  EXPECT_EQ(cellText(*detail, Detail::kName, true), "王小红");
  // The branch row's title is a fixed label, not the member's branch.
  EXPECT_EQ(cellText(*detail, Detail::kBranch, false), "申请加入党支部");
  EXPECT_EQ(cellText(*detail, Detail::kMemberType, true), "正式党员");
  EXPECT_EQ(cellText(*detail, Detail::kRankLevel, true), "无");
  // The leading-cadre row starts at "是".
  EXPECT_EQ(cellText(*detail, Detail::kLeadingCadre, true), "是");

  // Row 5 through the picker: "否" sends "0".
  ASSERT_TRUE(driver.tapRow(*detail->tableView(), ui::IndexPath::forRow(Detail::kLeadingCadre, 0)));
  settle();
  auto picker = std::dynamic_pointer_cast<Picker>(navigation->topViewController());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->title(), "是否为领导干部");
  // The picker marks row 0, the current "是".
  EXPECT_EQ(picker->currentSelectedIndex(), 0);
  ASSERT_TRUE(driver.tapRow(*picker->tableView(), ui::IndexPath::forRow(1, 0)));
  settle();
  // Choosing a row pops the picker, and the form shows the new value.
  EXPECT_EQ(navigation->topViewController(), std::static_pointer_cast<ui::ViewController>(detail));
  EXPECT_EQ(cellText(*detail, Detail::kLeadingCadre, true), "否");

  answer(Detail::kAuditPath, {{"code", 200}, {"msg", ""}});
  detail->staffOperation("1");
  settle();
  ASSERT_EQ(requestCount(Detail::kAuditPath), 1u);
  const auto sent = server.requestsTo(api(Detail::kAuditPath)).front();
  EXPECT_EQ(sent.formValue("id"), "7");
  // A pass sends "type" "1" with the ids of the chosen type and level, and "isleader" "0" for "否".
  EXPECT_EQ(sent.formValue("type"), "1");
  EXPECT_EQ(sent.formValue("type_id"), "1");
  EXPECT_EQ(sent.formValue("level_id"), "11");
  EXPECT_EQ(sent.formValue("isleader"), "0");
  EXPECT_EQ(reports, 1);
  // A successful pass reports once and leaves the form.
  EXPECT_NE(navigation->topViewController(), std::static_pointer_cast<ui::ViewController>(detail));
}

TEST_F(MemberAssessmentTest, WithoutMemberTypesPassStopsButRefuseStillSends) {
  base::Value choices = kChoices;
  choices["types"] = base::Value::array();
  auto detail = openDetail(choices);
  // With no member types the type row is blank.
  EXPECT_EQ(cellText(*detail, Detail::kMemberType, true), "");
  detail->staffOperation("1");
  settle();
  auto alert = driver.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "请选择党员类型");
  ASSERT_TRUE(driver.answerAlert("确定"));
  // The pass is stopped by the alert before anything is sent.
  EXPECT_EQ(requestCount(Detail::kAuditPath), 0u);

  answer(Detail::kAuditPath, {{"code", 200}});
  detail->staffOperation("2");
  settle();
  ASSERT_EQ(requestCount(Detail::kAuditPath), 1u);
  const auto sent = server.requestsTo(api(Detail::kAuditPath)).front();
  EXPECT_EQ(sent.formValue("type"), "2");
  // A refusal goes out without a member type; the type_id field is left out of the form entirely.
  for (const auto& field : sent.form) EXPECT_NE(field.first, "type_id");
}

TEST_F(MemberAssessmentTest, ASecondAuditWhileOneRunsIsRefused) {
  auto detail = openDetail();
  // The first audit's reply is held, so the audit is still running when the second is tried.
  hold(Detail::kAuditPath, {{"code", 200}});
  detail->staffOperation("1");
  ASSERT_TRUE(waitForRequests(Detail::kAuditPath, 1));
  // The second operation gets an alert and no request, so only one audit request is ever recorded.
  detail->staffOperation("2");
  auto alert = driver.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "当前无法操作");
  ASSERT_TRUE(driver.answerAlert("确定"));
  releaseHeld();
  settle();
  EXPECT_EQ(requestCount(Detail::kAuditPath), 1u);
  // Once the held reply arrives, the form is no longer uploading.
  EXPECT_FALSE(detail->isUploading());
}

// The officer leaves the form before the server answers: the form that is gone ignores the answer,
// whatever it says. Nothing is said, the list hears of nothing, nothing more is asked and the screen
// the officer went back to stays; the busy overlay ended when the form went.
TEST_F(MemberAssessmentTest, AnAnswerArrivingAfterTheFormWasLeftIsIgnored) {
  const auto lost = testing_support::Reply::text("down", "text/plain", 502);
  struct Case {
    const char* what;
    const char* late;  // the request still out when the officer leaves
    testing_support::Reply reply;
    // `audit` cases open the form normally and then tap pass; the others push a form whose detail
    // or choices request is still held.
    bool audit;        // the officer passed first
  };
  const Case cases[] = {
      {"passed", Detail::kAuditPath, testing_support::Reply::json({{"code", 200}, {"msg", "已通过"}}), true},
      {"pass refused", Detail::kAuditPath, testing_support::Reply::json({{"code", 500}, {"msg", "已处理"}}), true},
      {"pass lost", Detail::kAuditPath, lost, true},
      {"details refused", Detail::kDetailPath, testing_support::Reply::json({{"code", 500}, {"msg", "无此人"}}), false},
      {"choices", Detail::kChoicesPath, testing_support::Reply::json(kChoices), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.clearRequests();
    reports = 0;
    std::weak_ptr<Detail> weak;
    std::optional<LateReply> late;
    {
      std::shared_ptr<Detail> detail;
      if (c.audit) {
        detail = openDetail();
        late.emplace(server, api(c.late), c.reply);
        ASSERT_TRUE(driver.tap(detail->passButton()));
      } else {
        answer(Detail::kDetailPath, {{"code", 200}, {"data", {{"id", "7"}, {"name", "王小红"}}}});
        answer(Detail::kChoicesPath, kChoices);
        // The reply is held before the form is pushed, so the form's own load is the request left
        // outstanding.
        late.emplace(server, api(c.late), c.reply);
        show(std::make_shared<ui::ViewController>());
        detail = ui::Storyboard::instantiateAs<Detail>(Detail::kStoryboard, Detail::kIdentifier);
        detail->staffId = "7";
        detail->operationResultBlock = [this] { ++reports; };
        navigation->pushViewController(detail, false);
      }
      weak = detail;
      ASSERT_TRUE(waitForRequests(c.late, 1));
      testing::Driver::pump();
      // The busy overlay is up while the request is out, before the form is left.
      ASSERT_TRUE(VQProgressHUD::isVisible());
      navigation->popViewController(false);
    }
    const std::string said = VQProgressHUD::lastMessage();
    ASSERT_TRUE(testing::Driver::stopMoving());
    testing::Driver::pump();
    // The form must be freed once popped, before any reply.
    ASSERT_TRUE(weak.expired()) << weak.use_count();
    EXPECT_FALSE(VQProgressHUD::isVisible()) << "the busy overlay outlives the form";
    const auto below = navigation->topViewController();
    // The request count before the late reply; the reply must send nothing new.
    const size_t asked = server.requestCount();
    // Whatever the late reply says, it must not report, show a message, request more or change the
    // visible screen.
    late->letGo();
    settle();
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(VQProgressHUD::isVisible());
    EXPECT_EQ(VQProgressHUD::lastMessage(), said);
    EXPECT_EQ(server.requestCount(), asked);
    EXPECT_EQ(navigation->topViewController(), below);
  }
}

TEST_F(MemberAssessmentTest, TheTypedPickerMarksTheFirstMatchAndReportsTheTappedRow) {
  struct Case {
    std::vector<VQSelectedItemModel> choices;
    std::string defaultContent;
    int64_t marked;
  };
  // A default matching a row marks that row. With duplicate names the first match, 0, is marked.
  // No match, or no rows, marks -1.
  const Case cases[] = {
      {{{"1", "是"}, {"0", "否"}}, "否", 1},
      {{{"1", "甲"}, {"2", "甲"}}, "甲", 0},
      {{{"1", "是"}}, "不在其中", -1},
      {{}, "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.defaultContent);
    show(std::make_shared<ui::ViewController>());
    std::vector<std::pair<int64_t, int64_t>> reported;
    auto picker = ui::Storyboard::instantiateAs<Picker>(Picker::kStoryboard, Picker::kIdentifier);
    picker->dataArray = c.choices;
    picker->defaultContent = c.defaultContent;
    // cellIndex is passed back untouched with the tapped row, giving the pair (4, 0) below.
    picker->cellIndex = 4;
    picker->saveSuccessBlock = [&](int64_t cell, int64_t row) { reported.emplace_back(cell, row); };
    push(picker);
    EXPECT_EQ(picker->currentSelectedIndex(), c.marked);
    EXPECT_EQ(picker->numberOfRowsInSection(*picker->tableView(), 0), c.choices.size());
    // With no rows there is nothing to tap.
    if (c.choices.empty()) continue;
    ASSERT_TRUE(driver.tapRow(*picker->tableView(), ui::IndexPath::forRow(0, 0)));
    settle();
    EXPECT_EQ(reported, (std::vector<std::pair<int64_t, int64_t>>{{4, 0}}));
    // Reporting the tap also closes the picker.
    EXPECT_NE(navigation->topViewController(), std::static_pointer_cast<ui::ViewController>(picker));
  }
}

TEST_F(MemberAssessmentTest, TheConfirmingPickerReportsOnlyOnDone) {
  const std::vector<base::Value> choices = {{{"name", "按月"}}, {{"name", "按年"}}, {{"name", "自定义"}}};
  std::vector<base::Value> reported;
  auto openPicker = [&] {
    show(std::make_shared<ui::ViewController>());
    auto picker = ui::Storyboard::instantiateAs<ConfirmingPicker>(ConfirmingPicker::kStoryboard, ConfirmingPicker::kIdentifier);
    picker->dataArray = choices;
    picker->callback = [&](const base::Value& chosen) { reported.push_back(chosen); };
    return push(picker);
  };
  auto picker = openPicker();
  // The confirming picker starts with the first choice selected.
  ASSERT_TRUE(picker->currentSelected);
  EXPECT_EQ(*picker->currentSelected, choices[0]);
  ASSERT_TRUE(driver.tapRow(*picker->tableView(), ui::IndexPath::forRow(2, 0)));
  ASSERT_TRUE(driver.tapRow(*picker->tableView(), ui::IndexPath::forRow(1, 0)));
  // Taps only move the selection; nothing is reported until "完成".
  EXPECT_TRUE(reported.empty());
  ASSERT_TRUE(driver.tap("完成"));
  settle();
  // "完成" reports the last row tapped, "按年", and only once.
  EXPECT_EQ(reported, std::vector<base::Value>{choices[1]});

  reported.clear();
  picker = openPicker();
  ASSERT_TRUE(driver.tapRow(*picker->tableView(), ui::IndexPath::forRow(2, 0)));
  // Leaving without "完成" reports nothing, even after a tap.
  navigation->popViewController(false);
  settle();
  EXPECT_TRUE(reported.empty());
}
