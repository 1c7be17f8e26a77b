#pragma once
// What a form's table delegate hears (the table-view delegate's naming: the selector's table
// piece dropped) from its growing text rows (VQExpandableTextCell). The
// delegate must also answer the table's row-height question: the cell compares its new height with
// that answer.
#include <string>

#include "platform/ui/TableView.h"

class VQExpandableTableViewDelegate : public ui::TableViewDelegate {
 public:
  // The row's text changed (typed, or set in code).
  virtual void updatedText(ui::TableView& tableView, const std::string& text,
                                    const ui::IndexPath& indexPath) = 0;
  // The row needs a new height.
  virtual void updatedHeight(ui::TableView& tableView, double height, const ui::IndexPath& indexPath) {}
  // Editing of the row is about to begin: the form may fill or replace its text.
  virtual void initTextAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {}
};
