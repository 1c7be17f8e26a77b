#pragma once
// The 100-point news row (nib and reuse identifier "VQNewsListTableViewCell"): cover, title of up to
// two lines, date, origin or branch label, comment badge, pinned mark and review badge. The cell
// keeps no model: each configure call fills every part afresh.
#include <memory>

#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
class LayoutConstraint;
}  // namespace ui

struct VQNewsCellModel;

class VQNewsListTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kNibName = "VQNewsListTableViewCell";
  // The mark of a row kept at the top.
  static constexpr const char* kTopFlagImage = "information_icon_top";

  VQNewsListTableViewCell();
  // Registers the row's layout under its nib name; lists then call
  // tableView->registerNib(kNibName, kNibName). Safe to call more than once.
  static void registerNib();
  // A cell laid out as the nib lays it out (for lists that make rows themselves, and tests).
  static std::shared_ptr<VQNewsListTableViewCell> makeFromNib();

  static double cellHeight() { return 100; }

  // Fills the row from the server model; a list that stores its rows passes the stored row's copy
  // (with its read mark).
  void configureCellWithModel(const VQNewsCellModel& record);

  void awakeFromNib() override;
  void layoutSubviews() override;

  // Parts of the layout, in nib order.
  std::shared_ptr<ui::ImageView> coverView;
  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::Label> dateLabel;
  std::shared_ptr<ui::LayoutConstraint> dataLabelWidth;
  std::shared_ptr<ui::Label> originLabel;
  std::shared_ptr<ui::Label> commentsLabel;
  std::shared_ptr<ui::LayoutConstraint> commentsLabelWidth;
  std::shared_ptr<ui::LayoutConstraint> commentsLabelHeight;
  std::shared_ptr<ui::ImageView> topFlag;
  std::shared_ptr<ui::Label> checkStatusLabel;
};
