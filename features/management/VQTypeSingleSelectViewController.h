#pragma once
// The typed single-choice picker ("VQTypeSingleSelectViewController" of the storyboard "Manager"):
// the choices with a check mark on the one named `defaultContent`; the first tap reports
// (`cellIndex`, tapped row) through `saveSuccessBlock` and goes back.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQSelectedItemModel.h"
#include "platform/ui/TableView.h"

class VQTypeSingleSelectViewController : public VQBaseViewController,
                                         public ui::TableViewDataSource,
                                         public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kIdentifier = "VQTypeSingleSelectViewController";

  std::vector<VQSelectedItemModel> dataArray;
  std::string defaultContent;
  int64_t cellIndex = 0;
  std::function<void(int64_t cellIndex, int64_t chosenRow)> saveSuccessBlock;

  // The marked row; -1 while none is.
  int64_t currentSelectedIndex() const { return currentSelectedIndex_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  size_t numberOfRowsInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

 protected:
  // Called by the toolkit and the views (taps, rows, delegates), not by other code.
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

 private:
  std::shared_ptr<ui::TableView> tableView_;
  int64_t currentSelectedIndex_ = -1;
};
