/*
 * Builds the controller's table view when the view is loaded and registers the controller as both
 * its data source and its delegate. Before each appearance it can deselect every selected row, and
 * by default it reports no rows and hands out a blank cell. Subclasses override the data source
 * and delegate methods.
 */
#include "platform/ui/TableViewController.h"

#include "platform/ui/Screen.h"

namespace ui {

std::shared_ptr<TableView> TableViewController::tableView() {
  // Empty when the controller's view is not a TableView.
  return std::dynamic_pointer_cast<TableView>(view());
}

void TableViewController::loadView() {
  // Sized to the main screen, and the flexible width and height let it follow its parent's size
  // from then on.
  auto table = std::make_shared<TableView>(Screen::main().bounds(), style_);
  table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
  setView(table);
  // Needs the controller to be owned by a shared_ptr, because shared_from_this is used here.
  auto self = std::dynamic_pointer_cast<TableViewController>(shared_from_this());
  table->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
  table->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
}

void TableViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  if (!clearsSelection_) return;
  if (auto table = tableView()) {
    for (const auto& ip : table->indexPathsForSelectedRows()) table->deselectRowAtIndexPath(ip, animated);
  }
}

std::shared_ptr<TableViewCell> TableViewController::cellForRowAtIndexPath(TableView&, const IndexPath&) {
  // A Default-style cell with no reuse identifier; subclasses return their own cells.
  return std::make_shared<TableViewCell>();
}

}  // namespace ui
