// The two forms' own behaviour: choices and what they clear, dates in the form's zone, the
// department form's key work task and leave sheet, and the pickers.
#include <gtest/gtest.h>

#include "core/ui/VQBaseNavigationController.h"
#include "features/activity/VQActivityDatePicker.h"
#include "features/activity/VQActivityPickers.h"
#include "platform/base/TimeZone.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlaceholderTextView.h"
#include "tests/support/KeyWindow.h"
#include "tests/features/activity/ActivityFormFixture.h"
#include "tests/support/DrawnPixels.h"
#include "widgets/VQExpandableTextCell.h"

using namespace activity_test;

namespace {

class ActivityFormsTest : public ActivityFormTest {
 protected:
  template <typename T>
  std::shared_ptr<T> topPicker() {
    return std::dynamic_pointer_cast<T>(navigation->topViewController());
  }
  std::vector<bool> ticks(const std::shared_ptr<VQActivityPickerViewController>& picker) {
    std::vector<bool> marks;
    auto& table = *picker->tableView();
    for (size_t s = 0; s < table.numberOfSections(); ++s) {
      for (size_t r = 0; r < table.numberOfRowsInSection(s); ++r) {
        auto cell = driver.showRow(table, {s, r});
        marks.push_back(cell && cell->accessoryType() == ui::TableViewCellAccessoryType::Checkmark);
      }
    }
    return marks;
  }
  void tapRow(const std::shared_ptr<VQActivityPickerViewController>& picker, size_t section, size_t row) {
    ASSERT_TRUE(driver.tapRow(*picker->tableView(), {section, row}));
    settle();
  }
  void select(const std::shared_ptr<VQActivityIssueForm>& form, size_t section) {
    ASSERT_TRUE(driver.tapRow(*form->tableView(), {section, 0}));
    settle();
  }
  // A tap into the time row's text: editing begins and the date wheel comes up.
  void editTime(const std::shared_ptr<VQActivityIssueForm>& form, size_t section) {
    auto cell = std::dynamic_pointer_cast<VQExpandableTextCell>(driver.showRow(*form->tableView(), {section, 0}));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver.tap(cell->textView().sharedThis<ui::View>()));
    settle();
  }
  // The day on the wheel confirmed with the bar's "确定".
  void confirmDay(const std::shared_ptr<Department>& form) {
    editTime(form, Department::kTimeRow);
    ASSERT_TRUE(driver.tap("确定"));
    settle();
  }
};

