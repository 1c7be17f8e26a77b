/*
 * Draws the page dots in a row centred in the bounds. The current page's dot uses its tint colour
 * or white, the others their tint or white at 0.2 alpha.
 */
#include "platform/ui/CustomDotPageControl.h"

#include "platform/gfx/DrawingContext.h"

namespace ui {

double CustomDotPageControl::dotsWidth() const {
  const int pages = numberOfPages();
  // With the defaults and 3 pages: 3 * 7 + 2 * 9 = 39.
  return pages > 0 ? pages * dotSize_ + (pages - 1) * spacing_ : 0;
}

// The height is at least 20, even for small dots.
gfx::Size CustomDotPageControl::sizeThatFits(gfx::Size) const { return {dotsWidth(), std::max(dotSize_, 20.0)}; }

void CustomDotPageControl::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  double x = bounds().midX() - dotsWidth() / 2;
  // Saved and restored around the fill colour changes in the loop.
  context.saveState();
  for (int i = 0; i < numberOfPages(); ++i, x += dotSize_ + spacing_) {
    context.setFillColor(i == currentPage() ? currentPageIndicatorTintColor().value_or(gfx::Color::whiteColor())
                                            : pageIndicatorTintColor().value_or(gfx::Color::white(1, 0.2)));
    context.fillEllipse({x, bounds().midY() - dotSize_ / 2, dotSize_, dotSize_});
  }
  context.restoreState();
}

}  // namespace ui
