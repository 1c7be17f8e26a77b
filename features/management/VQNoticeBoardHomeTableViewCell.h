#pragma once
// One row of the notice board's home (nib and reuse identifier "VQNoticeBoardHomeTableViewCell"):
// the box's picture, its title and a red unread badge that grows with its text.
#include <memory>

#include "platform/base/Value.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class VQNoticeBoardHomeTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQNoticeBoardHomeTableViewCell";
  static constexpr double kBadgeHeight = 20;

  VQNoticeBoardHomeTableViewCell();
  static void registerNib();
  static std::shared_ptr<VQNoticeBoardHomeTableViewCell> getInstance();
  static double cellHeight() { return 60; }

  std::shared_ptr<ui::ImageView> iconImageView;
  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::Label> unreadLabel;
  double unreadLabelWidth = kBadgeHeight;

  void awakeFromNib() override;
  // A row record: "icon" (a bundle picture), "title" and, for the inbox, "number".
  void configureCellWithDict(const base::Value& dict);
  void setHighlighted(bool highlighted, bool animated) override;
  void layoutSubviews() override;
};
