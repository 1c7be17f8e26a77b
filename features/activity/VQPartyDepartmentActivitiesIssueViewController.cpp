/*
 * Drives the department activity form. loadRequestInfo fetches the committee and activity-form
 * lists; for a draft it then asks for the draft, and applyDraft matches the draft's data against
 * those lists. Confirming a date on the time bar asks "Publish/RegimenList" for that date's key
 * work task tree. The task row shows only when some group of the tree has children, and each new
 * list clears the chosen task. The rows from makeRows read and write issueModel directly, the
 * pickers write their choices back into it, and canIssue and wireParameters check it and turn it
 * into the request.
 */
#include "features/activity/VQPartyDepartmentActivitiesIssueViewController.h"

#include <algorithm>

#include "core/login/VQPublishSteps.h"
#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQProgressOverlay.h"
#include "features/activity/VQActivityDatePicker.h"
#include "features/activity/VQActivityPickers.h"
#include "platform/base/Strings.h"
#include "platform/base/Verify.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "widgets/VQExpandableTextCell.h"

using Page = VQPartyDepartmentActivitiesIssueViewController;

namespace {

// The abstract's example runs over several lines.
constexpr double kAbstractHeaderHeight = 80;

// Gives empty text when the list is no array or has no element; otherwise it gives the first
// element's "name".
std::string firstTaskName(const base::Value& tasks) {
  return tasks.is_array() && !tasks.empty() ? base::stringValue(tasks.front(), "name") : std::string();
}

}  // namespace

unsigned Page::uploadMaskType() const { return VQProgressOverlay::MaskTypeNone; }

// One group with tasks is enough: for [{"children":[]},{"children":[{…}]}] the second group makes
// the result true. Groups without "children", or with a non-array "children", count as empty.
bool Page::hasTasks(const base::Value& groups) {
  if (!groups.is_array()) return false;
  for (const base::Value& group : groups) {
    const base::Value* children = base::member(group, "children");
    if (children && children->is_array() && !children->empty()) return true;
  }
  return false;
}

// --- requests

void Page::loadRequestInfo() {
  // With a draft, the HUD stays up into the draft request. This function dismisses it only on
  // failure or when no draft follows.
  VQProgressHUD::showWithMaskType(VQProgressOverlay::MaskTypeClear);
  auto failed = [](Page& page) {
    VQProgressHUD::dismiss();
    page.offerRetry("活动形式加载失败，是否重新加载", "加载", [](VQActivityIssueForm& f) {
      static_cast<Page&>(f).loadRequestInfo();
    });
  };
  VQNetworking::sharedInstance().POST(
      "Publish/BeforeUnitPublish", VQUserHelper::sharedInstance().tokenParameters(),
      guarded<Page>([failed](Page& page, const VQNetworking::Task&, const base::Value& reply) {
        const base::Value* types = base::member(reply, "types");
        const base::Value* units = base::member(reply, "units");
        // A reply missing "types" or "units" is accepted, and the missing list becomes empty. Only
        // a non-200 code, or a list that is present but not an array, counts as failure and offers
        // a retry.
        if (base::intValue(reply, "code") != 200 || (types && !types->is_array()) || (units && !units->is_array())) {
          failed(page);
          return;
        }
        page.activityTypes = types ? *types : base::Value::array();
        page.activityBranches = units ? *units : base::Value::array();
        // The draft is requested only after both lists are stored, because applyDraft looks up the
        // draft's committee and form in them.
        if (!page.draftId.empty()) {
          page.getDraftInfoRequest();
        } else {
          VQProgressHUD::dismiss();
        }
      }),
      guarded<Page>([failed](Page& page, const VQNetworking::Task&, const base::Error&) { failed(page); }));
}

