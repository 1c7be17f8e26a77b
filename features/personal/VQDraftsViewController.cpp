/*
 * Lists the user's activity drafts in news-list cells filled from pages that the paged base class
 * fetches, and keys all per-draft actions by draft id. A left swipe on a cell sets its draft as
 * the editing one, and the table reloads so that only that row shows its delete button. Tapping
 * the button asks for confirmation, posts the deletion and then removes the row found by id.
 * Selecting a row opens the draft's form from the storyboard, with callbacks that delete or update
 * the draft by the id it was opened with.
 */
#include "features/personal/VQDraftsViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQActivityDraftProperties.h"
#include "core/ui/VQCommon.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQScreenNames.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/shared/VQNewsCellModel.h"
#include "features/shared/VQNewsListTableViewCell.h"
#include "platform/base/WeakSelf.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/DequeueCell.h"

namespace {

using Self = VQDraftsViewController;
// The tag of the "删除" button a row gets once.
constexpr int kDeleteButtonTag = 4201;
// How far a finger must go to the left to show the button.
constexpr double kSwipeDistance = 30;

}  // namespace

void VQDraftsViewController::viewDidLoad() {
  setTitle("草稿箱");
  VQMyPagedListViewController::viewDidLoad();
}

void VQDraftsViewController::prepareTable(ui::TableView& table) {
  VQNewsListTableViewCell::registerNib();
  table.registerNib(VQNewsListTableViewCell::kNibName, VQNewsListTableViewCell::kNibName);
}

// Clearing the rows also forgets the editing draft, so no delete button can reappear for a draft
// the new list may not hold.
void VQDraftsViewController::removeAllRows() {
  dataArray_.clear();
  editingDraftID_.reset();
}

// Returns how many drafts this page added; an empty or unreadable page adds none and returns 0.
size_t VQDraftsViewController::appendPage(const base::Value& data) {
  const auto models = base::modelsFromArray<VQNewsCellModel>(data);
  dataArray_.insert(dataArray_.end(), models.begin(), models.end());
  return models.size();
}

// Linear search by id. A draft with no id is compared as "", so it matches an empty id.
std::optional<size_t> VQDraftsViewController::rowOf(const std::string& draftID) const {
  for (size_t i = 0; i < dataArray_.size(); ++i) {
    if (dataArray_[i].newsID.value_or("") == draftID) return i;
  }
  return std::nullopt;
}

std::shared_ptr<ui::TableViewCell> VQDraftsViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                 const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQNewsListTableViewCell>(tableView, VQNewsListTableViewCell::kNibName, indexPath);
  // A failed dequeue, or a row past the data, gets a blank cell instead of touching dataArray_.
  if (!cell || indexPath.row >= dataArray_.size()) return std::make_shared<ui::TableViewCell>();
  VQCommon::configCenterLineCellUI(*cell, 15);
  cell->configureCellWithModel(dataArray_[indexPath.row]);
  decorate(*cell, dataArray_[indexPath.row].newsID.value_or(""));
  return cell;
}

void VQDraftsViewController::decorate(ui::TableViewCell& cell, const std::string& draftID) {
  // The button is found by its tag, so a reused cell keeps its first button and gesture and is
  // only repositioned and shown or hidden below.
  auto button = std::dynamic_pointer_cast<ui::Button>(cell.viewWithTag(kDeleteButtonTag));
  if (!button) {
    // Made once per cell; a reused cell finds its draft again through the table.
    button = ui::Button::make();
    button->setTag(kDeleteButtonTag);
    button->setTitle(std::string(kDeleteButtonTitle));
    button->setTitleColor(gfx::Color::whiteColor());
    button->setBackgroundColor(VQColor::themeColor());
    button->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    cell.addSubview(button);
    // The draft is looked up when the tap or swipe happens, from the cell's current index path, so
    // a reused cell acts for whatever draft it shows now; a cell no longer in the table gives
    // none.
    auto draftOf = base::whileAliveOr(
        cell.sharedThis<ui::TableViewCell>(), std::optional<std::string>(),
        [](ui::TableViewCell& shown, Self& self) -> std::optional<std::string> {
          if (!self.tableView()) return std::nullopt;
          auto path = self.tableView()->indexPathForCell(&shown);
          if (!path || path->row >= self.dataArray_.size()) return std::nullopt;
          return self.dataArray_[path->row].newsID.value_or("");
        });
    button->addAction(ui::ControlEventTouchUpInside, guarded<Self>([draftOf](Self& self, ui::Control&) {
                        if (auto id = draftOf(self)) self.commitDelete(*id);
                      }));
    auto pan = std::make_shared<ui::PanGestureRecognizer>();
    // Acts only when the pan ends, on its horizontal travel. At dx = -45 the draft's button opens;
    // at dx = +45 it closes only if this draft is the open one; at dx = +20 nothing happens.
    pan->addAction(guarded<Self>([draftOf](Self& self, ui::GestureRecognizer& recognizer) {
      if (recognizer.state() != ui::GestureState::Ended) return;
      const double dx = static_cast<ui::PanGestureRecognizer&>(recognizer).translationInView(nullptr).x;
      auto id = draftOf(self);
      if (!id) return;
      if (dx <= -kSwipeDistance) self.setEditingDraft(*id);
      else if (dx >= kSwipeDistance && self.editingDraftID_ == id) self.setEditingDraft(std::nullopt);
    }));
    cell.addGestureRecognizer(pan);
  }
  const gfx::Rect bounds = cell.bounds();
  // Pins the 70-point button to the cell's right edge at list-cell height; on a 375-point-wide
  // cell it starts at x = 305.
  button->setFrame({bounds.width() - kDeleteButtonWidth, 0, kDeleteButtonWidth, VQNewsListTableViewCell::cellHeight()});
  // Every cell is decorated again on reload, so only the row of the editing draft shows its button
  // and every other row hides it.
  button->setHidden(editingDraftID_ != draftID);
  cell.bringSubviewToFront(button.get());
}

