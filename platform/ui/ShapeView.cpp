/*
 * Holds a path and an optional fill colour, asks for redisplay whenever either is set, and fills
 * the path with that colour when drawn; it is made non-interactive and non-opaque.
 */
#include "platform/ui/ShapeView.h"

#include "platform/gfx/DrawingContext.h"

namespace ui {

ShapeView::ShapeView() : ShapeView(gfx::Rect{}) {}

ShapeView::ShapeView(const gfx::Rect& frame) : View(frame) {
  setUserInteractionEnabled(false);
  setOpaque(false);
}

void ShapeView::setPath(gfx::Path path) {
  path_ = std::move(path);
  setNeedsDisplay();
}

void ShapeView::setFillColor(std::optional<gfx::Color> color) {
  fillColor_ = color;
  setNeedsDisplay();
}

void ShapeView::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  // No colour or an empty path draws nothing; saving and restoring keeps the fill colour from
  // reaching later drawing.
  if (!fillColor_ || path_.isEmpty()) return;
  context.saveState();
  context.setFillColor(*fillColor_);
  context.fillPath(path_);
  context.restoreState();
}

std::string ShapeView::debugDetails() const {
  return "path=" + std::to_string(path_.elements().size()) + " elements" +
         (fillColor_ ? " fill=" + fillColor_->hexString() : std::string(" fill=none"));
}

}  // namespace ui
