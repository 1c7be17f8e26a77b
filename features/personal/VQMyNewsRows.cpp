/*
 * Free functions the news-like lists call with their own row vector: each list keeps its rows
 * while sharing how they are registered, paged and drawn.
 */
#include "features/personal/VQMyNewsRows.h"

#include "core/ui/VQCommon.h"
#include "features/shared/VQNewsCellModel.h"
#include "features/shared/VQNewsListTableViewCell.h"
#include "platform/ui/DequeueCell.h"

namespace VQMyNewsRows {

void registerCell(ui::TableView& table) {
  VQNewsListTableViewCell::registerNib();
  // The nib name also serves as the reuse identifier that cell() dequeues with.
  table.registerNib(VQNewsListTableViewCell::kNibName, VQNewsListTableViewCell::kNibName);
}

size_t appendPage(std::vector<VQNewsCellModel>& rows, const base::Value& data) {
  const auto models = base::modelsFromArray<VQNewsCellModel>(data);
  rows.insert(rows.end(), models.begin(), models.end());
  return models.size();
}

std::string lastRowID(const std::vector<VQNewsCellModel>& rows) {
  // A last row without an id yields an empty cursor, not "0".
  return rows.empty() ? "0" : rows.back().newsID.value_or("");
}

std::shared_ptr<ui::TableViewCell> cell(ui::TableView& table, const ui::IndexPath& indexPath,
                                        const std::vector<VQNewsCellModel>& rows) {
  auto cell = ui::dequeueCell<VQNewsListTableViewCell>(table, VQNewsListTableViewCell::kNibName, indexPath);
  // A failed dequeue still answers a plain empty cell, and a row beyond the vector gets the cell
  // unconfigured.
  if (!cell) return std::make_shared<ui::TableViewCell>();
  VQCommon::configCenterLineCellUI(*cell, 15);
  if (indexPath.row < rows.size()) cell->configureCellWithModel(rows[indexPath.row]);
  return cell;
}

}  // namespace VQMyNewsRows
