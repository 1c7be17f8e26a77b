/*
 * Shows one comment channel from dataArray_. The paged base fills the array through appendPage and
 * reads it back through lastRowID for the next request's last_id. Row heights and widths come from
 * sizes that configData stores in each record, so cells only copy them.
 */
#include "features/personal/VQMyCommentListViewController.h"

#include <cstdlib>

#include "core/ui/VQCommon.h"
#include "core/ui/VQActivityDetailProperties.h"
#include "features/personal/VQMyCommentTableViewCell.h"
#include "platform/ui/DequeueCell.h"

void VQMyCommentListViewController::prepareTable(ui::TableView& table) {
  table.registerCellClass<VQMyCommentTableViewCell>(VQMyCommentTableViewCell::kIdentifier);
}

size_t VQMyCommentListViewController::appendPage(const base::Value& data) {
  auto page = base::modelsFromArray<VQMyCommentModel>(data);
  dataArray_.insert(dataArray_.end(), page.begin(), page.end());
  // The screen width may have changed since the earlier pages were measured.
  for (auto& record : dataArray_) VQMyCommentTableViewCell::configData(record);
  // Returns only the new page's count, which lets the paging base tell whether more pages are
  // left.
  return page.size();
}

std::string VQMyCommentListViewController::lastRowID() const {
  // An empty list sends "0" for the first page; a last record without an id sends an empty string.
  return dataArray_.empty() ? "0" : dataArray_.back().newsID.value_or("");
}

std::shared_ptr<ui::TableViewCell> VQMyCommentListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQMyCommentTableViewCell>(tableView, VQMyCommentTableViewCell::kIdentifier, indexPath);
  // A failed dequeue yields a blank cell rather than no cell.
  if (!cell) return std::make_shared<ui::TableViewCell>();
  VQCommon::configCenterLineCellUI(*cell, 15);
  if (indexPath.row < dataArray_.size()) cell->refreshView(dataArray_[indexPath.row]);
  return cell;
}

std::optional<double> VQMyCommentListViewController::heightForRowAtIndexPath(ui::TableView&,
                                                                            const ui::IndexPath& indexPath) {
  if (indexPath.row >= dataArray_.size()) return 0;
  return dataArray_[indexPath.row].cellHeight;
}

void VQMyCommentListViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= dataArray_.size()) return;
  const VQMyCommentModel& row = dataArray_[indexPath.row];
  // Rows without a title do not open.
  if (row.title.value_or("").empty()) return;
  // The kind is text; a missing or non-numeric value parses to 0.
  const int64_t type = std::atoll(row.type.value_or("0").c_str());
  openDetail(row.newsID.value_or(""), type, {});
}
