/*
 * Shows the user's questionnaires as a paged table and opens one when its row is tapped. Each page
 * from "paper/mySurveyList" is turned into cell models and added to listArray_, which drives the
 * row count, the cells and the heights. Emptying the list also advances listGeneration_. When a
 * detail screen reports back, markJoined updates only a row from the same generation.
 */
#include "features/study/VQQuestionnaireViewController.h"

#include <limits>

#include "core/login/VQUserHelper.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "features/study/VQQuestionnaireDetailViewController.h"
#include "features/study/VQQuestionnaireTableViewCell.h"
#include "platform/services/Analytics.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/DequeueCell.h"
#include "widgets/VQRefreshHeaderView.h"

void VQQuestionnaireViewController::viewDidLoad() {
  // Empties the list and advances the generation before the base class sets up the table and
  // paging.
  removeAllRows();
  VQPagedListViewController::viewDidLoad();
  setTitle("调查问卷");
  // Starts the first page load through the pull-to-refresh header.
  refreshHeader()->beginRefreshing();
}

void VQQuestionnaireViewController::prepareTable(ui::TableView& table) {
  table.setBackgroundColor(VQColor::backgroundColor());
  table.registerCellClass<VQQuestionnaireTableViewCell>(VQQuestionnaireTableViewCell::kReuseIdentifier);
}

void VQQuestionnaireViewController::addToken(base::Value& parameters) const {
  // With no token, an empty string is still sent under "token".
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
}

size_t VQQuestionnaireViewController::appendPage(const base::Value& data) {
  // The page's rows are added after the ones already loaded. The count returned is what isLastPage
  // checks, so an empty page ends paging.
  auto page = base::modelsFromArray<VQQuestionnaireCellModel>(data);
  listArray_.insert(listArray_.end(), page.begin(), page.end());
  return page.size();
}

void VQQuestionnaireViewController::sayRefusal(const base::Value& reply) {
  VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
}

std::shared_ptr<ui::TableViewCell> VQQuestionnaireViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                        const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQQuestionnaireTableViewCell>(
      tableView, VQQuestionnaireTableViewCell::kReuseIdentifier, indexPath);
  // A failed dequeue still gives the table a blank cell.
  if (!cell) return std::make_shared<ui::TableViewCell>();
  // A row past the list's end gets a cell that is left unconfigured.
  if (indexPath.row < listArray_.size()) cell->configureCellWithModel(listArray_[indexPath.row]);
  return cell;
}

std::optional<double> VQQuestionnaireViewController::heightForRowAtIndexPath(ui::TableView&,
                                                                             const ui::IndexPath& indexPath) {
  // A row past the list's end gets height 0.
  if (indexPath.row >= listArray_.size()) return 0;
  return VQQuestionnaireTableViewCell::cellHeightWith(listArray_[indexPath.row]);
}

void VQQuestionnaireViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Deselects even when the row is out of range or the detail screen cannot be made.
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= listArray_.size()) return;
  auto detail = ui::Storyboard::instantiateAs<VQQuestionnaireDetailViewController>(
      VQQuestionnaireDetailViewController::kStoryboard, VQQuestionnaireDetailViewController::kIdentifier);
  if (!detail) return;
  // A model without an id sends an empty qID.
  detail->qID = listArray_[indexPath.row].qID.value_or("");
  detail->finishedBlock = guarded<VQQuestionnaireViewController>(
      [row = indexPath.row, generation = listGeneration_](VQQuestionnaireViewController& self) {
        self.markJoined(row, generation);
      });
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

void VQQuestionnaireViewController::markJoined(size_t row, uint64_t generation) {
  if (generation == listGeneration_ && row < listArray_.size()) {
    auto& model = listArray_[row];
    // Guards against overflow, so a count already at the int64 maximum stays there.
    if (model.numberOfPerson < std::numeric_limits<int64_t>::max()) model.numberOfPerson += 1;
    model.isJoin = true;
    // Reloads just the changed row so its joined flag and count redraw.
    tableView()->reloadRowsAtIndexPaths({ui::IndexPath::forRow(row, 0)}, ui::TableViewRowAnimation::Automatic);
  }
  // Logged even when the generation check made no change. For example, tap row 3 at generation 2,
  // refresh (now 3), then finish: no row changes, but the event still fires.
  services::Analytics::shared().event("Statistics_Interaction_QuestionNaireView_AttendOperation");
}
