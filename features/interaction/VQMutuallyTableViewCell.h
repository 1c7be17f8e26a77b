#pragma once
// One question of the mutual-help list (nib and reuse identifier "VQMutuallyTableViewCell"): the
// title (behind a pinned mark when pinned), the solved or solving mark, the answer count and how long
// ago the question changed.
#include <memory>

#include "features/interaction/VQMutuallyCellModel.h"
#include "platform/gfx/AttributedString.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class VQMutuallyTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kNibName = "VQMutuallyTableViewCell";

  VQMutuallyTableViewCell();
  static void registerNib();

  std::shared_ptr<ui::View> topView, bottomView;
  std::shared_ptr<ui::ImageView> flagIcon;
  std::shared_ptr<ui::Label> titleLabel, numberLabel, dateLabel;
  std::shared_ptr<ui::ImageView> middleLine;

  void awakeFromNib() override;
  void configureCellWithModel(const VQMutuallyCellModel& model);
  // The row's height: its title measured with the pinned mark, never less than one 30-point line.
  static double cellHeightWith(const VQMutuallyCellModel& model);
  // The title as shown and measured.
  static gfx::AttributedString titleText(const VQMutuallyCellModel& model);
  void layoutSubviews() override;

 private:
  double titleHeight_ = 30;
};
