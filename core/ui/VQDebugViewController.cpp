/*
 * Builds the debug table's two rows in code during viewDidLoad and keeps them in rows_. The
 * controls live on as the rows' accessory views, while the outlets only observe them. The data
 * source methods serve rows_ directly rather than dequeuing rows. Value changes of the switch and
 * the segmented control are sent to showInspector and changeNetworkMode.
 */
#include "core/ui/VQDebugViewController.h"

#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableViewCell.h"

void VQDebugViewController::registerScreen() {
  ui::Storyboard::registerScreen<VQDebugViewController>(kStoryboard, kIdentifier);
}

void VQDebugViewController::viewDidLoad() {
  VQBaseTableViewController::viewDidLoad();

  // The storyboard's two static rows.
  auto inspectorRow = std::make_shared<ui::TableViewCell>();
  inspectorRow->textLabel().setText("检查工具");
  auto toggle = std::make_shared<ui::Switch>();
  inspectorRow->setAccessoryView(toggle);
  auto modeRow = std::make_shared<ui::TableViewCell>();
  modeRow->textLabel().setText("网络模式");
  auto modes = std::make_shared<ui::SegmentedControl>(std::vector<std::string>{"正式", "测试"});
  // The first segment is selected when the screen opens.
  modes->setSelectedSegmentIndex(0);
  modeRow->setAccessoryView(modes);
  rows_ = {inspectorRow, modeRow};
  inspectorSwitch = toggle;
  networkModeSegmented = modes;

  auto self = sharedThis<VQDebugViewController>();
  // Targets are added only after rows_ and the outlets are set.
  toggle->addTarget(self, &VQDebugViewController::showInspector, ui::ControlEventValueChanged);
  modes->addTarget(self, &VQDebugViewController::changeNetworkMode, ui::ControlEventValueChanged);
  // The rows are built after the base viewDidLoad, so the table is reloaded to show them.
  tableView()->reloadData();
}

void VQDebugViewController::viewWillAppear(bool animated) { VQBaseTableViewController::viewWillAppear(animated); }

void VQDebugViewController::showInspector(ui::Control&) {}

void VQDebugViewController::changeNetworkMode(ui::Control&) {}

// The section is ignored, so any section reports every row.
size_t VQDebugViewController::numberOfRowsInSection(ui::TableView&, size_t) { return rows_.size(); }

std::shared_ptr<ui::TableViewCell> VQDebugViewController::cellForRowAtIndexPath(ui::TableView&,
                                                                                const ui::IndexPath& indexPath) {
  // A row index past rows_ gets a blank new row instead of reading out of range.
  return indexPath.row < rows_.size() ? rows_[indexPath.row] : std::make_shared<ui::TableViewCell>();
}
