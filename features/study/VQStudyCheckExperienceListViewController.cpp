/*
 * Pages through the experiences for `mid`, either all or the user's own, picked from a pull-down
 * menu under the title. The menu's current index selects the request path, and a new choice
 * restarts loading from the refresh header. Each arriving page is added to dataArray_ and laid out
 * through the cell's configCellData, so rows and heights come from stored values. lastRowID gives
 * the cursor for the next page. Fold taps come back through the cell delegate and change the
 * list's model.
 */
#include "features/study/VQStudyCheckExperienceListViewController.h"

#include <cmath>

#include "core/login/VQUserHelper.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQCommon.h"
#include "core/ui/theme/VQColor.h"
#include "platform/gfx/Image.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/DequeueCell.h"
#include "widgets/VQRefreshHeaderView.h"

namespace {

constexpr const char* kAllTitle = "全部体会";
constexpr const char* kMineTitle = "我的体会";

std::string titleButtonText(const std::string& title) { return title + " "; }

}  // namespace

void VQStudyCheckExperienceListViewController::viewDidLoad() {
  // Both arrays are emptied before the base class sets up the table and paging.
  dataArray_.clear();
  titleArray_.clear();
  VQPagedListViewController::viewDidLoad();
  setTitle(kAllTitle);
  const double width = ui::Screen::main().bounds().width();

  auto titleView = std::make_shared<ui::View>();
  titleView->setFrame({0, 0, 180, 40});
  touchBtn_ = ui::Button::make();
  touchBtn_->setFrame({0, -2, 180, 44});
  touchBtn_->titleLabel().setFont(gfx::Font::boldSystemFont(20));
  touchBtn_->setImage(gfx::Image::named("Me_下拉-下"));
  touchBtn_->setTitle(titleButtonText(title()));
  // Mirroring the button puts the arrow right of the title; mirroring the label back keeps the
  // title readable (laid out upright first, as a mirrored view keeps its size).
  touchBtn_->setTransform(gfx::AffineTransform::makeScale(-1, 1));
  touchBtn_->layoutIfNeeded();
  touchBtn_->titleLabel().setTransform(gfx::AffineTransform::makeScale(-1, 1));
  touchBtn_->addAction(ui::ControlEventTouchUpInside, guarded<VQStudyCheckExperienceListViewController>(
      [](VQStudyCheckExperienceListViewController& self, ui::Control&) { self.titleViewClick(); }));
  titleView->addSubview(touchBtn_);
  navigationItem().setTitleView(titleView);

  // Index 0 is "all". Any other index makes requestPath ask for the user's own.
  titleArray_ = {kAllTitle, kMineTitle};
  pullDownMenu_ = VQPullDownMenu::getInstanceWithTopCenter({width / 2, 0}, titleArray_);
  if (pullDownMenu_) {
    pullDownMenu_->delegate =
        std::static_pointer_cast<VQPullDownMenuDelegate>(sharedThis<VQStudyCheckExperienceListViewController>());
    view()->addSubview(pullDownMenu_);
  }
  // Starts the first page load.
  refreshHeader()->beginRefreshing();
}

void VQStudyCheckExperienceListViewController::prepareTable(ui::TableView& table) {
  table.setBackgroundColor(VQColor::backgroundColor());
  auto header = std::make_shared<ui::View>();
  // A 20-high strip above the first row, in the background colour.
  header->setFrame({0, 0, ui::Screen::main().bounds().width(), 20});
  header->setBackgroundColor(VQColor::backgroundColor());
  table.setTableHeaderView(header);
  table.registerCellClass<VQStudyCheckExperienceListCell>(VQStudyCheckExperienceListCell::kReuseIdentifier);
}

void VQStudyCheckExperienceListViewController::viewWillDisappear(bool animated) {
  VQBaseViewController::viewWillDisappear(animated);
  // Leaving the screen closes the menu and turns the arrow back.
  hidePullDownMenu();
}

void VQStudyCheckExperienceListViewController::titleViewClick() {
  if (!pullDownMenu_) return;
  pullDownMenu_->startAnimation(guarded<VQStudyCheckExperienceListViewController>(
      [](VQStudyCheckExperienceListViewController& self, bool isShow, bool isMoving) {
        // A menu about to close turns the arrow back; one about to open turns it over.
        if (!isMoving) self.changeArrowsStatus(isShow);
      }));
}

void VQStudyCheckExperienceListViewController::hidePullDownMenu() {
  // Whatever state the menu is in: an open or opening one closes, a closed one closes again.
  if (pullDownMenu_) pullDownMenu_->startHideAnimation();
  // true turns the arrow back to its resting position.
  changeArrowsStatus(true);
}

void VQStudyCheckExperienceListViewController::changeArrowsStatus(bool isShow) {
  // Resting is identity. The other state is half a turn about the z axis, which points the arrow
  // the other way.
  const ui::Transform3D turn = isShow ? ui::Transform3D::identity() : ui::Transform3D::makeRotation(M_PI, 0, 0, 1);
  // Every scroll turns the arrow back: one already there starts no animation.
  if (!touchBtn_ || touchBtn_->imageView().layer().transform() == turn) return;
  auto button = touchBtn_;
  ui::View::animate(0.35, [button, turn] { button->imageView().layer().setTransform(turn); });
}

