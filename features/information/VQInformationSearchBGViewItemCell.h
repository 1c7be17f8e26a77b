#pragma once
// One hot entry of the search screen's panel: its icon over its name.
#include <memory>

#include "platform/base/Value.h"
#include "platform/ui/CollectionViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class VQInformationSearchBGViewItemCell : public ui::CollectionViewCell {
 public:
  static constexpr const char* kIdentifier = "VQInformationSearchBGViewItemCell";

  VQInformationSearchBGViewItemCell();

  std::shared_ptr<ui::ImageView> itemImageView;
  std::shared_ptr<ui::Label> itemTitle;

  // "icon" (a picture address, loaded without a placeholder) and "name".
  void refreshWithData(const base::Value& entry);
  void layoutSubviews() override;
};
