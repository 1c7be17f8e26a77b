/*
 * Shows the named choices in a plain table with a check mark on `currentSelected`, and keeps that
 * mark in step with row heights because cell drawing and height both ask `isMarked`. A row tap
 * only moves the mark and reloads the table. `finish`, run by the right bar button, hands the
 * marked value to `callback` and pops the screen. The table's data source and delegate are this
 * controller, held weakly.
 */
#include "features/management/VQSelectItemNoSaveViewController.h"

#include "core/ui/VQCommonImageTableViewCell.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/DequeueCell.h"

using Picker = VQSelectItemNoSaveViewController;

namespace {
// The checkmark accessory's code in the common row's height rule.
constexpr int kCheckmarkAccessory = 3;
}  // namespace

void Picker::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
      "完成", ui::BarButtonItemStyle::Plain, guarded<Picker>([](Picker& picker, ui::BarButtonItem&) { picker.finish(); })));
  // With no prior choice the first entry is marked, so `finish` reports something whenever the
  // list is non-empty. With an empty list nothing is marked and `finish` reports nothing.
  if (!currentSelected && !dataArray.empty()) currentSelected = dataArray.front();
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView_->setTableFooterView(std::make_shared<ui::View>());
  auto self = sharedThis<Picker>();
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(tableView_);
}

void Picker::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  tableView_->setFrame(view()->bounds());
}

void Picker::finish() {
  if (callback && currentSelected) callback(*currentSelected);
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

// The test compares values, not positions, so every entry equal to the selection shows a check
// mark. A row out of range, or no selection, gives false.
bool Picker::isMarked(size_t row) const { return row < dataArray.size() && currentSelected && dataArray[row] == *currentSelected; }

size_t Picker::numberOfRowsInSection(ui::TableView&, size_t) { return dataArray.size(); }

std::shared_ptr<ui::TableViewCell> Picker::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = ui::reusableCell<VQCommonImageTableViewCell>(table, VQCommonImageTableViewCell::getCellId());
  if (!cell) cell = VQCommonImageTableViewCell::getInstance();
  cell->image.reset();
  cell->fontSize = kFontSize;
  cell->content = indexPath.row < dataArray.size() ? base::stringValue(dataArray[indexPath.row], "name") : std::string();
  cell->initIndex(static_cast<int>(indexPath.row));
  cell->setAccessoryType(isMarked(indexPath.row) ? ui::TableViewCellAccessoryType::Checkmark
                                                 : ui::TableViewCellAccessoryType::None);
  cell->refreshView();
  return cell;
}

std::optional<double> Picker::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const std::string name =
      indexPath.row < dataArray.size() ? base::stringValue(dataArray[indexPath.row], "name") : std::string();
  // The marked row is measured with the checkmark accessory code, so its height leaves room for
  // the mark; other rows pass 0.
  return VQCommonImageTableViewCell::getCellHeight(name, 1, isMarked(indexPath.row) ? kCheckmarkAccessory : 0,
                                                   kFontSize, 10);
}

void Picker::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  // Taps past the end are ignored. The full reload redraws both the old and the new marked rows
  // and their heights.
  if (indexPath.row >= dataArray.size()) return;
  currentSelected = dataArray[indexPath.row];
  table.reloadData();
}
