/*
 * Loads one applicant's form in two chained requests, the detail and then the choice lists, and
 * sends the audit. The detail reply fills `dataModel`. The choices reply fills the member-type and
 * rank-level lists and preselects the first entry of each picker row. Every choice goes through
 * `changeCellDetailTextWithSelectType`, which puts the shown name in `dataModel` and the id in
 * `uploadModel`, and `staffOperation` checks and sends `uploadModel`. `busy_` records that the
 * progress overlay belongs to this form, and `isUploading_` turns away a second audit until the
 * first answers.
 */
#include "features/management/VQPartyMemberAssessmentDetailViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQCommon.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "features/management/VQAssessmentButtons.h"
#include "features/management/VQTypeSingleSelectViewController.h"
#include "platform/gfx/Color.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

using Detail = VQPartyMemberAssessmentDetailViewController;

namespace {

// One title per `Row`, in enum order; `kRowCount` sizes the array, so adding a row needs a title
// here.
constexpr const char* kTitles[Detail::kRowCount] = {"姓名", "手机号", "申请加入党支部", "党员类型", "行政职务级别",
                                                    "是否为领导干部"};

// True for an empty string as well as for one of only whitespace, such as " ".
bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

}  // namespace

void Detail::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("详情");
  // The frame here is provisional; `viewDidLayoutSubviews` moves the table above the button bar.
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView_->setBackgroundColor(VQColor::backgroundColor());
  tableView_->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  tableView_->setTableFooterView(std::make_shared<ui::View>());
  auto self = sharedThis<Detail>();
  // The table gets the page only as weak pointers.
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(tableView_);

  refuseButton_ = ui::Button::make();
  passButton_ = ui::Button::make();
  VQAssessmentButtons::styleRefuseButton(*refuseButton_, "拒绝");
  VQAssessmentButtons::stylePassButton(*passButton_, "通过");
  refuseButton_->addAction(ui::ControlEventTouchUpInside,
                           guarded<Detail>([](Detail& page, ui::Control&) { page.staffOperation("2"); }));
  passButton_->addAction(ui::ControlEventTouchUpInside,
                         guarded<Detail>([](Detail& page, ui::Control&) { page.staffOperation("1"); }));
  view()->addSubview(refuseButton_);
  view()->addSubview(passButton_);

  // The lists start empty, and the leading-cadre list is fixed here with ids "1" and "0", which
  // become `isleader` in the audit.
  partyMemberTypeArray.clear();
  administrativeRankLevelArray.clear();
  isLeadingCadreArray = {{"1", "是"}, {"0", "否"}};
  uploadModel = {};
  // The first request of the chain; `requestChoices` is only reached from its successful reply.
  requestDetail();
}

void Detail::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  const gfx::Rect bounds = view()->bounds();
  // On a view 667 high the table takes 0 to 617, and each button takes half the width of the 50
  // below.
  const double barTop = bounds.height() - kButtonBarHeight;
  tableView_->setFrame({0, 0, bounds.width(), barTop});
  refuseButton_->setFrame({0, barTop, bounds.width() / 2, kButtonBarHeight});
  passButton_->setFrame({bounds.width() / 2, barTop, bounds.width() / 2, kButtonBarHeight});
}

