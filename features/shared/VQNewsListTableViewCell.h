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
class VQNewsCellRealm;

class VQNewsListTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kNibName = "VQNewsListTableViewCell";

  VQNewsListTableViewCell();
  // Registers the row's layout under its nib name; lists then call
  // tableView->registerNib(kNibName, kNibName). Safe to call more than once.
  static void registerNib();
  // A cell laid out as the nib lays it out (for lists that make rows themselves, and tests).
  static std::shared_ptr<VQNewsListTableViewCell> makeFromNib();

  static double cellHeight() { return 100; }

  // Fills the row from a record, stored or not.
  void configureCellWithModel(const VQNewsCellRealm& record);
  // Wraps the server model in an unstored record and fills the row from that.
  void configureCellWithCellModel(const VQNewsCellModel& model);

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
