#pragma once
// One notice row (nib and reuse identifier "VQNoticeBoardTableViewCell"): the round icon, a coloured
// marker while the notice is unread, the title (bold while unread), the type name and the relative
// date.
#include <memory>

#include "features/management/VQNoticeBoardCellModel.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class VQNoticeBoardTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQNoticeBoardTableViewCell";
  static constexpr double kReadTitleLeft = 10;
  static constexpr double kUnreadTitleLeft = 25;

  VQNoticeBoardTableViewCell();
  static void registerNib();
  static std::shared_ptr<VQNoticeBoardTableViewCell> getInstance();
  static double cellHeight() { return 70; }

  std::shared_ptr<ui::ImageView> iconView;
  std::shared_ptr<ui::ImageView> readFlag;
  std::shared_ptr<ui::Label> titleLabel;
  double titleLabelLeft = kReadTitleLeft;
  std::shared_ptr<ui::Label> introLabel;
  std::shared_ptr<ui::Label> dateLabel;
  double dateLabelWidth = 0;

  void awakeFromNib() override;
  void configureCellWithModel(const VQNoticeBoardCellModel& model);
  void layoutSubviews() override;
};