TEST_F(ActivityFormsTest, ChoosingATypeGroupsAndMembersClearsWhatDependsOnThem) {
  auto form = openBranch();
  select(form, Branch::kTypeRow);
  auto types = topPicker<VQReleaseActivityTypesViewController>();
  ASSERT_TRUE(types);
  EXPECT_EQ(ticks(types), (std::vector<bool>{true, false}));  // nothing chosen yet: the first
  tapRow(types, 0, 1);
  ASSERT_TRUE(driver.tap(VQActivityPickerViewController::kFinish));
  settle();
  EXPECT_TRUE(form->isShowActivityTypeBranchCell);

  // A group type with no group chosen: the member rows ask for a group first.
  select(form, Branch::kDueRow);
  auto alert = driver.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "请先选择党小组");
  ASSERT_TRUE(driver.answerAlert("确定"));

  select(form, Branch::kGroupRow);
  auto groups = topPicker<VQReleaseMembersViewController>();
  ASSERT_TRUE(groups);
  EXPECT_EQ(ticks(groups), (std::vector<bool>{true, true, true}));  // nothing chosen yet: all
  tapRow(groups, 0, 2);
  ASSERT_TRUE(driver.tap(VQActivityPickerViewController::kFinish));
  settle();
  EXPECT_EQ(form->getActivityTypeBranchCellText(), "第一党小组");

  select(form, Branch::kDueRow);
  auto due = topPicker<VQReleaseMembersViewController>();
  ASSERT_TRUE(due);
  ASSERT_EQ(due->dataArray.size(), 2u);  // the members of group g1
  EXPECT_EQ(ticks(due), (std::vector<bool>{true, true, true}));
  ASSERT_TRUE(driver.tap(VQActivityPickerViewController::kFinish));
  settle();
  EXPECT_EQ(form->getDueMembersDescription(), "2人：张三，王五");

  select(form, Branch::kActualRow);
  auto actual = topPicker<VQReleaseMembersViewController>();
  ASSERT_TRUE(actual);
  ASSERT_EQ(actual->dataArray.size(), 2u);  // the due members
  tapRow(actual, 0, 1);                     // 张三 not present
  ASSERT_TRUE(driver.tap(VQActivityPickerViewController::kFinish));
  settle();
  EXPECT_EQ(form->getActualMembersDescription(), "1人：王五");

  // New due members clear the actual ones.
  select(form, Branch::kDueRow);
  auto dueAgain = topPicker<VQReleaseMembersViewController>();
  ASSERT_TRUE(dueAgain);
  EXPECT_EQ(ticks(dueAgain), (std::vector<bool>{true, true, true}));
  tapRow(dueAgain, 0, 2);  // 王五 no longer due
  ASSERT_TRUE(driver.tap(VQActivityPickerViewController::kFinish));
  settle();
  EXPECT_EQ(form->getDueMembersDescription(), "1人：张三");
  EXPECT_TRUE(form->issueModel.actualMembers.empty());
  driver.showRow(*form->tableView(), {Branch::kActualRow, 0});
  EXPECT_TRUE(driver.hasText("1人：张三"));
  EXPECT_FALSE(driver.hasText("1人：王五")) << "the actual row still shows the members it had";

  // A type without groups hides the groups row and drops the chosen groups, keeps the members and
  // offers the whole branch.
  select(form, Branch::kTypeRow);
  auto again = topPicker<VQReleaseActivityTypesViewController>();
  EXPECT_EQ(ticks(again), (std::vector<bool>{false, true}));
  tapRow(again, 0, 0);
  ASSERT_TRUE(driver.tap(VQActivityPickerViewController::kFinish));
  settle();
  EXPECT_FALSE(form->isShowActivityTypeBranchCell);
  EXPECT_LT(form->tableView()->rectForRowAtIndexPath({Branch::kGroupRow, 0}).height(), 1);
  EXPECT_LT(form->tableView()->rectForHeaderInSection(Branch::kGroupRow).height(), 1);
  EXPECT_TRUE(form->issueModel.activityTypeBranch.empty());
  EXPECT_EQ(form->issueModel.dueMembers.size(), 1u);
  select(form, Branch::kDueRow);
  auto whole = topPicker<VQReleaseMembersViewController>();
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->dataArray.size(), 3u);
  EXPECT_EQ(ticks(whole), (std::vector<bool>{false, true, false, false}));  // 张三 stays due
}

// A reopened draft names a member the branch no longer has: the form publishes without it.
TEST_F(ActivityFormsTest, ADraftsMemberGoneFromTheBranchIsNotSent) {
  answer("Activitybox/BoxInfo", {{"code", 200},
                                 {"data",
                                  {{"title", "草稿"},
                                   {"time", "2026-01-02"},
                                   {"place", "礼堂"},
                                   {"compere", "李四"},
                                   {"class_id", "1"},
                                   {"due", base::Value::array({"7", "404", "9"})},
                                   {"actual", base::Value::array({"404", "9"})},
                                   {"content", "正文"}}}});
  auto form = openBranch([](Branch& f) { f.draftId = "5"; });
  driver.showRow(*form->tableView(), {Branch::kDueRow, 0});
  EXPECT_TRUE(driver.hasText("2人：张三，李四"));
  publishThroughPassword();
  auto sent = lastForm("Publish/BranchActPublish");
  EXPECT_EQ(sent["due"], "7,9");
  EXPECT_EQ(sent["due_num"], "2");
  EXPECT_EQ(sent["actual"], "9");
}

