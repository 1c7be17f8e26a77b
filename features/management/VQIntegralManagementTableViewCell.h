#pragma once
// One task row of the points screen: icon, name with its status text or completed mark, the points
// text at the right (theme colour once completed) and the description below.
#include <memory>

#include "features/management/VQIntegralManagementModels.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class VQIntegralManagementTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kNibName = "VQIntegralManagementTableViewCell";

  std::shared_ptr<ui::ImageView> taskIcon;
  std::shared_ptr<ui::Label> taskNameLabel;
  std::shared_ptr<ui::ImageView> isTaskCompletedIcon;
  std::shared_ptr<ui::Label> taskCompleteStatusDescriptionLabel;
  std::shared_ptr<ui::Label> percentageLabel;
  std::shared_ptr<ui::Label> taskDescriptionLabel;
  double taskNameLabelHeightConstraint = 0;
  double percentageLabelWidthConstraint = 0;
  double taskDescriptionLabelHeightConstraint = 0;

  static void registerNib();
  // The task's local sizes at the main screen's width; each measurement rounded up in single precision.
  static void configData(VQIntegralManagementTableViewCellModel& task);

  VQIntegralManagementTableViewCell();
  void initPeroperty();
  void refreshView(const VQIntegralManagementTableViewCellModel& task);
  void layoutSubviews() override;
};
