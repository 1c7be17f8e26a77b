#pragma once
// One text row of the question form (nib and reuse identifier "VQMutuallyPublishTableViewCell"): a
// placeholder text view that grows with its text between the model's default and maximum heights
// and scrolls inside itself beyond that. The return key never types a line break: it ends editing.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"

namespace ui {
class PlaceholderTextView;
}

struct VQMutuallyPublishTableViewCellModel {
  std::string text;
  std::string placeholder;
  double cellHeight = 0;
  double defaultHeight = 0;
  double maxHeight = 0;
};

class VQMutuallyPublishTableViewCellDelegate : public ui::TableViewDelegate {
 public:
  virtual void handleTextViewDidEndEditingWithIndexPath(const ui::IndexPath& indexPath) {}
  virtual void handleTextViewDidChangeWithIndexPath(const ui::IndexPath& indexPath) {}
  virtual void handleTextViewReturnButtonClick() {}
};

class VQMutuallyPublishTableViewCell : public ui::TableViewCell, public ui::TextViewDelegate {
 public:
  static constexpr const char* kNibName = "VQMutuallyPublishTableViewCell";

  VQMutuallyPublishTableViewCell();
  static void registerNib();
  // The row height for the model's text: its height in the body font at the screen width less 30,
  // plus 30, held within the default and maximum heights.
  static double getCellHeight(const VQMutuallyPublishTableViewCellModel& model);

  std::shared_ptr<ui::PlaceholderTextView> textView;
  std::shared_ptr<VQMutuallyPublishTableViewCellModel> dataModel;
  std::weak_ptr<VQMutuallyPublishTableViewCellDelegate> delegate;
  std::weak_ptr<ui::TableView> externalTableView;

  void initPeroperty();
  void refreshCell();
  void updateCellHeight();

  void textViewDidBeginEditing(ui::TextView& textView) override;
  void textViewDidEndEditing(ui::TextView& textView) override;
  bool shouldChangeTextInRange(ui::TextView& textView, base::Range range, const std::string& replacement) override;
  void textViewDidChange(ui::TextView& textView) override;
  void layoutSubviews() override;

 private:
  std::optional<ui::IndexPath> indexPath() const;
};
