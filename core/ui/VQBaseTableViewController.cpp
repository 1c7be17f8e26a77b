/*
 * Logs a page view between appear and disappear under the runtime class name. On load it adds a
 * placeholder that covers the table's bounds as a subview of the table.
 */
#include "core/ui/VQBaseTableViewController.h"

#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQCongifUI.h"
#include "platform/services/Analytics.h"
#include "platform/ui/View.h"

VQBaseTableViewController::VQBaseTableViewController(ui::TableViewStyle style) : ui::TableViewController(style) {}
VQBaseTableViewController::~VQBaseTableViewController() = default;

std::string VQBaseTableViewController::pageName() const { return ui::runtimeClassName(*this); }

void VQBaseTableViewController::viewDidLoad() {
  ui::TableViewController::viewDidLoad();
  VQCongifUI::initValue(shared_from_this());
  auto table = tableView();
  // Sized to the table's bounds at load time and added hidden. Later changes to the table's size
  // do not reach it here.
  emptyDataView_ = RXEmptyDataView::make(table->bounds(), table);
}

void VQBaseTableViewController::viewWillAppear(bool animated) {
  ui::TableViewController::viewWillAppear(animated);
  services::Analytics::shared().beginLogPageView(pageName());
}

void VQBaseTableViewController::viewWillDisappear(bool animated) {
  ui::TableViewController::viewWillDisappear(animated);
  services::Analytics::shared().endLogPageView(pageName());
}

void VQBaseTableViewController::didReceiveMemoryWarning() { ui::TableViewController::didReceiveMemoryWarning(); }