TEST_F(ActivityFormsTest, TheMemberPickerOpensWithEverythingChosenAndAllTogglesEverything) {
  const std::vector<base::Value> items = {{{"id", "1"}, {"name", "甲"}}, {{"id", "2"}, {"name", "乙"}}};
  std::vector<base::Value> result = {base::Value("unset")};
  auto picker = [&](std::vector<base::Value> data, std::vector<base::Value> selected = {}) {
    auto p = std::make_shared<VQReleaseMembersViewController>();
    p->dataArray = std::move(data);
    p->selectedMembers = std::move(selected);
    p->callback = [&](const std::vector<base::Value>& chosen) { result = chosen; };
    show(p);
    return p;
  };

  // Nothing chosen: everything is, and "完成" at once returns every item.
  auto untouched = picker(items);
  EXPECT_EQ(ticks(untouched), (std::vector<bool>{true, true, true}));
  ASSERT_TRUE(driver.tap(VQActivityPickerViewController::kFinish));
  EXPECT_EQ(result, items);

  auto p = picker(items);
  tapRow(p, 0, 0);
  EXPECT_EQ(ticks(p), (std::vector<bool>{false, false, false}));
  tapRow(p, 0, 0);
  EXPECT_EQ(ticks(p), (std::vector<bool>{true, true, true}));
  tapRow(p, 0, 2);
  EXPECT_EQ(ticks(p), (std::vector<bool>{false, true, false}));
  tapRow(p, 0, 1);
  ASSERT_TRUE(driver.tap(VQActivityPickerViewController::kFinish));
  EXPECT_TRUE(result.empty());

  // A choice is kept as it was handed in.
  auto chosen = picker(items, {items[1]});
  EXPECT_EQ(ticks(chosen), (std::vector<bool>{false, false, true}));

  auto empty = picker({});
  EXPECT_EQ(ticks(empty), (std::vector<bool>{true}));
  ASSERT_TRUE(driver.tap(VQActivityPickerViewController::kFinish));
  EXPECT_TRUE(result.empty());
}

TEST_F(ActivityFormsTest, TheTaskPickerHoldsAtMostOneTask) {
  auto picker = std::make_shared<VQSectionSelectedViewController>();
  picker->dataArray = base::Value::array(
      {{{"name", "重点工作"}, {"children", base::Value::array({{{"id", "31"}, {"name", "理论武装"}}, {{"id", "32"}, {"name", "组织建设"}}})}},
       {{"name", "空组"}, {"children", "junk"}}});
  picker->selectedMembers = {{{"id", "32"}, {"name", "组织建设"}}};
  std::optional<std::vector<base::Value>> result;
  picker->callback = [&](const std::vector<base::Value>& chosen) { result = chosen; };
  show(picker);
  EXPECT_EQ(ticks(picker), (std::vector<bool>{false, true}));
  tapRow(picker, 0, 0);
  EXPECT_EQ(ticks(picker), (std::vector<bool>{true, false}));
  tapRow(picker, 0, 0);
  EXPECT_EQ(ticks(picker), (std::vector<bool>{false, false}));
  ASSERT_TRUE(driver.tap(VQActivityPickerViewController::kFinish));
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->empty());
}

// The draft's task is made with "id" before "name"; the server's tree sends its keys the other way
// round. The picker ticks it all the same, and a tap on it clears the choice.
TEST_F(ActivityFormsTest, ADraftsTaskIsTickedWhateverTheOrderOfItsKeys) {
  answer("Activitybox/BoxInfo",
         {{"code", 200},
          {"data",
           {{"title", "专题学习"},
            {"regimen_id", "31"},
            {"regimen_name", "理论武装"},
            {"regimen_arr", base::Value::array({{{"name", "重点工作"},
                                                 {"children", base::Value::array({{{"name", "组织建设"}, {"id", "32"}},
                                                                                  {{"name", "理论武装"}, {"id", "31"}}})}}})}}}});
  auto form = openDepartment([](Department& f) { f.draftId = "8"; });
  ASSERT_TRUE(form->isShowWorkTaskCell);
  select(form, Department::kTaskRow);
  auto picker = topPicker<VQSectionSelectedViewController>();
  ASSERT_TRUE(picker);
  EXPECT_EQ(ticks(picker), (std::vector<bool>{false, true}));
  tapRow(picker, 0, 1);
  EXPECT_EQ(ticks(picker), (std::vector<bool>{false, false}));
  ASSERT_TRUE(driver.tap(VQActivityPickerViewController::kFinish));
  settle();
  EXPECT_EQ(form->issueModel.workTaskArray, base::Value::array());
}

