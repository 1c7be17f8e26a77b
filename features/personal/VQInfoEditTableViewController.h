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
#include "platform/ui/TextField.h"

class VQInfoEditTableViewController : public VQBaseViewController {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQInfoEditTableViewController";
  // The zone of the date picker, and therefore of the date text sent.
  static constexpr const char* kPickerTimeZone = "GMT+08:00";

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

 private:
  // After a save the server took: the screen, if still there, closes.
  static void closeAfterSave(const std::weak_ptr<VQInfoEditTableViewController>& weak);
  bool saving_ = false;
};
