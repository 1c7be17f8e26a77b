#pragma once
// The collection cell in which a post's tags and the composer's categories draw a chip: a label the
// user of the cell fills and colours, on a background the user sets.
#include <memory>

#include "platform/ui/CollectionViewCell.h"

namespace ui {
class Label;
}

class VQChannelCompactGridCollectionViewCell : public ui::CollectionViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VQChannelCompactGridCollectionViewCell";
  VQChannelCompactGridCollectionViewCell();
  void layoutSubviews() override;
  std::shared_ptr<ui::Label> contentLabel() const { return contentLabel_; }

 private:
  std::shared_ptr<ui::Label> contentLabel_;
};
