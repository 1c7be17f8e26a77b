#pragma once
// The strip laid over the bottom of a detail page's picture carousel (38 high, clear): the video
// mark at the left, and at the right the number of the entry shown and the number of entries with
// a "/" between them ("1/4"), each label as wide as its text, white with a dark halo.
#include <cstddef>
#include <memory>

#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class VQCarouselBar : public ui::View {
 public:
  static constexpr double kHeight = 38;

  VQCarouselBar();

  // The entry shown, counted from 1, and the carousel's entries.
  void showIndex(size_t number);
  void showTotal(size_t count);
  void showVideoIcon(bool shown);

  const std::shared_ptr<ui::Label>& currentImageIndexLabel() const { return index_; }
  const std::shared_ptr<ui::Label>& separatorLabel() const { return separator_; }
  const std::shared_ptr<ui::Label>& totalImageCountLabel() const { return total_; }
  const std::shared_ptr<ui::ImageView>& videoIcon() const { return videoIcon_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::Label> index_, separator_, total_;
  std::shared_ptr<ui::ImageView> videoIcon_;
};
