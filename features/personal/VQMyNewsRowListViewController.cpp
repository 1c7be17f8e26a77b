#include "features/personal/VQMyNewsRowListViewController.h"

#include <algorithm>

#include "core/ui/VQCommon.h"
#include "features/information/VQActivityDetailViewController.h"
#include "features/information/VQNewsCellModel.h"
#include "features/information/VQNewsListTableViewCell.h"

void VQMyNewsRowListViewController::prepareTable(ui::TableView& table) {
  VQNewsListTableViewCell::registerNib();
  table.registerNib(VQNewsListTableViewCell::kNibName, VQNewsListTableViewCell::kNibName);
}

size_t VQMyNewsRowListViewController::appendPage(const base::Value& data) {
  // Rows live in memory only: the channel lists' stored read marks are not theirs to change.
  const auto models = base::modelsFromArray<VQNewsCellModel>(data);
  for (const auto& model : models) dataArray_.push_back(VQNewsCellRealm::withJSONModel(model));
  return models.size();
}

std::string VQMyNewsRowListViewController::lastRowID() const {
  return dataArray_.empty() ? "0" : dataArray_.back().newsID.value_or("");
}

std::shared_ptr<ui::TableViewCell> VQMyNewsRowListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<VQNewsListTableViewCell>(
      tableView.dequeueReusableCell(VQNewsListTableViewCell::kNibName, indexPath));
  if (!cell) return std::make_shared<ui::TableViewCell>();
  VQCommon::configCenterLineCellUI(*cell, 15);
  if (indexPath.row < dataArray_.size()) cell->configureCellWithModel(dataArray_[indexPath.row]);
  return cell;
}

std::optional<double> VQMyNewsRowListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return VQNewsListTableViewCell::cellHeight();
}

void VQMyNewsRowListViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= dataArray_.size()) return;
  const VQNewsCellRealm& row = dataArray_[indexPath.row];
  if (row.title.value_or("").empty()) return;
  openedItemID_ = row.newsID.value_or("");
  stateKept_ = true;
  using Self = VQMyNewsRowListViewController;
  auto report = guarded<Self>([](Self& self, bool state) { self.stateKept_ = state; });
  const Kept kept = kept_;
  openDetail(*openedItemID_, row.type, [report, kept](VQActivityDetailViewController& detail) {
    if (kept == Kept::Like) {
      detail.likeStatusBlock = report;
    } else {
      detail.collectStatusBlock = report;
    }
  });
}

void VQMyNewsRowListViewController::viewDidAppear(bool animated) {
  VQMyChannelListViewController::viewDidAppear(animated);
  if (!openedItemID_ || stateKept_) return;
  const std::string gone = *std::exchange(openedItemID_, std::nullopt);
  stateKept_ = true;
  std::erase_if(dataArray_, [&](const VQNewsCellRealm& row) { return row.newsID.value_or("") == gone; });
  tableView()->reloadData();
  showEmptyWhenNoRows();
}
