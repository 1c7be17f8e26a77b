#pragma once
// The rows the personal centre's news-like lists share (likes, collections, publications): the
// information tab's news row, kept in memory only (the channel lists' stored read marks are not
// theirs to change), paged after the last row's id.
#include <memory>
#include <string>
#include <vector>

#include "features/shared/VQNewsCellModel.h"
#include "platform/base/Value.h"
#include "platform/ui/TableView.h"

namespace VQMyNewsRows {

void registerCell(ui::TableView& table);
// Appends the page's rows; answers how many elements the page had that mapped.
size_t appendPage(std::vector<VQNewsCellModel>& rows, const base::Value& data);
// The paging cursor: the last row's id, "0" for an empty list.
std::string lastRowID(const std::vector<VQNewsCellModel>& rows);
std::shared_ptr<ui::TableViewCell> cell(ui::TableView& table, const ui::IndexPath& indexPath,
                                        const std::vector<VQNewsCellModel>& rows);

}  // namespace VQMyNewsRows