void Page::requestWorkTaskData() {
  VQProgressHUD::showWithStatus("正在获取工作任务列表", VQProgressOverlay::MaskTypeNone);
  base::Value parameters = VQUserHelper::sharedInstance().tokenParameters();
  // A date never picked goes out as null.
  parameters["time"] = textOrNull(issueModel.time);
  VQNetworking::sharedInstance().POST(
      "Publish/RegimenList", parameters,
      whileCurrent<Page>([](Page& page, const VQNetworking::Task&, const base::Value& reply) {
        const base::Value* data = base::member(reply, "data");
        // A null or absent "data" means the date has no tasks; only a value of some other kind is
        // treated as an error.
        if (base::intValue(reply, "code") != 200 || (data && !data->is_null() && !data->is_array())) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        VQProgressHUD::showSuccessWithStatus("获取成功");
        // Any task chosen for an earlier date is dropped and the task row goes back to 44 high.
        // The new tree then decides whether the row shows.
        page.issueModel.workTaskArray = base::Value::array();
        page.cellHeight[kTaskRow] = 44;
        if (data && hasTasks(*data)) {
          page.isShowWorkTaskCell = true;
          page.workTaskArray = *data;
        } else {
          page.isShowWorkTaskCell = false;
        }
        page.tableView()->reloadData();
      }),
      whileCurrent<Page>([](Page&, const VQNetworking::Task&, const base::Error& error) {
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      }));
}

// --- checks and parameters

bool Page::canIssue() {
  const auto& m = issueModel;
  std::optional<std::string> failure;
  // Checks follow row order, except that the committee, the first row, is checked last; only the
  // first failure is shown. The title is measured in UTF-16 units, so a 31-character title fails.
  // Content is tested with isBlankText, title and time with isEmptyText. The abstract and the task
  // are optional and never checked.
  if (isEmptyText(m.title)) failure = "请输入活动标题";
  else if (base::utf16Length(*m.title) > VQPartyDepartmentActivityIssueModel::kTitleLimit) failure = "活动标题不得超过30字";
  else if (isEmptyText(m.time)) failure = "请输入活动时间";
  else if (!m.activityType || m.activityType->name.empty()) failure = "请输入活动形式";
  else if (isBlankText(m.content)) failure = "请输入活动内容";
  else if (!m.branchType || m.branchType->vqid.empty()) failure = "请选择党委/党总支";
  if (failure) showAlert(*failure);
  return !failure;
}

// A draft's own task goes out again even while the row is hidden (a draft without a task tree):
// only a new date's task list clears it.
base::Value Page::wireParameters() {
  // The token is written into the model on every call, so publish and draft requests both carry
  // the current one.
  issueModel.token = VQUserHelper::sharedInstance().token();
  return issueModel.parameters();
}

base::Value Page::publishParameters() { return wireParameters(); }
base::Value Page::draftParameters() { return wireParameters(); }

// --- rows

std::shared_ptr<ui::View> Page::timeBar() {
  // Built on first use and kept in timeBar_; later calls return the same bar.
  if (timeBar_) return timeBar_;
  const double width = ui::Screen::main().bounds().width();
  auto bar = std::make_shared<ui::View>(gfx::Rect{0, 0, width, 50});
  bar->setBackgroundColor(gfx::Color::white(0.98, 1));
  bar->setOpaque(true);
  // Hairlines sit at the top and bottom of the bar: 49.5 is the bar's height of 50 less the line's
  // 0.5.
  for (double y : {0.0, 49.5}) {
    auto line = std::make_shared<ui::View>(gfx::Rect{0, y, width, 0.5});
    line->setBackgroundColor(gfx::Color::lightGrayColor());
    bar->addSubview(line);
  }
  auto cancel = ui::Button::make(ui::ButtonType::System);
  cancel->setFrame({5, 5, 80, 40});
  cancel->setTitle("取消");
  cancel->setTitleColor(gfx::Color::blackColor());
  cancel->addAction(ui::ControlEventTouchUpInside, guarded<Page>([](Page& page, ui::Control&) { page.inputAccessoryViewCancel(); }));
  auto ensure = ui::Button::make(ui::ButtonType::System);
  // Placing the button at width - 85 leaves 5 points on the right, matching the cancel button's
  // left margin. On a 375-wide screen it spans 290 to 370.
  ensure->setFrame({width - 85, 5, 80, 40});
  ensure->setTitle("确定");
  ensure->setTitleColor(gfx::Color::blackColor());
  ensure->addAction(ui::ControlEventTouchUpInside, guarded<Page>([](Page& page, ui::Control&) { page.inputAccessoryViewEnsure(); }));
  bar->addSubview(cancel);
  bar->addSubview(ensure);
  timeBar_ = bar;
  return bar;
}