// The replies hold the form weakly: a form the officer has left ignores them. The busy overlay they
// would have ended ends when the form goes.
void Detail::requestDetail() {
  // Set before the overlay appears, so `viewWillDisappear` can tell the overlay is this form's.
  busy_ = true;
  VQProgressHUD::show();
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  parameters["id"] = staffId;
  VQNetworking::sharedInstance().POST(
      kDetailPath, parameters,
      guarded<Detail>([](Detail& page, const VQNetworking::Task&, const base::Value& reply) {
        // A failed detail ends the chain: the choices are never asked for, and the three picker
        // rows stay empty.
        if (base::intValue(reply, "code") != 200) {
          page.busy_ = false;
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        // A reply without "data" leaves `dataModel` as it was.
        if (const base::Value* data = base::member(reply, "data")) base::mapModel(page.dataModel, *data);
        page.tableView_->reloadData();
        page.requestChoices();  // the busy overlay stays up for the choices
      }),
      guarded<Detail>([](Detail& page, const VQNetworking::Task&, const base::Error& error) {
        page.busy_ = false;
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      }));
}

void Detail::requestChoices() {
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  VQNetworking::sharedInstance().POST(
      kChoicesPath, parameters,
      guarded<Detail>([](Detail& page, const VQNetworking::Task&, const base::Value& reply) {
        // This reply ends the chain, so the flag clears before either branch.
        page.busy_ = false;
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        // Dismissed only on success; the failure path replaces the overlay with its error status.
        VQProgressHUD::dismiss();
        // The lists stand at the top of the reply, beside "code".
        for (auto& choice : base::modelsFromArray<VQSelectedItemModel>(
                 base::member(reply, "types") ? *base::member(reply, "types") : base::Value::array())) {
          // Appended to the lists that `viewDidLoad` emptied.
          page.partyMemberTypeArray.push_back(std::move(choice));
        }
        for (auto& choice : base::modelsFromArray<VQSelectedItemModel>(
                 base::member(reply, "levels") ? *base::member(reply, "levels") : base::Value::array())) {
          page.administrativeRankLevelArray.push_back(std::move(choice));
        }
        // A new form starts at the first of each list; an empty list leaves its row unchosen.
        page.changeCellDetailTextWithSelectType(kMemberType, 0);
        page.changeCellDetailTextWithSelectType(kRankLevel, 0);
        // The leading-cadre list always has two entries, so index 0 sets the shown value to its
        // first name and `uploadModel.isLeadingCadre` to "1".
        page.changeCellDetailTextWithSelectType(kLeadingCadre, 0);
        page.tableView_->reloadData();
      }),
      guarded<Detail>([](Detail& page, const VQNetworking::Task&, const base::Error& error) {
        page.busy_ = false;
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      }));
}

void Detail::viewWillDisappear(bool animated) {
  VQBaseViewController::viewWillDisappear(animated);
  // Leaving for good while a request is on its way: its answer will find no form, so the busy overlay
  // it would have ended ends now rather than spin over every screen after.
  if (busy_ && (isMovingFromParentViewController() || isBeingDismissed())) VQProgressHUD::dismiss();
}

// A non-null list marks a row as pickable; the name, phone and branch rows return null and cannot
// be picked.
const std::vector<VQSelectedItemModel>* Detail::choicesFor(size_t row) const {
  switch (row) {
    case kMemberType: return &partyMemberTypeArray;
    case kRankLevel: return &administrativeRankLevelArray;
    case kLeadingCadre: return &isLeadingCadreArray;
    default: return nullptr;
  }
}

void Detail::changeCellDetailTextWithSelectType(size_t row, int64_t index) {
  const auto* choices = choicesFor(row);
  // On the two-entry leading-cadre list, an index of -1 or 2 changes nothing, but the table is
  // still reloaded.
  if (choices && index >= 0 && static_cast<size_t>(index) < choices->size()) {
    const VQSelectedItemModel& choice = (*choices)[static_cast<size_t>(index)];
    switch (row) {
      case kMemberType:
        dataModel.partyMemberType = choice.itemName;
        uploadModel.partyMemberId = choice.itemId;
        break;
      case kRankLevel:
        dataModel.administrativeRankLevel = choice.itemName;
        uploadModel.administrativeRankLevelId = choice.itemId;
        break;
      // Only `kLeadingCadre` reaches this default, since `choicesFor` returns a list for just
      // three rows.
      default:
        dataModel.isLeadingCadre = choice.itemName;
        uploadModel.isLeadingCadre = choice.itemId;
        break;
    }
  }
  tableView_->reloadData();
}

void Detail::staffOperation(const std::string& operation) {
  std::string message;
  // Only a pass needs all three choices; a refusal goes out with whichever ids are set.
  if (operation == "1") {
    // Checked in row order, so only the first missing choice is reported.
    if (isBlank(uploadModel.partyMemberId)) {
      message = "请选择党员类型";
    } else if (isBlank(uploadModel.administrativeRankLevelId)) {
      message = "请选择行政职务级别";
    } else if (isBlank(uploadModel.isLeadingCadre)) {
      message = "请选择是否为领导干部";
    }
  }
  // Editing ends before any alert or request.
  view()->endEditing(true);
  if (!message.empty()) {
    ui::AlertView::make(message, "", "确定")->show();
    return;
  }
  // Checked after validation, so a form with a missing choice reports the choice even while an
  // audit is running.
  if (isUploading_) {
    ui::AlertView::make("当前无法操作", "", "确定")->show();
    return;
  }
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  parameters["id"] = staffId;
  parameters["type"] = operation;
  // A choice not made is left out of the request.
  if (!uploadModel.partyMemberId.empty()) parameters["type_id"] = uploadModel.partyMemberId;
  if (!uploadModel.administrativeRankLevelId.empty()) parameters["level_id"] = uploadModel.administrativeRankLevelId;
  if (!uploadModel.isLeadingCadre.empty()) parameters["isleader"] = uploadModel.isLeadingCadre;
  // Both flags are raised only once the request is certain to go out, and both replies lower them.
  isUploading_ = true;
  busy_ = true;
  VQProgressHUD::show();
  VQNetworking::sharedInstance().POST(
      kAuditPath, parameters,
      guarded<Detail>([](Detail& page, const VQNetworking::Task&, const base::Value& reply) {
        page.isUploading_ = false;
        page.busy_ = false;
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        // The caller's callback runs before the success status and before the form leaves.
        if (page.operationResultBlock) page.operationResultBlock();
        VQProgressHUD::showSuccessWithStatus("操作成功");
        // Only from the top: a picker opened over the form meanwhile is not the screen to leave.
        if (auto navigation = page.navigationController();
            navigation && navigation->topViewController().get() == &page) {
          navigation->popViewController(true);
        }
      }),
      guarded<Detail>([](Detail& page, const VQNetworking::Task&, const base::Error& error) {
        page.isUploading_ = false;
        page.busy_ = false;
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      }));
}

std::string Detail::valueFor(size_t row) const {
  switch (row) {
    case kName: return dataModel.staffName;
    case kPhone: return dataModel.phoneNum;
    case kBranch: return dataModel.branchName;
    case kMemberType: return dataModel.partyMemberType;
    case kRankLevel: return dataModel.administrativeRankLevel;
    case kLeadingCadre: return dataModel.isLeadingCadre;
    default: return {};
  }
}

size_t Detail::numberOfRowsInSection(ui::TableView&, size_t) { return kRowCount; }

std::shared_ptr<ui::TableViewCell> Detail::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  // All six rows share the "Cell" identifier, and a new cell uses the title-and-detail style.
  auto cell = table.dequeueReusableCellWithIdentifier("Cell");
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, "Cell");
  const size_t row = indexPath.row;
  if (choicesFor(row)) {
    VQCommon::configCommonCellUI(*cell, 50);
  } else {
    // Because cells are shared by all rows, a plain row clears any accessory view a reused cell
    // holds.
    cell->setAccessoryView(nullptr);
    VQCommon::configLineCellUI(*cell, 50);
  }
  // A row past `kRowCount` gets an empty title instead of reading past the array.
  cell->textLabel().setText(row < kRowCount ? kTitles[row] : "");
  cell->detailTextLabel().setText(valueFor(row));
  return cell;
}

std::optional<double> Detail::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return 50; }

void Detail::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  const size_t row = indexPath.row;
  const auto* choices = choicesFor(row);
  // Rows without a list ignore taps beyond the deselection.
  if (!choices) return;
  auto picker = ui::Storyboard::instantiateAs<VQTypeSingleSelectViewController>(
      VQTypeSingleSelectViewController::kStoryboard, VQTypeSingleSelectViewController::kIdentifier);
  // If the picker cannot be made from the storyboard, the tap does nothing.
  if (!picker) return;
  picker->setTitle(kTitles[row]);
  picker->defaultContent = valueFor(row);
  picker->cellIndex = static_cast<int64_t>(row);
  // The picker gets a copy of the row's list together with the current shown value.
  picker->dataArray = *choices;
  // The picker's first number is ignored; the row captured here decides which list the chosen
  // index is applied to, and an out-of-range index is dropped there.
  picker->saveSuccessBlock = guarded<Detail>([row](Detail& page, int64_t, int64_t chosen) {
    page.changeCellDetailTextWithSelectType(row, chosen);
  });
  // Without a navigation controller the picker is never shown.
  if (auto navigation = navigationController()) navigation->pushViewController(picker, true);
}