void VQDraftsViewController::setEditingDraft(std::optional<std::string> draftID) {
  editingDraftID_ = std::move(draftID);
  // Reloads the whole table, so the previously open row hides its button and the new one shows it.
  tableView()->setEditing(editingDraftID_.has_value(), true);
  tableView()->reloadData();
}

std::optional<double> VQDraftsViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return VQNewsListTableViewCell::cellHeight();
}

void VQDraftsViewController::commitDelete(const std::string& draftID) {
  auto alert = ui::AlertView::make(kConfirmTitle, "", "取消", {"确定"});
  alert->subscribeButtonClicked(guarded<Self>([draftID](Self& self, ui::AlertView& view, int index) {
    // Cancel closes the delete button; the other button deletes with the progress overlay shown.
    if (index == view.cancelButtonIndex()) {
      self.setEditingDraft(std::nullopt);
      return;
    }
    self.deleteDraftRequest(draftID, true);
  }));
  alert->show();
}

void VQDraftsViewController::deleteDraftRequest(const std::string& draftID, bool showProgressHUD) {
  base::Value parameters = base::Value::object();
  // The token is added only when the user has one; otherwise the request carries just the id.
  if (const auto& token = VQUserHelper::sharedInstance().token()) parameters["token"] = *token;
  parameters["id"] = draftID;
  if (showProgressHUD) VQProgressHUD::show();
  // The box is held until the answer: a deletion finishes even when the box was left meanwhile.
  auto box = sharedThis<Self>();
  VQNetworking::sharedInstance().POST(
      kDeletePath, parameters,
      [box, draftID, showProgressHUD](const VQNetworking::Task&, const base::Value& reply) {
        // A reply whose "code" is not 200 shows the server's "msg" and keeps the row.
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        services::Analytics::shared().event("Statistics_Information_Branch_DeleteDrafts");
        if (showProgressHUD) VQProgressHUD::showSuccessWithStatus("删除草稿成功");
        // The box reference captured in the closure keeps it alive until here, so removeDraftRow
        // always has a controller to act on.
        box->removeDraftRow(draftID);
      },
      [](const VQNetworking::Task&, const base::Error& error) {
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      });
}

void VQDraftsViewController::removeDraftRow(const std::string& draftID) {
  // When the deleted draft was the open one, the editing state ends before its row goes away.
  if (editingDraftID_ == draftID) {
    editingDraftID_.reset();
    tableView()->setEditing(false, true);
  }
  // A refresh since the request may have taken the draft off the list already.
  const auto row = rowOf(draftID);
  if (!row) return;
  dataArray_.erase(dataArray_.begin() + static_cast<std::ptrdiff_t>(*row));
  // Rows live in section 0; the model entry is erased first, so the table's count and dataArray_
  // agree during the animation.
  tableView()->deleteRowsAtIndexPaths({ui::IndexPath{0, *row}}, ui::TableViewRowAnimation::Fade);
  showEmptyWhenNoRows();
}

void VQDraftsViewController::updateDraftRow(const std::string& draftID, const std::string& title,
                                            const std::string& cover, const std::string& date) {
  const auto row = rowOf(draftID);
  if (!row) return;
  VQNewsCellModel& record = dataArray_[*row];
  record.title = title;
  record.cover = cover;
  record.date = date;
  // Only this row is redrawn, with no animation, after the model takes the form's new title, cover
  // and date.
  tableView()->reloadRowsAtIndexPaths({ui::IndexPath{0, *row}}, ui::TableViewRowAnimation::None);
}

void VQDraftsViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= dataArray_.size()) return;
  openDraft(dataArray_[indexPath.row], indexPath.row);
}

void VQDraftsViewController::openDraft(const VQNewsCellModel& row, size_t index) {
  VQScreenNames::Name form{};
  // Only types 1 and 2 have a form; any other type makes the tap do nothing.
  if (row.type == 1) {
    form = VQScreenNames::kBranchActivityIssue;
  } else if (row.type == 2) {
    form = VQScreenNames::kDepartmentActivitiesIssue;
  } else {
    return;
  }
  auto screen = ui::Storyboard::instantiate(form.storyboard, form.identifier);
  auto draft = std::dynamic_pointer_cast<VQActivityDraftProperties>(screen);
  // A screen that does not carry the draft properties is dropped, and nothing is pushed.
  if (!draft) return;
  const std::string draftID = row.newsID.value_or("");
  draft->draftId = draftID;
  draft->draftIndex = static_cast<int64_t>(index);
  // The form's reports name the draft by the id it was opened with; the index is handed back only.
  auto box = sharedThis<Self>();
  // A publish deletes the draft with no overlay; the index the form passes back is ignored.
  draft->publishCallback = [box, draftID](int64_t) { box->deleteDraftRequest(draftID, false); };
  draft->modifyDraftCallback = [box, draftID](const std::string& title, const std::string& cover,
                                              const std::string& date, int64_t) {
    box->updateDraftRow(draftID, title, cover, date);
  };
  // Without a navigation controller the form is built but never shown.
  if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}
