/*
 * Shows one organisation. Section 0 holds its info cell, section 1 a cell of its leaders, and
 * section 2 one row per subordinate organisation. `loadData` posts to `ca` with the token and any
 * known id. On code 200 it maps the whole reply into `infoModel`, keeps the reply's id when none
 * was set, and reloads. Tapping a subordinate pushes the branch-detail page when its "ca" equals
 * `kBranchDetailPath`, and otherwise a new structure screen. Each new screen gets the
 * subordinate's path and id. Failures show either a HUD or the retry view.
 */
#include "features/organization/VQOrganizationalStructureViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQCommon.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "features/organization/VQOrganizationalStructureCells.h"
#include "features/organization/VQOrganizationalStructureInfoDetailViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/DequeueCell.h"

using Screen = VQOrganizationalStructureViewController;

void Screen::registerScreen() { ui::Storyboard::registerScreen<Screen>(kStoryboard, kIdentifier); }

void Screen::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("党组织结构");
  tableView = std::make_shared<ui::TableView>(ui::TableViewStyle::Plain);
  tableView->setFrame(view()->bounds());
  tableView->setBackgroundColor(VQColor::backgroundColor());
  tableView->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  view()->insertSubview(tableView, 0);
  registerOrganizationalStructureNibs();
  // Registers the reuse identifiers of all four cell types with the table.
  for (const char* nib : {VQOrganizationalStructureTableViewCell::kIdentifier, VQOrganizationalStructureInfoTableViewCell::kIdentifier,
                          VQOrganizationalStructureMemberTableViewCell::kIdentifier,
                          VQOrganizationalStructureUserTableViewCell::kIdentifier}) {
    tableView->registerNib(nib, nib);
  }
  // Only weak pointers are handed to the table, so the table does not keep the screen alive.
  auto self = sharedThis<Screen>();
  tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  loadData();
}

void Screen::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  tableView->setFrame(view()->bounds());
}

void Screen::loadData() {
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  // "dept_id" is sent only once an id is known, either from the opener or from an earlier reply.
  if (!organizationID.empty()) parameters["dept_id"] = organizationID;
  VQNetworking::sharedInstance().POST(
      ca, parameters,
      guarded<Screen>([](Screen& screen, const VQNetworking::Task&, const base::Value& reply) {
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          screen.showFailedToLoad();
          return;
        }
        screen.emptyDataView()->hide();
        // The structure stands at the top level of the reply, beside "code".
        screen.infoModel = base::modelFromDictionary<VQOrganizationalStructureInfoModel>(reply);
        // A screen opened without an id keeps the reply's id, so a later `loadData` sends it as
        // "dept_id".
        if (screen.organizationID.empty()) screen.organizationID = screen.infoModel->detail.organizationalID;
        screen.tableView->reloadData();
      }),
      guarded<Screen>([](Screen& screen, const VQNetworking::Task&, const base::Error& error) {
        // When `hasName()` holds, only a HUD with the error's status appears and the current rows
        // stay. Otherwise the retry view appears.
        if (screen.hasName()) {
          VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
          return;
        }
        screen.showFailedToLoad();
      }));
}

void Screen::showFailedToLoad() {
  // A tap on the empty view reruns `loadData` with the same path and id.
  emptyDataView()->singleTapRecognizerBlock = bind(&Screen::loadData);
  emptyDataView()->showFailedToLoad();
}

size_t Screen::numberOfRowsInSection(ui::TableView&, size_t section) {
  switch (section) {
    case 0:
      // The info row exists only while `hasName()` holds.
      return hasName() ? 1 : 0;
    case 1:
      // One row holds all the leaders, and it appears only when there is at least one.
      return infoModel && !infoModel->leaders.empty() ? 1 : 0;
    default:
      // One row per subordinate organisation, and none before the first reply.
      return infoModel ? infoModel->subprojects.size() : 0;
  }
}

std::shared_ptr<ui::TableViewCell> Screen::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  if (indexPath.section == 0) {
    auto cell = ui::dequeueCell<VQOrganizationalStructureInfoTableViewCell>(
        table, VQOrganizationalStructureInfoTableViewCell::kIdentifier, indexPath);
    cell->configCellWithModel(*infoModel, false);
    return cell;
  }
  if (indexPath.section == 1) {
    auto cell = ui::dequeueCell<VQOrganizationalStructureMemberTableViewCell>(
        table, VQOrganizationalStructureMemberTableViewCell::kIdentifier, indexPath);
    cell->configCellWithModel(*infoModel);
    return cell;
  }
  auto cell = ui::dequeueCell<VQOrganizationalStructureTableViewCell>(
      table, VQOrganizationalStructureTableViewCell::kIdentifier, indexPath);
  // `at` throws when the row is past the end of the list.
  cell->configCellWithModel(infoModel->subprojects.at(indexPath.row));
  // Sets up the row's line cell at the height
  // `VQOrganizationalStructureTableViewCell::cellHeight()` gives.
  VQCommon::configLineCellUI(*cell, VQOrganizationalStructureTableViewCell::cellHeight());
  return cell;
}

std::optional<double> Screen::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  switch (indexPath.section) {
    case 0:
      // The heights follow the same conditions as the row counts, so a missing row also has zero
      // height.
      return hasName() ? VQOrganizationalStructureInfoTableViewCell::cellHeight() : 0;
    case 1:
      return infoModel && !infoModel->leaders.empty() ? VQOrganizationalStructureMemberTableViewCell::cellHeight() : 0;
    default:
      return VQOrganizationalStructureUserTableViewCell::cellHeight();
  }
}

void Screen::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  // Only subordinate rows that are inside the current list open a screen.
  if (indexPath.section != 2 || !infoModel || indexPath.row >= infoModel->subprojects.size()) return;
  const auto& record = infoModel->subprojects[indexPath.row];
  std::shared_ptr<ui::ViewController> next;
  // The subordinate's "ca" chooses between the branch-detail page and another level of this
  // structure screen.
  if (record.ca == kBranchDetailPath) {
    auto detail = ui::Storyboard::instantiateAs<VQOrganizationalStructureInfoDetailViewController>(
        VQOrganizationalStructureInfoDetailViewController::kStoryboard,
        VQOrganizationalStructureInfoDetailViewController::kIdentifier);
    if (!detail) return;
    detail->ca = record.ca;
    detail->organizationID = record.dID;
    next = detail;
  } else {
    auto structure = ui::Storyboard::instantiateAs<Screen>(kStoryboard, kIdentifier);
    if (!structure) return;
    structure->ca = record.ca;
    structure->organizationID = record.dID;
    next = structure;
  }
  // Without a navigation controller the new screen is built but not shown.
  if (navigationController()) navigationController()->pushViewController(next, true);
}
