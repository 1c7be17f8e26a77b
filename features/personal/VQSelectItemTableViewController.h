#pragma once
// The profile's chooser for gender and ethnicity ("VQSelectItemTableViewController" of the storyboard
// "Me"): the choices with a check mark on the chosen one, saved with the type's modify request. The
// opener sets the title, `defaultContent` (the current name), `selectType` and `saveSuccessBlock`,
// which hears the type and the chosen name once the server has accepted it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQSelectedItemModel.h"
#include "platform/ui/TableView.h"

class VQSelectItemTableViewController : public VQBaseViewController,
                                        public ui::TableViewDataSource,
                                        public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQSelectItemTableViewController";
  static constexpr const char* kNationListPath = "User/NationList";

  std::shared_ptr<ui::TableView> tableView;
  std::vector<VQSelectedItemModel> dataArray;
  int64_t selectType = 0;
  std::string defaultContent;
  std::function<void(int64_t type, const std::string& name)> saveSuccessBlock;
  // The chosen row; -1 while nothing is chosen.
  int64_t currentSelectedIndex = -1;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  void requestGenderData();
  void requestNationalityData();
  void refreshStatus();
  void saveInfo();
  void cancelOperation();

  size_t numberOfRowsInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

 private:
  // After a save the server took: the screen, if still there, closes.
  static void closeAfterSave(const std::weak_ptr<VQSelectItemTableViewController>& weak);
  bool saving_ = false;
};
