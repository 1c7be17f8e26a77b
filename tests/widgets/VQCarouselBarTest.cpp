// The carousel's bar reads "index/total" at its right: the separator is drawn between the numbers,
// and each number keeps its own width as it grows.
#include <gtest/gtest.h>

#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "widgets/VQCarouselBar.h"

namespace {

// Drawn (white) pixels of the bar in the columns [from, to).
int drawnColumns(const gfx::Image& shot, double from, double to) {
  // Counts columns, not pixels: x runs over [from, to) truncated to ints, and each column stops at
  // its first pixel that is over half opaque and over half red, so it counts at most once. For
  // example, a frame from 330.4 to 336.8 scans columns 330 to 335.
  int drawn = 0;
  for (int x = int(from); x < int(to); ++x) {
    for (int y = 0; y < int(VQCarouselBar::kHeight); ++y) {
      const gfx::Pixel p = shot.pixelAt(x, y);
      if (p.a > 128 && p.r > 128) {
        ++drawn;
        break;
      }
    }
  }
  return drawn;
}

}  // namespace

TEST(VQCarouselBar, DrawsTheIndexASlashAndTheTotalAtItsRight) {
  // One short pair and one whose numbers have two and three digits, so the layout is checked after
  // the numbers grow wider.
  for (const auto& [index, total] : {std::pair<size_t, size_t>{1, 3}, {12, 120}}) {
    SCOPED_TRACE(std::to_string(index) + "/" + std::to_string(total));
    auto bar = std::make_shared<VQCarouselBar>();
    bar->setFrame({0, 0, 375, VQCarouselBar::kHeight});
    bar->showIndex(index);
    bar->showTotal(total);
    bar->layoutIfNeeded();
    const auto& number = *bar->currentImageIndexLabel();
    const auto& slash = *bar->separatorLabel();
    const auto& count = *bar->totalImageCountLabel();
    EXPECT_EQ(number.text(), std::to_string(index));
    EXPECT_EQ(count.text(), std::to_string(total));
    // The total's right edge keeps a 15-point margin from the 375-point bar, which puts it at 360.
    EXPECT_DOUBLE_EQ(count.frame().maxX(), 375 - 15);
    // These checks allow edges to touch but not overlap, in the order index, slash, total.
    EXPECT_LE(number.frame().maxX(), slash.frame().x());
    EXPECT_LE(slash.frame().maxX(), count.frame().x());

    auto shot = ui::Renderer::render(*bar);
    // More than one drawn column is needed, so a single stray column does not pass as a glyph.
    EXPECT_GT(drawnColumns(*shot, slash.frame().x(), slash.frame().maxX()), 1) << "the slash is drawn";
    EXPECT_GT(drawnColumns(*shot, number.frame().x(), number.frame().maxX()), 1);
    EXPECT_GT(drawnColumns(*shot, count.frame().x(), count.frame().maxX()), 1);
    // Columns from 60 up to just left of the index must stay empty.
    EXPECT_EQ(drawnColumns(*shot, 60, number.frame().x() - 1), 0) << "nothing else is drawn";
  }
}

TEST(VQCarouselBar, ShowsTheVideoMarkOnlyWhenAsked) {
  auto bar = std::make_shared<VQCarouselBar>();
  EXPECT_TRUE(bar->videoIcon()->isHidden());
  bar->showVideoIcon(true);
  EXPECT_FALSE(bar->videoIcon()->isHidden());
  EXPECT_TRUE(bar->videoIcon()->image()) << "the mark has its picture";
}

TEST(VQCarouselBar, TheFiguresStayReadableOverAWhitePicture) {
  auto picture = std::make_shared<ui::View>(gfx::Rect{0, 0, 375, VQCarouselBar::kHeight});
  picture->setBackgroundColor(gfx::Color::whiteColor());
  auto bar = std::make_shared<VQCarouselBar>();
  bar->setFrame(picture->bounds());
  picture->addSubview(bar);
  bar->showIndex(1);
  bar->showTotal(9);
  bar->layoutIfNeeded();
  // Rendered at scale 2, so every point coordinate below is doubled to get pixels.
  auto shot = ui::Renderer::render(*picture, 2);
  for (const auto& label : {bar->currentImageIndexLabel(), bar->separatorLabel(), bar->totalImageCountLabel()}) {
    SCOPED_TRACE(label->text());
    // Around the white figure a dark edge parts it from the white under it.
    const gfx::Rect around = label->frame().insetBy(-2, 0);
    int dark = 0;
    for (int y = int(around.minY() * 2); y < int(around.maxY() * 2); ++y) {
      for (int x = int(around.minX() * 2); x < int(around.maxX() * 2); ++x) {
        const gfx::Pixel p = shot->pixelAt(x, y);
        // A pixel is dark when its channels sum below 450; white sums to 765 and never counts.
        if (p.r + p.g + p.b < 3 * 150) ++dark;
      }
    }
    // More than 20 dark pixels are required, so a faint speck around a label does not pass.
    EXPECT_GT(dark, 20);
  }
}