void Page::inputAccessoryViewCancel() { view()->endEditing(true); }

void Page::inputAccessoryViewEnsure() {
  // The wheel's date goes into the field before editing ends, so the request that follows sends
  // the new date.
  updateTimeField();
  view()->endEditing(true);
  // A task list asked for an earlier date answers nothing now.
  dropPendingReplies();
  requestWorkTaskData();
}

void Page::configDraftInfo() {
  stageDraftPhotos();
  const auto& m = issueModel;
  const std::string texts[] = {m.title.value_or(""), m.time.value_or(""), m.activityType ? m.activityType->name : "",
                               firstTaskName(m.workTaskArray), m.abstract.value_or(""), m.content.value_or("")};
  // The six texts map by offset onto kTitleRow through kContentRow. Those sections must stay
  // consecutive and in this order, or rows would get another row's height.
  for (size_t i = 0; i < std::size(texts); ++i) cellHeight[kTitleRow + i] = VQExpandableTextCell::getCellHeight(texts[i], true);
}

void Page::applyDraft(const base::Value& data) {
  // The draft's "regimen_arr" tree only decides whether the task row shows and what the task
  // picker offers.
  const base::Value* tree = base::member(data, "regimen_arr");
  // applyActivityDetailJSON overwrites this clearing right away by setting the draft's own task.
  issueModel.workTaskArray = base::Value::array();
  cellHeight[kTaskRow] = 44;
  if (tree && hasTasks(*tree)) {
    isShowWorkTaskCell = true;
    workTaskArray = *tree;
  } else {
    isShowWorkTaskCell = false;
  }
  // The two lists must already be loaded. A committee or form not found in them leaves the model's
  // previous choice in place.
  issueModel.applyActivityDetailJSON(data, activityBranches, activityTypes);
  configDraftInfo();
}

void Page::reloadImageGrid() {
  // The grid is refreshed only when the table returns an image cell for that row.
  if (auto cell = std::dynamic_pointer_cast<VQPartyActivityIssueUpLoadImageTableViewCell>(
          tableView()->cellForRowAtIndexPath({kImageRow, 0}))) {
    configureImageCell(*cell);
  }
}

// --- table

std::vector<VQActivityFormRow> Page::makeRows() {
  using Kind = VQActivityFormRow::Kind;
  using Row = VQActivityFormRow;
  auto& m = issueModel;
  auto typed = [](const char* header, const char* icon, const char* placeholder, const char* label,
                  std::optional<std::string>& field, Kind kind = Kind::Text) {
    Row row{.kind = kind, .header = Row::titled(header), .icon = icon, .placeholder = placeholder, .label = label};
    // The row points at a field of issueModel, so edits land straight in the model. Because
    // issueModel is a member, the pointer lives as long as the page.
    row.field = &field;
    return row;
  };
  auto chosen = [](const char* header, const char* icon, const char* placeholder, const char* label,
                   std::function<std::string()> text, std::function<void()> choose) {
    return Row{.header = Row::titled(header), .icon = icon, .placeholder = placeholder, .label = label,
               .chosen = std::move(text), .choose = std::move(choose)};
  };
  Row task = chosen("重点工作任务", "Publish_重点工作任务", "选填", "选择任务",
                    [this] { return firstTaskName(issueModel.workTaskArray); }, [this] { toSectionSelectedVC(); });
  // The row stays hidden until a task list, or a draft whose tree has tasks, sets
  // isShowWorkTaskCell.
  task.shown = [this] { return isShowWorkTaskCell; };
  Row abstract = typed("摘要（例：XX年XX月XX日，XX机关党委召开XX会议，传达XX精神，XX同志出席会议并讲话，XX同志主持会议，机关XX名党员参加。）",
                       "Publish_活动摘要", "选填", "输入摘要", m.abstract);
  abstract.headerHeight = kAbstractHeaderHeight;
  abstract.wrapsHeader = true;
  // The order here must match the Section enum, because rows are looked up by section; VERIFY
  // checks only the count, not the order.
  std::vector<Row> rows = {
      chosen("党委/党总支", "release_theme", "必填", "选择党委",
             [this] { return issueModel.branchType ? issueModel.branchType->name : std::string(); },
             [this] { openFlatPicker(true); }),
      typed("标题 (请控制在30个字以内)", "release_theme", "必填", "输入标题", m.title),
      typed("时间 (点击滑动选择时间)", "release_time", "必填", "选择时间", m.time, Kind::Time),
      chosen("形式", "release_style", "必填", "选择形式",
             [this] { return issueModel.activityType ? issueModel.activityType->name : std::string(); },
             [this] { openFlatPicker(false); }),
      task,
      abstract,
      typed("内容 (建议内容字数不少于200字)", nullptr, "必填", "输入内容", m.content, Kind::Content),
      Row{.kind = Kind::Tag, .header = Row::titled("标签")},
      Row{.kind = Kind::Images, .header = Row::titled("添加图片 (建议图片数量不小于3张)")},
      Row{.kind = Kind::Video, .header = Row::titled("添加视频")},
  };
  VERIFY(rows.size() == kSectionCount);
  return rows;
}

