#pragma once
// The confirming single-choice picker ("VQSelectItemNoSaveViewController" of the storyboard "Me"):
// a tap moves the check mark; only "完成" reports the marked choice (through `callback`) and goes
// back. Going back otherwise reports nothing. Each choice is a dictionary with a "name" text.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "platform/base/Value.h"
#include "platform/ui/TableView.h"

class VQSelectItemNoSaveViewController : public VQBaseViewController,
                                         public ui::TableViewDataSource,
                                         public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQSelectItemNoSaveViewController";
  static constexpr double kFontSize = 16;

  std::vector<base::Value> dataArray;
  // One of `dataArray`, or none (the first choice is then marked).
  std::optional<base::Value> currentSelected;
  std::function<void(const base::Value& chosen)> callback;

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  // The "完成" button's action.
  void finish();

  size_t numberOfRowsInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

 private:
  bool isMarked(size_t row) const;
  std::shared_ptr<ui::TableView> tableView_;
};
