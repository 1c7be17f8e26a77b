/*
 * Lists the choices in a separator-less table of 50-high rows, marking the first one whose
 * `itemName` equals `defaultContent`. A tap reports (`cellIndex`, row) through `saveSuccessBlock`
 * and pops the screen. The mark is a signed index in `currentSelectedIndex_`, found once when the
 * view loads and compared with each row as it is drawn.
 */
#include "features/management/VQTypeSingleSelectViewController.h"

#include "core/ui/VQCommon.h"
#include "core/ui/theme/VQColor.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using Picker = VQTypeSingleSelectViewController;

namespace {
constexpr const char* kCellIdentifier = "SelectCell";
}

void Picker::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView_->setBackgroundColor(VQColor::backgroundColor());
  tableView_->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  tableView_->setTableFooterView(std::make_shared<ui::View>());
  auto self = sharedThis<Picker>();
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(tableView_);

  // The index is reset to -1 before the search, so a `defaultContent` matching no name leaves no
  // row marked. With duplicate names, the first equal one wins.
  currentSelectedIndex_ = -1;
  for (size_t i = 0; i < dataArray.size(); ++i) {
    if (dataArray[i].itemName == defaultContent) {
      currentSelectedIndex_ = static_cast<int64_t>(i);
      break;
    }
  }
  tableView_->reloadData();
}

void Picker::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  tableView_->setFrame(view()->bounds());
}

size_t Picker::numberOfRowsInSection(ui::TableView&, size_t) { return dataArray.size(); }

std::shared_ptr<ui::TableViewCell> Picker::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  VQCommon::configLineCellUI(*cell, 50);
  cell->textLabel().setText(indexPath.row < dataArray.size() ? dataArray[indexPath.row].itemName : "");
  // Comparing as signed keeps -1 from matching any row.
  const bool marked = static_cast<int64_t>(indexPath.row) == currentSelectedIndex_;
  cell->setAccessoryType(marked ? ui::TableViewCellAccessoryType::Checkmark : ui::TableViewCellAccessoryType::None);
  return cell;
}

std::optional<double> Picker::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return 50; }

void Picker::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= dataArray.size()) return;
  currentSelectedIndex_ = static_cast<int64_t>(indexPath.row);
  table.reloadData();
  // The callback runs after the reload and before the pop. With no navigation controller the
  // screen stays, and a later tap reports again.
  if (saveSuccessBlock) saveSuccessBlock(cellIndex, currentSelectedIndex_);
  if (auto navigation = navigationController()) navigation->popViewController(true);
}
