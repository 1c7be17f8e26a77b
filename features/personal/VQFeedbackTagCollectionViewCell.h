#pragma once
// One feedback type in the tag row: a radio mark and the type's name, in the theme colour when chosen.
#include <memory>
#include <string>

#include "platform/ui/CollectionViewCell.h"

namespace ui {
class Button;
}

class VQFeedbackTagCollectionViewCell : public ui::CollectionViewCell {
 public:
  static constexpr const char* kIdentifier = "VQFeedbackTagCollectionViewCell";
  static constexpr const char* kSelectedImage = "Me_单选框-选中";
  static constexpr const char* kUnselectedImage = "Me_单选框-未选中";

  VQFeedbackTagCollectionViewCell();
  void configure(const std::string& title, bool selected);
  void layoutSubviews() override;

  std::shared_ptr<ui::Button> tagButton;
};
