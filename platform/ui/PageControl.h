/*
 * The page count is at least 0, and the current page stays between 0 and count-1 (0 when there are
 * no pages). Each setter and a tap that ends inside redraw. Only a tap sends value-changed. With
 * hidesForSinglePage on, the control hides whenever the count is 0 or 1.
 */
#pragma once
// Dots for the pages of a paged view; a tap on the left or right half moves one page and sends
// value-changed.
#include <optional>

#include "platform/ui/Control.h"

namespace ui {

class PageControl : public Control {
 public:
  PageControl();

  int numberOfPages() const { return pages_; }
  void setNumberOfPages(int pages);
  int currentPage() const { return current_; }
  void setCurrentPage(int page);
  bool hidesForSinglePage() const { return hidesForSinglePage_; }
  void setHidesForSinglePage(bool hides);
  std::optional<gfx::Color> pageIndicatorTintColor() const { return dotColor_; }
  // Nullopt brings back the default dot colour used when drawing.
  void setPageIndicatorTintColor(std::optional<gfx::Color> c) { dotColor_ = c; setNeedsDisplay(); }
  std::optional<gfx::Color> currentPageIndicatorTintColor() const { return currentColor_; }
  void setCurrentPageIndicatorTintColor(std::optional<gfx::Color> c) { currentColor_ = c; setNeedsDisplay(); }

  gfx::Size sizeThatFits(gfx::Size size) const override;
  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
  std::string debugDetails() const override;

 protected:
  void endTracking(const Touch& touch, bool inside) override;

 private:
  // Does nothing while hidesForSinglePage is off, so turning it off leaves the current hidden
  // state as it is.
  void updateVisibility();

  // Never negative, because setNumberOfPages clamps it.
  int pages_ = 0;
  int current_ = 0;
  bool hidesForSinglePage_ = false;
  std::optional<gfx::Color> dotColor_;
  std::optional<gfx::Color> currentColor_;
};

}  // namespace ui