TEST_F(ActivityFormsTest, TheDateTextIsTheCalendarDayInTheFormsZoneOnADeviceInAnyZone) {
  struct Case {
    const char* zone;
    double instant;  // seconds since 1970
    const char* text;
  };
  const std::vector<Case> cases = {
      {"America/New_York", 1767038400, "2025-12-30"},  // 2025-12-29 20:00 UTC: Tuesday 04:00 in +0800
      {"Europe/Berlin", 1767225599, "2026-01-01"},     // the last second of 2025 in UTC
      {"Asia/Shanghai", 1767110400, "2025-12-31"},     // 2025-12-30 16:00 UTC
  };
  for (const auto& c : cases) {
    base::TimeZone::setCurrent(*base::TimeZone::named(c.zone));
    auto form = openBranch();
    form->datePicker->setDate(base::Date(c.instant));
    editTime(form, Branch::kTimeRow);
    EXPECT_EQ(form->issueModel.time, c.text) << c.zone;
    EXPECT_EQ(form->datePicker->timeZone().identifier(), VQActivityDatePicker::formZone().identifier());
  }
  base::TimeZone::resetCurrent();
}

TEST_F(ActivityFormsTest, ANewDateReloadsTheTasksAndClearsTheChosenOne) {
  answer("Publish/RegimenList",
         {{"code", 200},
          {"data", base::Value::array({{{"name", "重点工作"}, {"children", base::Value::array({{{"id", "31"}, {"name", "理论武装"}}})}}})}});
  auto form = openDepartment();
  fill(form->issueModel);
  confirmDay(form);
  settle();
  EXPECT_TRUE(form->isShowWorkTaskCell);
  form->issueModel.workTaskArray = base::Value::array({{{"id", "31"}, {"name", "理论武装"}}});
  confirmDay(form);
  settle();
  EXPECT_EQ(form->issueModel.workTaskArray, base::Value::array());
  EXPECT_EQ(lastForm("Publish/RegimenList")["time"], form->issueModel.time.value_or("?"));

  // A date without tasks hides the row and clears the task chosen before: none is sent.
  form->issueModel.workTaskArray = base::Value::array({{{"id", "31"}, {"name", "理论武装"}}});
  answer("Publish/RegimenList", {{"code", 200}, {"data", base::Value::array()}});
  confirmDay(form);
  settle();
  EXPECT_FALSE(form->isShowWorkTaskCell);
  publishThroughPassword();
  EXPECT_EQ(lastForm("Publish/UnitActPublish")["regimen_id"], "");
}

// A draft without a task tree hides the task row, yet its own task stays chosen and goes out again
// with the next save and the publish.
TEST_F(ActivityFormsTest, ADraftWithoutATaskTreeKeepsItsTask) {
  answer("Activitybox/BoxInfo", {{"code", 200},
                                 {"data",
                                  {{"title", "专题学习"},
                                   {"time", "2026-01-04"},
                                   {"dept_id", "21"},
                                   {"class_id", "11"},
                                   {"regimen_id", "31"},
                                   {"regimen_name", "理论武装"},
                                   {"content", "学习讨论"}}}});
  answer("Activitybox/ModifyActBox", {{"code", 200}, {"msg", "ok"}, {"cover", ""}});
  auto form = pushForm<Department>([](Department& f) { f.draftId = "8"; });
  settle();
  EXPECT_FALSE(form->isShowWorkTaskCell);
  EXPECT_LT(form->tableView()->rectForRowAtIndexPath({Department::kTaskRow, 0}).height(), 1);
  EXPECT_FALSE(driver.hasText("理论武装"));

  ASSERT_TRUE(tapBack());
  ASSERT_TRUE(driver.answerAlert("保存草稿"));
  settle();
  ASSERT_EQ(requestCount("Activitybox/ModifyActBox"), 1u);
  EXPECT_EQ(lastForm("Activitybox/ModifyActBox")["regimen_id"], "31");
  EXPECT_EQ(lastForm("Activitybox/ModifyActBox")["id"], "8");
}

TEST_F(ActivityFormsTest, ADraftWithoutATaskTreePublishesItsTask) {
  answer("Activitybox/BoxInfo", {{"code", 200},
                                 {"data",
                                  {{"title", "专题学习"},
                                   {"time", "2026-01-04"},
                                   {"dept_id", "21"},
                                   {"class_id", "11"},
                                   {"regimen_id", "31"},
                                   {"regimen_name", "理论武装"},
                                   {"regimen_arr", base::Value::array()},
                                   {"content", "学习讨论"}}}});
  auto form = openDepartment([](Department& f) { f.draftId = "8"; });
  EXPECT_FALSE(form->isShowWorkTaskCell);
  publishThroughPassword();
  ASSERT_EQ(requestCount("Publish/UnitActPublish"), 1u);
  EXPECT_EQ(lastForm("Publish/UnitActPublish")["regimen_id"], "31");
}

