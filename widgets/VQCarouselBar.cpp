/*
 * Overlays a picture carousel with a video mark at the left and an "index / total" counter at the
 * right. showIndex and showTotal only change text and request layout. layoutSubviews then measures
 * each label and stacks the three from the right edge leftward, so the counter stays right-aligned
 * whatever its digits are.
 */
#include "widgets/VQCarouselBar.h"

#include <string>

#include "core/ui/theme/VQFont.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

constexpr double kMargin = 15;
constexpr double kIconSize = 24;
constexpr double kShadowOpacity = 0.8;
constexpr double kShadowRadius = 2;

}  // namespace

VQCarouselBar::VQCarouselBar() {
  setBackgroundColor(gfx::Color::clearColor());
  videoIcon_ = std::make_shared<ui::ImageView>(gfx::Image::named("information_播放按钮"));
  videoIcon_->setHidden(true);
  addSubview(videoIcon_);
  // All three labels get the same font, white colour and shadow, so the separator matches the
  // figures.
  for (auto* label : {&index_, &separator_, &total_}) {
    *label = std::make_shared<ui::Label>();
    (*label)->setFont(VQFont::describeFont());
    (*label)->setTextColor(gfx::Color::whiteColor());
    // A dark shadow keeps the white figures readable over light pictures.
    (*label)->layer().shadowOpacity = kShadowOpacity;
    (*label)->layer().shadowOffset = {1, 1};
    (*label)->layer().shadowRadius = kShadowRadius;
    addSubview(*label);
  }
  separator_->setText("/");
}

void VQCarouselBar::showIndex(size_t number) {
  index_->setText(std::to_string(number));
  // The label widths depend on the text, so the counter has to be laid out again.
  setNeedsLayout();
}

void VQCarouselBar::showTotal(size_t count) {
  total_->setText(std::to_string(count));
  setNeedsLayout();
}

// The icon's frame is fixed, so showing or hiding it needs no new layout.
void VQCarouselBar::showVideoIcon(bool shown) { videoIcon_->setHidden(!shown); }

void VQCarouselBar::layoutSubviews() {
  ui::View::layoutSubviews();
  const gfx::Rect bar = bounds();
  // A 24 pt square at the left margin, centred vertically in the bar.
  videoIcon_->setFrame({kMargin, (bar.height() - kIconSize) / 2, kIconSize, kIconSize});
  double right = bar.width() - kMargin;
  // Goes right to left with no gaps between labels. With a 375 pt width, the total ends at 360,
  // and the separator and the index follow directly to its left, each full height.
  for (const auto& label : {total_, separator_, index_}) {
    const double width = label->sizeThatFits({0, 0}).width;
    right -= width;
    label->setFrame({right, 0, width, bar.height()});
  }
}
