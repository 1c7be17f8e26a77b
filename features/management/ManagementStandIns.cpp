/*
 * Gives several management screens a plain implementation and registers four of them by storyboard
 * name. VQManagementStandInScreen paints the themed background and falls back to its default
 * title, and VQManagementItemStandIn takes its title from its model.
 * VQSelectItemNoSaveViewController lists base::Value items by "name" and keeps one checked. Its
 * bar button reports the choice through callback and pops the screen.
 */
#include "features/management/ManagementStandIns.h"

#include "core/ui/theme/VQColor.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

void VQManagementStandInScreen::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  view()->setBackgroundColor(VQColor::backgroundColor());
  // The default applies only when nothing set a title before, so a title from the caller or a
  // subclass wins.
  if (title().empty()) setTitle(defaultTitle_);
}

void VQManagementItemStandIn::viewDidLoad() {
  // Set before the base viewDidLoad so the base sees a title and keeps it instead of the default.
  if (!model.title.empty()) setTitle(model.title);
  VQManagementStandInScreen::viewDidLoad();
}

void VQSelectItemNoSaveViewController::viewDidLoad() {
  VQManagementStandInScreen::viewDidLoad();
  // With nothing preselected, the first item starts checked; an empty list leaves the selection
  // unset.
  if (!currentSelected && !dataArray.empty()) currentSelected = dataArray.front();
  auto table = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  table->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  // The controller itself becomes the table's data source and delegate, reached through a shared
  // pointer to itself.
  auto me = sharedThis<VQSelectItemNoSaveViewController>();
  table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  table->setTableFooterView(std::make_shared<ui::View>());
  view()->addSubview(table);
  navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
      "完成", ui::BarButtonItemStyle::Plain,
      guarded<VQSelectItemNoSaveViewController>(
          [](VQSelectItemNoSaveViewController& self, ui::BarButtonItem&) { self.finish(); })));
}

void VQSelectItemNoSaveViewController::finish() {
  // The callback runs only when both a callback and a selection exist; the screen pops either way.
  if (callback && currentSelected) callback(*currentSelected);
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

std::shared_ptr<ui::TableViewCell> VQSelectItemNoSaveViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier("Cell");
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "Cell");
  const base::Value& item = dataArray.at(indexPath.row);
  cell->textLabel().setText(base::stringValue(item, "name"));
  // The checkmark follows value equality with the selection, so every item equal to it is checked.
  cell->setAccessoryType(currentSelected == item ? ui::TableViewCellAccessoryType::Checkmark
                                                 : ui::TableViewCellAccessoryType::None);
  return cell;
}

void VQSelectItemNoSaveViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                                const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // Rows past the data are ignored; otherwise the choice moves and reloadData redraws the
  // checkmarks.
  if (indexPath.row >= dataArray.size()) return;
  currentSelected = dataArray[indexPath.row];
  tableView.reloadData();
}

namespace {

template <class T>
void registerStandIn() {
  ui::Storyboard::registerScreen<T>(T::kStoryboard, T::kIdentifier);
}

}  // namespace

void registerManagementStandIns() {
  registerStandIn<VQNoticeBoardHomeViewController>();
  registerStandIn<VQWorkInfoAssessmentViewController>();
  registerStandIn<VQPartyMemberAssessmentListViewController>();
  registerStandIn<VQSelectItemNoSaveViewController>();
}
