#pragma once
// One row of the detail page's like list (nib and reuse identifier
// "VQActivityDetailLikeTableViewCell"): avatar, name and role badge of a member who liked the item.
#include <memory>
#include <optional>

#include "features/information/VQActivityDetailLikeCellModel.h"
#include "platform/ui/TableViewCell.h"
#include "core/ui/VQRoleBadge.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class VQActivityDetailLikeTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kNibName = "VQActivityDetailLikeTableViewCell";
  static constexpr double kRowHeight = 65;

  VQActivityDetailLikeTableViewCell();
  static void registerNib();

  std::optional<VQActivityDetailLikeCellModel> dataModel;
  std::shared_ptr<ui::ImageView> avatarImageView;
  std::shared_ptr<VQRoleBadge::View> typeImageView;
  std::shared_ptr<ui::Label> nameLabel;

  void awakeFromNib() override;
  void refreshView();
};