void VQStudyCheckExperienceListViewController::handlePullDownMenuCellClick(int row) {
  services::Analytics::shared().event("Experience_Study_Detail_checkExperience_PullDownClick");
  // An out-of-range row leaves the title as it was but still reloads.
  if (row >= 0 && static_cast<size_t>(row) < titleArray_.size()) touchBtn_->setTitle(titleButtonText(titleArray_[row]));
  changeArrowsStatus(true);
  refreshHeader()->beginRefreshingAnew();  // the list under way is the old choice's
}

void VQStudyCheckExperienceListViewController::addToken(base::Value& parameters) const {
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
}

std::string VQStudyCheckExperienceListViewController::requestPath() const {
  // Without a menu, the request always asks for all experiences.
  const bool mine = pullDownMenu_ && pullDownMenu_->currentSelectedIndex != 0;
  return mine ? "Study/MyFeelings" : "Study/AllFeelings";
}

bool VQStudyCheckExperienceListViewController::addParameters(base::Value& parameters) const {
  // mid goes with every page request.
  parameters["mid"] = mid;
  return true;
}

size_t VQStudyCheckExperienceListViewController::appendPage(const base::Value& data) {
  auto page = base::modelsFromArray<VQStudyCheckExperienceListModel>(data);
  dataArray_.insert(dataArray_.end(), page.begin(), page.end());
  // Every model, not only the new ones, is laid out again after a page arrives.
  for (auto& model : dataArray_) VQStudyCheckExperienceListCell::configCellData(model);
  return page.size();
}

std::string VQStudyCheckExperienceListViewController::lastRowID() const {
  // A row without an id cannot be followed: the next page follows the last row that has one. "0"
  // would ask for the first page again.
  for (auto row = dataArray_.rbegin(); row != dataArray_.rend(); ++row) {
    // For example, ids "41", "" and none from first to last give "41".
    if (row->commentId && !row->commentId->empty()) return *row->commentId;
  }
  return "";
}

bool VQStudyCheckExperienceListViewController::isLastPage(size_t arrived) const {
  // Without any id there is nothing the next page could follow.
  return VQPagedListViewController::isLastPage(arrived) || lastRowID().empty();
}

// A refusal shows the failure placeholder, not the reply's message.
void VQStudyCheckExperienceListViewController::showRefusal(const base::Value&) { showFailedToLoad(); }

void VQStudyCheckExperienceListViewController::placePlaceholder() {
  auto placeholder = emptyDataView();
  if (!placeholder) return;
  // The menu stays usable above the placeholder.
  if (pullDownMenu_) {
    // The placeholder goes just below the menu.
    view()->insertSubviewBelow(placeholder, pullDownMenu_.get());
  } else {
    view()->bringSubviewToFront(placeholder.get());
  }
}

std::shared_ptr<ui::TableViewCell> VQStudyCheckExperienceListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQStudyCheckExperienceListCell>(
      tableView, VQStudyCheckExperienceListCell::kReuseIdentifier, indexPath);
  // A failed dequeue or an out-of-range row gets a blank cell.
  if (!cell || indexPath.row >= dataArray_.size()) return std::make_shared<ui::TableViewCell>();
  cell->dataModel = dataArray_[indexPath.row];
  // The row index as tag is what the cell's fold button reports back.
  cell->setTag(static_cast<int>(indexPath.row));
  cell->refreshView();
  VQCommon::configLineCellUI(*cell, dataArray_[indexPath.row].cellHeight);
  // The cell holds this controller only weakly.
  cell->delegate = sharedThis<VQStudyCheckExperienceListViewController>();
  return cell;
}

std::optional<double> VQStudyCheckExperienceListViewController::heightForRowAtIndexPath(ui::TableView&,
                                                                                        const ui::IndexPath& indexPath) {
  if (indexPath.row >= dataArray_.size()) return 0;
  // The height was computed by configCellData, so nothing is measured here.
  return dataArray_[indexPath.row].cellHeight;
}

void VQStudyCheckExperienceListViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                                       const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
}

void VQStudyCheckExperienceListViewController::scrollViewDidScroll(ui::ScrollView&) {
  // Any scroll of the table closes the menu.
  hidePullDownMenu();
}

void VQStudyCheckExperienceListViewController::handleShowMoreContentButtonClick(long row) {
  if (row < 0 || static_cast<size_t>(row) >= dataArray_.size()) return;
  // The cell flipped its copy of the flag; the list's model takes it over and is laid out again.
  auto& model = dataArray_[static_cast<size_t>(row)];
  model.isShowMoreContentStatus = !model.isShowMoreContentStatus;
  // Folding changes the row's height, so the model is laid out again and the table reloads.
  VQStudyCheckExperienceListCell::configCellData(model);
  tableView()->reloadData();
}
