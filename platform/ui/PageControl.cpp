/*
 * Keeps the page count and the current page in range on every change. Both values drive the dot
 * row that draw() paints and that sizeThatFits() measures. A tap that ends inside moves one page
 * and sends value-changed.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

#include "platform/gfx/DrawingContext.h"
#include "platform/ui/Touch.h"

namespace ui {

// Starts 37 points tall with no width; sizeThatFits gives the width from the page count.
PageControl::PageControl() : Control(gfx::Rect{0, 0, 0, 37}) { setOpaque(false); }

void PageControl::setNumberOfPages(int pages) {
  pages_ = std::max(0, pages);
  // The current page is pulled back into range, for example 4 becomes 2 when the count drops to 3;
  // a count of 0 gives page 0.
  current_ = std::clamp(current_, 0, std::max(0, pages_ - 1));
  updateVisibility();
  setNeedsDisplay();
}

void PageControl::setCurrentPage(int page) {
  current_ = std::clamp(page, 0, std::max(0, pages_ - 1));
  setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool hides) {
  hidesForSinglePage_ = hides;
  updateVisibility();
}

void PageControl::updateVisibility() {
  if (hidesForSinglePage_) setHidden(pages_ <= 1);
}

// Each dot is 7 wide, and dots start 16 apart. Three pages measure 16*3-9 = 39, that is 7+9+7+9+7.
gfx::Size PageControl::sizeThatFits(gfx::Size) const { return {pages_ > 0 ? 16.0 * pages_ - 9 : 0, 37}; }

void PageControl::endTracking(const Touch& touch, bool inside) {
  if (!inside || pages_ == 0) return;
  // The half of the control decides the direction: a tap left of the middle goes back a page.
  const int next = touch.locationIn(this).x < bounds().midX() ? current_ - 1 : current_ + 1;
  // At the first or last page a tap outward changes nothing and sends no event.
  if (next < 0 || next >= pages_) return;
  current_ = next;
  setNeedsDisplay();
  sendActionsForControlEvents(ControlEventValueChanged);
}

void PageControl::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  const double total = pages_ > 0 ? 16.0 * pages_ - 9 : 0;
  // The row is centred: with three pages, the first dot starts 19.5 points left of the middle.
  double x = bounds().midX() - total / 2;
  context.saveState();
  for (int i = 0; i < pages_; ++i, x += 16) {
    context.setFillColor(i == current_ ? currentColor_.value_or(gfx::Color::whiteColor())
                                       : dotColor_.value_or(gfx::Color::white(1, 0.2)));
    context.fillEllipse({x, bounds().midY() - 3.5, 7, 7});
  }
  context.restoreState();
}

std::string PageControl::debugDetails() const {
  return "page=" + std::to_string(current_) + "/" + std::to_string(pages_);
}

}  // namespace ui
