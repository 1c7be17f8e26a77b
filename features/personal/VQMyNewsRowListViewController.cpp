/*
 * Drives the likes and collections lists. The shared news-row helpers fill, page and draw the
 * rows. A tap opens the detail page with a report hooked to the like or the collection block,
 * chosen by kept_. viewDidAppear drops the row of the item opened last once that report said the
 * state was lost. openedItemID_ and stateKept_ carry that state from the tap, through the report,
 * to the reappearance.
 */
#include "features/personal/VQMyNewsRowListViewController.h"

#include <algorithm>

#include "core/ui/VQCommon.h"
#include "core/ui/VQActivityDetailProperties.h"
#include "features/shared/VQNewsCellModel.h"
#include "features/shared/VQNewsListTableViewCell.h"
#include "features/personal/VQMyNewsRows.h"

void VQMyNewsRowListViewController::prepareTable(ui::TableView& table) {
  VQMyNewsRows::registerCell(table);
}

size_t VQMyNewsRowListViewController::appendPage(const base::Value& data) {
  return VQMyNewsRows::appendPage(dataArray_, data);
}

std::string VQMyNewsRowListViewController::lastRowID() const {
  return VQMyNewsRows::lastRowID(dataArray_);
}

std::shared_ptr<ui::TableViewCell> VQMyNewsRowListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  return VQMyNewsRows::cell(tableView, indexPath, dataArray_);
}

std::optional<double> VQMyNewsRowListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return VQNewsListTableViewCell::cellHeight();
}

void VQMyNewsRowListViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= dataArray_.size()) return;
  const VQNewsCellModel& row = dataArray_[indexPath.row];
  // Rows without a title are not opened.
  if (row.title.value_or("").empty()) return;
  const std::string itemID = row.newsID.value_or("");
  openedItemID_ = itemID;
  // Kept until a report says otherwise, so coming back without any report removes nothing.
  stateKept_ = true;
  using Self = VQMyNewsRowListViewController;
  // The detail page's report sets the flag, and only for the item opened last: a late answer of an
  // item opened before never marks another one.
  auto report = guarded<Self>([itemID](Self& self, bool state) {
    if (self.openedItemID_ == itemID) self.stateKept_ = state;
  });
  // Copied so the configuring closure carries the kind by value and not through this.
  const Kept kept = kept_;
  openDetail(itemID, row.type, [report, kept](VQActivityDetailProperties& detail) {
    if (kept == Kept::Like) {
      detail.likeStatusBlock = report;
    } else {
      detail.collectStatusBlock = report;
    }
  });
}

void VQMyNewsRowListViewController::viewDidAppear(bool animated) {
  VQMyChannelListViewController::viewDidAppear(animated);
  // When the state was kept the id stays set, so a later report of false for the same item still
  // removes its row at the next appearance.
  if (!openedItemID_ || stateKept_) return;
  // Clearing the id first makes the removal run once per opened item.
  const std::string gone = *std::exchange(openedItemID_, std::nullopt);
  stateKept_ = true;
  const auto row = std::ranges::find_if(dataArray_, [&](const VQNewsCellModel& row) { return row.newsID.value_or("") == gone; });
  if (row != dataArray_.end()) dataArray_.erase(row);
  tableView()->reloadData();
  showEmptyWhenNoRows();
}
