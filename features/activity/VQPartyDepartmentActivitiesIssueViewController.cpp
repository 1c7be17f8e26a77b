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
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "widgets/VQExpandableTextCell.h"

using Page = VQPartyDepartmentActivitiesIssueViewController;

namespace {

struct RowLook {
  const char* header;
  const char* icon;
  const char* placeholder;
  const char* label;
};

constexpr RowLook kRows[] = {
    {"党委/党总支", "release_theme", "必填", "选择党委"},
    {"标题 (请控制在30个字以内)", "release_theme", "必填", "输入标题"},
    {"时间 (点击滑动选择时间)", "release_time", "必填", "选择时间"},
    {"形式", "release_style", "必填", "选择形式"},
    {"重点工作任务", "Publish_重点工作任务", "选填", "选择任务"},
    {"摘要（例：XX年XX月XX日，XX机关党委召开XX会议，传达XX精神，XX同志出席会议并讲话，XX同志主持会议，机关XX名党员参加。）",
     "Publish_活动摘要", "选填", "输入摘要"},
    {"内容 (建议内容字数不少于200字)", nullptr, "必填", "输入内容"},
    {"标签", nullptr, nullptr, ""},
    {"添加图片 (建议图片数量不小于3张)", nullptr, nullptr, ""},
    {"添加视频", nullptr, nullptr, ""},
};

constexpr double kAbstractHeaderHeight = 80;

std::string firstTaskName(const base::Value& tasks) {
  return tasks.is_array() && !tasks.empty() ? base::stringValue(tasks.front(), "name") : std::string();
}

}  // namespace

unsigned Page::uploadMaskType() const { return VQProgressOverlay::MaskTypeNone; }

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
        if (base::intValue(reply, "code") != 200 || (types && !types->is_array()) || (units && !units->is_array())) {
          failed(page);
          return;
        }
        page.activityTypes = types ? *types : base::Value::array();
        page.activityBranches = units ? *units : base::Value::array();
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
  parameters["time"] = textOrNull(issueModel.time);
  VQNetworking::sharedInstance().POST(
      "Publish/RegimenList", parameters,
      whileCurrent<Page>([](Page& page, const VQNetworking::Task&, const base::Value& reply) {
        const base::Value* data = base::member(reply, "data");
        if (base::intValue(reply, "code") != 200 || (data && !data->is_null() && !data->is_array())) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        VQProgressHUD::showSuccessWithStatus("获取成功");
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
  if (isEmptyText(m.title)) failure = "请输入活动标题";
  else if (base::utf16Length(*m.title) > VQPartyDepartmentActivityIssueModel::kTitleLimit) failure = "活动标题不得超过30字";
  else if (isEmptyText(m.time)) failure = "请输入活动时间";
  else if (!m.activityType || m.activityType->name.empty()) failure = "请输入活动形式";
  else if (isBlankText(m.content)) failure = "请输入活动内容";
  else if (!m.branchType || m.branchType->vqid.empty()) failure = "请选择党委/党总支";
  if (failure) showAlert(*failure);
  return !failure;
}

base::Value Page::wireParameters() {
  issueModel.token = VQUserHelper::sharedInstance().token();
  base::Value p = issueModel.parameters();
  // A task row the form does not show is no choice of the user's.
  if (!isShowWorkTaskCell) p["regimen_id"] = "";
  return p;
}

base::Value Page::publishParameters() { return wireParameters(); }
base::Value Page::draftParameters() { return wireParameters(); }

// --- rows

std::shared_ptr<ui::View> Page::makeTimeBar() {
  const double width = ui::Screen::main().bounds().width();
  auto bar = std::make_shared<ui::View>(gfx::Rect{0, 0, width, 50});
  bar->setBackgroundColor(gfx::Color::white(0.98, 1));
  bar->setOpaque(true);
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
  ensure->setFrame({width - 85, 5, 80, 40});
  ensure->setTitle("确定");
  ensure->setTitleColor(gfx::Color::blackColor());
  ensure->addAction(ui::ControlEventTouchUpInside, guarded<Page>([](Page& page, ui::Control&) { page.inputAccessoryViewEnsure(); }));
  bar->addSubview(cancel);
  bar->addSubview(ensure);
  return bar;
}

void Page::inputAccessoryViewCancel() { view()->endEditing(true); }

void Page::inputAccessoryViewEnsure() {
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
  for (size_t i = 0; i < std::size(texts); ++i) cellHeight[kTitleRow + i] = VQExpandableTextCell::getCellHeight(texts[i], true);
}

void Page::applyDraft(const base::Value& data) {
  const base::Value* tree = base::member(data, "regimen_arr");
  issueModel.workTaskArray = base::Value::array();
  cellHeight[kTaskRow] = 44;
  if (tree && hasTasks(*tree)) {
    isShowWorkTaskCell = true;
    workTaskArray = *tree;
  } else {
    isShowWorkTaskCell = false;
  }
  issueModel.applyActivityDetailJSON(data, activityBranches, activityTypes);
  configDraftInfo();
}

void Page::reloadImageGrid() {
  if (auto cell = std::dynamic_pointer_cast<VQPartyActivityIssueUpLoadImageTableViewCell>(
          tableView()->cellForRowAtIndexPath({kImageRow, 0}))) {
    configureImageCell(*cell);
  }
}

// --- table

std::optional<std::string> Page::titleForHeaderInSection(ui::TableView&, size_t section) {
  if (section == kTaskRow && !isShowWorkTaskCell) return "";
  return section < std::size(kRows) ? kRows[section].header : "";
}

std::shared_ptr<ui::View> Page::viewForHeaderInSection(ui::TableView& tableView, size_t section) {
  if (section != kAbstractRow) return nullptr;
  // Set like the table's own section titles, wrapped within the row's margins.
  const double width = tableView.bounds().width();
  auto header = std::make_shared<ui::View>(gfx::Rect{0, 0, width, kAbstractHeaderHeight});
  auto title = std::make_shared<ui::Label>();
  title->setFont(gfx::Font::systemFont(13));
  title->setTextColor(gfx::Color::white(0.43, 1));
  title->setNumberOfLines(0);
  title->setText(kRows[kAbstractRow].header);
  const double titleWidth = std::max(0.0, width - 30);
  title->setFrame({15, 0, titleWidth, std::min(title->sizeThatFits({titleWidth, kAbstractHeaderHeight}).height,
                                                kAbstractHeaderHeight)});
  header->addSubview(title);
  return header;
}

std::optional<double> Page::heightForHeaderInSection(ui::TableView&, size_t section) {
  if (section == kAbstractRow) return kAbstractHeaderHeight;
  if (section == kTaskRow && !isShowWorkTaskCell) return 0.001;
  return 50;
}

std::optional<double> Page::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (auto height = mediaRowHeight(indexPath.section)) return height;
  switch (indexPath.section) {
    case kTaskRow: return isShowWorkTaskCell ? rowHeight(kTaskRow) : 0.001;
    default: return rowHeight(indexPath.section);
  }
}

std::shared_ptr<ui::TableViewCell> Page::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  const size_t s = indexPath.section;
  if (auto cell = mediaRowCell(tableView, s)) return cell;
  const auto& m = issueModel;
  std::optional<std::string> text;
  bool editable = true;
  switch (s) {
    case kCommitteeRow: text = m.branchType ? m.branchType->name : ""; editable = false; break;
    case kTitleRow: text = m.title; break;
    case kTimeRow: text = m.time; break;
    case kFormRow: text = m.activityType ? m.activityType->name : ""; editable = false; break;
    case kTaskRow: text = firstTaskName(m.workTaskArray); editable = false; break;
    case kAbstractRow: text = m.abstract; break;
    default: text = m.content; break;
  }
  auto cell = textCell(tableView, base::format("PartyDepartmentCell%zu", s), kRows[s].icon, kRows[s].placeholder, kRows[s].label, text,
                       editable);
  cell->setHidden(s == kTaskRow && !isShowWorkTaskCell);
  if (s == kTimeRow) {
    cell->textView().setInputView(datePicker);
    if (!timeBar_) timeBar_ = makeTimeBar();
    cell->textView().setInputAccessoryView(timeBar_);
  }
  if (s == kContentRow) attachDictationBar(*cell);
  return cell;
}