// Pushed on the app's red bar the way the publish chooser opens them, each form draws its "发布" in
// the bar's tint (white), not in the default blue.
TEST_F(ActivityFormsTest, ThePublishButtonIsDrawnInTheBarsTint) {
  const std::pair<const char*, const char*> forms[] = {{Branch::kStoryboard, Branch::kIdentifier},
                                                       {Department::kStoryboard, Department::kIdentifier}};
  for (const auto& [storyboard, identifier] : forms) {
    SCOPED_TRACE(identifier);
    navigation = ui::NavigationController::withRoot<VQBaseNavigationController>(std::make_shared<ui::ViewController>());
    window = showInKeyWindow(navigation);
    push(ui::Storyboard::instantiate(storyboard, identifier));
    ui::NavigationBar& bar = navigation->navigationBar();
    std::shared_ptr<ui::Button> publish;
    for (const auto& view : bar.subviews()) {
      auto button = std::dynamic_pointer_cast<ui::Button>(view);
      if (button && button->currentTitle() == "发布") publish = button;
    }
    ASSERT_TRUE(publish) << "no 发布 in the bar";
    EXPECT_EQ(bar.tintColor(), gfx::Color::whiteColor());
    EXPECT_EQ(publish->titleLabel().textColor(), bar.tintColor());
  }
}

TEST_F(ActivityFormsTest, CancellingTheLeaveSheetKeepsWhatWasTyped) {
  auto form = pushForm<Department>();
  form->issueModel.title = "写了一半";
  ASSERT_TRUE(tapBack());
  auto sheet = driver.currentAlert();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->buttons, (std::vector<std::string>{"保存草稿", "放弃编辑", "取消"}));
  ASSERT_TRUE(driver.answerAlert("取消"));
  settle();
  EXPECT_EQ(navigation->topViewController(), form);
  EXPECT_EQ(form->issueModel.title, "写了一半");
}

TEST_F(ActivityFormsTest, DepartmentChecksComeInOrder) {
  struct Case {
    std::function<void(VQPartyDepartmentActivityIssueModel&)> spoil;
    const char* message;
  };
  const std::vector<Case> cases = {
      {[](auto& m) { m.title.reset(); m.branchType.reset(); }, "请输入活动标题"},
      {[](auto& m) { m.title = std::string(31, 'x'); }, "活动标题不得超过30字"},
      {[](auto& m) { m.time.reset(); }, "请输入活动时间"},
      {[](auto& m) { m.activityType.reset(); }, "请输入活动形式"},
      {[](auto& m) { m.content = " \n "; }, "请输入活动内容"},
      {[](auto& m) { m.branchType.reset(); }, "请选择党委/党总支"},
  };
  auto form = openDepartment();
  for (const auto& c : cases) {
    form->issueModel = {};
    fill(form->issueModel);
    c.spoil(form->issueModel);
    form->publishActivity();
    auto alert = driver.currentAlert();
    ASSERT_TRUE(alert) << c.message;
    EXPECT_EQ(alert->title, c.message);
    ASSERT_TRUE(driver.answerAlert("确定"));
  }
  form->issueModel = {};
  fill(form->issueModel);
  form->issueModel.title = std::string(30, 'x');
  publishThroughPassword();
  EXPECT_EQ(requestCount("Publish/UnitActPublish"), 1u);
}

}  // namespace