void Page::initTextAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // When the committee or form row starts editing, its text is reset to the current choice's name.
  if (indexPath.section == kCommitteeRow && issueModel.branchType) setRowText(kCommitteeRow, issueModel.branchType->name);
  if (indexPath.section == kFormRow && issueModel.activityType) setRowText(kFormRow, issueModel.activityType->name);
}

// One picker screen serves both lists. With committee true it shows the committees and writes
// branchType; with false it shows the activity forms and writes activityType.
void Page::openFlatPicker(bool committee) {
  auto picker = ui::Storyboard::instantiateAs<VQDepartmentActivityTypesViewController>(
      VQDepartmentActivityTypesViewController::kStoryboard, VQDepartmentActivityTypesViewController::kIdentifier);
  if (!picker) return;
  const auto& current = committee ? issueModel.branchType : issueModel.activityType;
  picker->dataArray = committee ? activityBranches : activityTypes;
  // The current choice is passed as a dictionary built through the key table ("name", "id").
  if (current) picker->currentType = base::modelToDictionary(*current);
  picker->callback = guarded<Page>([committee](Page& page, const std::optional<base::Value>& chosen) {
    auto model = chosen ? base::modelFromDictionary<VQPartyDepartmentActivityIssueActivityTypeModel>(*chosen) : std::nullopt;
    // A cancelled pick, or an entry that doesn't map onto the model, changes nothing.
    if (!model) return;
    (committee ? page.issueModel.branchType : page.issueModel.activityType) = model;
    page.setRowText(committee ? kCommitteeRow : kFormRow, model->name);
  });
  // Without a navigation controller the picker is never shown.
  if (auto nav = navigationController()) nav->pushViewController(picker, true);
}

void Page::toSectionSelectedVC() {
  auto picker = ui::Storyboard::instantiateAs<VQSectionSelectedViewController>(VQSectionSelectedViewController::kStoryboard,
                                                                               VQSectionSelectedViewController::kIdentifier);
  if (!picker) return;
  // The picker gets the whole tree and starts out with the tasks already chosen.
  picker->dataArray = workTaskArray;
  if (issueModel.workTaskArray.is_array()) {
    for (const base::Value& task : issueModel.workTaskArray) picker->selectedMembers.push_back(task);
  }
  picker->callback = guarded<Page>([](Page& page, const std::vector<base::Value>& chosen) {
    // The new choice replaces the old one. An empty choice leaves the row's text empty, since
    // firstTaskName gives "" for an empty list.
    page.issueModel.workTaskArray = base::Value::array();
    for (const base::Value& task : chosen) page.issueModel.workTaskArray.push_back(task);
    page.setRowText(kTaskRow, firstTaskName(page.issueModel.workTaskArray));
    page.reloadSection(kTaskRow);
  });
  if (auto nav = navigationController()) nav->pushViewController(picker, true);
}
