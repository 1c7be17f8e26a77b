#pragma once
// The debugging screen ("VQDebugViewController" of the storyboard "Debug", pushed by showDebugTool):
// a table of two rows, an inspection-tool switch and a network-mode choice. Neither control does
// anything yet: the tool is not part of the client and the server addresses do not depend on the
// mode (VQNetworkMode keeps one for later).
#include <memory>

#include "core/ui/VQBaseTableViewController.h"

namespace ui {
class Control;
class SegmentedControl;
class Switch;
}  // namespace ui

class VQDebugViewController : public VQBaseTableViewController {
 public:
  static constexpr const char* kStoryboard = "Debug";
  static constexpr const char* kIdentifier = "VQDebugViewController";
  // Registers the screen under its storyboard name (once at start-up).
  static void registerScreen();

  // Outlets, held by their rows.
  std::weak_ptr<ui::Switch> inspectorSwitch;
  std::weak_ptr<ui::SegmentedControl> networkModeSegmented;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void showInspector(ui::Control& sender);
  void changeNetworkMode(ui::Control& sender);

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;

 private:
  std::vector<std::shared_ptr<ui::TableViewCell>> rows_;
};