// The abstract's long title wraps inside its 80-point header, within the row's margins, and stands
// on its row with the gap the one-line titles leave above theirs; the room left is above it.
TEST_F(ActivityFormsTest, TheAbstractTitleWrapsWithinItsHeaderAndStandsOnItsRow) {
  auto form = openDepartment();
  auto& table = *form->tableView();
  const gfx::Rect abstract = table.rectForHeaderInSection(Department::kAbstractRow);
  const gfx::Rect content = table.rectForHeaderInSection(Department::kContentRow);
  table.scrollRectToVisible({abstract.minX(), abstract.minY(), abstract.width(), content.maxY() - abstract.minY()}, false);
  settle();
  const auto picture = drawn::picture(table);
  // The header's rows of ink, in points from its top: the first and the last one.
  auto inkRows = [&](size_t section) {
    gfx::Rect header = table.rectForHeaderInSection(section);
    header.origin.y -= table.bounds().y();
    std::pair<double, double> rows{-1, -1};
    for (double y = 0; y < header.height(); y += 0.5) {
      if (drawn::count(*picture, {header.minX(), header.minY() + y, header.width(), 0.5}, drawn::dark) == 0) continue;
      if (rows.first < 0) rows.first = y;
      rows.second = y + 0.5;
    }
    return rows;
  };
  gfx::Rect header = table.rectForHeaderInSection(Department::kAbstractRow);
  ASSERT_EQ(header.height(), 80);
  const auto [top, bottom] = inkRows(Department::kAbstractRow);
  ASSERT_GE(top, 0) << "no title drawn";
  const auto [oneTop, oneBottom] = inkRows(Department::kContentRow);
  ASSERT_GE(oneTop, 0);
  const double oneLineGap = content.height() - oneBottom;
  EXPECT_NEAR(80 - bottom, oneLineGap, 2) << "the gap under the title differs from the other headers'";
  EXPECT_GT(top, 15) << "the title sits against the row above";
  EXPECT_GT(bottom - top, 3 * 13) << "fewer than three lines";
  header.origin.y -= table.bounds().y();
  EXPECT_EQ(drawn::count(*picture, {header.maxX() - 14, header.minY(), 14, 80}, drawn::dark), 0u)
      << "the title runs off the right edge";
}

// The content row has no icon: its text view starts 5 points in, 40 points left of the placeholders
// of the rows with one, and its text wraps only at the row's full width.
TEST_F(ActivityFormsTest, TheContentRowWithoutAnIconUsesTheRowsFullWidth) {
  // The first column of the row's ink from `from` on: placeholder grey and icon ink, on the row's white.
  const auto startOfInk = [&](ui::TableView& table, size_t section, double from) {
    driver.showRow(table, {section, 0});
    settle();
    auto cell = table.cellForRowAtIndexPath({section, 0});
    if (!cell) return -1.0;
    const auto picture = drawn::picture(*cell);
    const auto ink = [](gfx::Pixel p) { return p.a > 128 && p.r + p.g + p.b < 3 * 235; };
    // Above the separator at the row's foot.
    for (double x = from; x < cell->bounds().width(); x += 0.5) {
      if (drawn::count(*picture, {x, 2, 0.5, cell->bounds().height() - 5}, ink) > 0) return x;
    }
    return -1.0;
  };
  auto form = openDepartment();
  auto& table = *form->tableView();
  const double icon = startOfInk(table, Department::kTitleRow, 0);
  ASSERT_GE(icon, 0);
  // Past the icon's 40-point place.
  const double placeholder = startOfInk(table, Department::kTitleRow, icon + 25);
  ASSERT_GE(placeholder, 0);
  EXPECT_NEAR(startOfInk(table, Department::kContentRow, 0), placeholder - 40, 1);

  // A line of wide characters that the full width holds and a row beside an icon would wrap.
  auto cell = std::dynamic_pointer_cast<VQExpandableTextCell>(driver.showRow(table, {Department::kContentRow, 0}));
  ASSERT_TRUE(cell);
  const double full = cell->contentView().bounds().width() - 10;
  const int fits = static_cast<int>(full / 16);
  ASSERT_GT(fits * 16, full - 40) << "the line would fit beside an icon too";
  std::string line;
  for (int i = 0; i < fits; ++i) line += "字";
  // The height of the typed text's ink in the row.
  const auto inkHeight = [&] {
    settle();
    auto shown = table.cellForRowAtIndexPath({Department::kContentRow, 0});
    const auto picture = drawn::picture(*shown);
    double top = -1, bottom = -1;
    for (double y = 0; y < shown->bounds().height(); y += 0.5) {
      if (drawn::count(*picture, {0, y, shown->bounds().width(), 0.5}, drawn::dark) == 0) continue;
      if (top < 0) top = y;
      bottom = y + 0.5;
    }
    return bottom - top;
  };
  ASSERT_TRUE(driver.tap(cell->textView().sharedThis<ui::View>()));
  ASSERT_TRUE(driver.typeText(line));
  EXPECT_LT(inkHeight(), 20) << "one line";
  ASSERT_TRUE(driver.typeText("字"));
  EXPECT_GT(inkHeight(), 30) << "wraps past the width";
}
