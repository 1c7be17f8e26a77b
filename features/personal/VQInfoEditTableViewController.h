#pragma once
// The one-field editor of the profile ("VQInfoEditTableViewController" of the storyboard "Me"): one
// text field, typed or filled from a date picker, saved with its own modify request. The opener sets
// the title, `defaultContent`, `editType` and `saveSuccessBlock`; the block hears the type and the
// saved text once the server has accepted it, and the editor closes.
#include <functional>
#include <memory>
#include <string>

#include "core/ui/VQBaseViewController.h"
#include "features/personal/VQDatePicker.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

// The field lies in the one row of a table; a drag on the table puts the keyboard (or the date
// picker) away.
class VQInfoEditTableViewController : public VQBaseViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQInfoEditTableViewController";
  // The zone of the date picker, and therefore of the date text sent.
  static constexpr const char* kPickerTimeZone = "GMT+08:00";

  std::shared_ptr<ui::TableView> tableView;
  std::shared_ptr<ui::TextField> textField;
  std::shared_ptr<VQDatePicker> datePicker;
  int64_t editType = 0;
  std::string defaultContent;
  std::function<void(int64_t type, const std::string& text)> saveSuccessBlock;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  void saveInfo();
  void cancelOperation();
  void updateTimeField();
  void getPickerView();
  bool isSaving() const { return saving_; }

  size_t numberOfRowsInSection(ui::TableView& table, size_t section) override { return 1; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& table, size_t section) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

 private:
  // After a save the server took: the screen, if still there, closes.
  static void closeAfterSave(const std::weak_ptr<VQInfoEditTableViewController>& weak);
  bool saving_ = false;
};