void Page::updatedText(ui::TableView&, const std::string& text, const ui::IndexPath& indexPath) {
  switch (indexPath.section) {
    case kTitleRow: issueModel.title = text; break;
    case kTimeRow: issueModel.time = text; break;
    case kAbstractRow: issueModel.abstract = text; break;
    case kContentRow: issueModel.content = text; break;
    default: break;
  }
}

void Page::initTextAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (indexPath.section == kCommitteeRow && issueModel.branchType) setRowText(kCommitteeRow, issueModel.branchType->name);
  if (indexPath.section == kFormRow && issueModel.activityType) setRowText(kFormRow, issueModel.activityType->name);
}

void Page::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  switch (indexPath.section) {
    case kCommitteeRow: openFlatPicker(true); break;
    case kFormRow: openFlatPicker(false); break;
    case kTaskRow: if (isShowWorkTaskCell) toSectionSelectedVC(); break;
    case kTagRow:
      issueModel.toggleTag();
      tableView.reloadRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::None);
      break;
    default: break;
  }
  view()->endEditing(true);
}

void Page::openFlatPicker(bool committee) {
  auto picker = ui::Storyboard::instantiateAs<VQDepartmentActivityTypesViewController>(
      VQDepartmentActivityTypesViewController::kStoryboard, VQDepartmentActivityTypesViewController::kIdentifier);
  if (!picker) return;
  const auto& current = committee ? issueModel.branchType : issueModel.activityType;
  picker->dataArray = committee ? activityBranches : activityTypes;
  if (current) picker->currentType = base::modelToDictionary(*current);
  picker->callback = guarded<Page>([committee](Page& page, const std::optional<base::Value>& chosen) {
    auto model = chosen ? base::modelFromDictionary<VQPartyDepartmentActivityIssueActivityTypeModel>(*chosen) : std::nullopt;
    if (!model) return;
    (committee ? page.issueModel.branchType : page.issueModel.activityType) = model;
    page.setRowText(committee ? kCommitteeRow : kFormRow, model->name);
  });
  if (auto nav = navigationController()) nav->pushViewController(picker, true);
}

void Page::toSectionSelectedVC() {
  auto picker = ui::Storyboard::instantiateAs<VQSectionSelectedViewController>(VQSectionSelectedViewController::kStoryboard,
                                                                               VQSectionSelectedViewController::kIdentifier);
  if (!picker) return;
  picker->dataArray = workTaskArray;
  if (issueModel.workTaskArray.is_array()) {
    for (const base::Value& task : issueModel.workTaskArray) picker->selectedMembers.push_back(task);
  }
  picker->callback = guarded<Page>([](Page& page, const std::vector<base::Value>& chosen) {
    page.issueModel.workTaskArray = base::Value::array();
    for (const base::Value& task : chosen) page.issueModel.workTaskArray.push_back(task);
    page.setRowText(kTaskRow, firstTaskName(page.issueModel.workTaskArray));
    page.reloadSection(kTaskRow);
  });
  if (auto nav = navigationController()) nav->pushViewController(picker, true);
}
