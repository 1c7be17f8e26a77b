#pragma once
// One tile of the study home: picture, caption and the red unread dot. The cell keeps no tile.
#include <memory>

#include "platform/gfx/Geometry.h"
#include "platform/ui/CollectionViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

struct VQStudyHomeCellModel;

class VQStudyHomeCollectionViewCell : public ui::CollectionViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VQStudyHomeCollectionViewCell";

  VQStudyHomeCollectionViewCell();

  // Three tiles and four 0.75-point gaps fill a row exactly.
  static gfx::Size cellSize();

  void configCellWithModel(const VQStudyHomeCellModel& model);
  void setHighlighted(bool highlighted) override;
  void layoutSubviews() override;

  std::shared_ptr<ui::ImageView> iconView;
  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::View> unreadIcon;
};
