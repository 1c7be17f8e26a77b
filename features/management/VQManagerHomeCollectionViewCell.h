#pragma once
// One tool of the hub's grid (nib and reuse identifier "VQManagerHomeCollectionViewCell"): the icon,
// the title under it and a red unread badge that grows with its text.
#include <memory>

#include "features/management/VQManagerHomeCellModel.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/CollectionViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class VQManagerHomeCollectionViewCell : public ui::CollectionViewCell {
 public:
  static constexpr const char* kIdentifier = "VQManagerHomeCollectionViewCell";
  static constexpr double kBadgeHeight = 20;
  static constexpr int64_t kMaxShownUnread = 99;

  VQManagerHomeCollectionViewCell();
  static void registerNib();

  // Three cells fill the screen's width with 0.75-point gaps; 140 high for 125 wide.
  static gfx::Size cellSize();
  // "99" at most; the decimal count otherwise.
  static std::string badgeText(int64_t unread);

  std::shared_ptr<ui::ImageView> iconView;
  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::Label> unreadLabel;
  double unreadLabelWidth = kBadgeHeight;

  void awakeFromNib() override;
  void configCellWithModel(const VQManagerHomeCellModel& model);
  void setHighlighted(bool highlighted) override;
  void layoutSubviews() override;
};
