/*
 * Draws the placeholder in place of the text while the text is empty and the placeholder is not;
 * otherwise TextView draws as usual. The setters only store a value and ask for a redraw, and
 * debugDetails adds the placeholder while it shows.
 */
#include "platform/ui/PlaceholderTextView.h"

#include "platform/gfx/DrawingContext.h"

namespace ui {

// Delegates to the frame constructor with an empty rectangle.
PlaceholderTextView::PlaceholderTextView() : PlaceholderTextView(gfx::Rect{}) {}

PlaceholderTextView::PlaceholderTextView(const gfx::Rect& frame) : TextView(frame) {}

void PlaceholderTextView::setPlaceholder(std::string placeholder) {
  placeholder_ = std::move(placeholder);
  setNeedsDisplay();
}

void PlaceholderTextView::setPlaceholderColor(const gfx::Color& color) {
  placeholderColor_ = color;
  setNeedsDisplay();
}

void PlaceholderTextView::draw(gfx::DrawingContext& context, const gfx::Rect& rect) {
  // Once there is text, or no placeholder, TextView's own drawing is used.
  if (!isShowingPlaceholder()) {
    TextView::draw(context, rect);
    return;
  }
  gfx::TextAttributes attributes;
  attributes.font = font();
  attributes.foregroundColor = placeholderColor_;
  const gfx::EdgeInsets inset = textContainerInset();
  // The placeholder starts at the text container inset and spans the width between the left and
  // right insets. It uses the view's font and alignment.
  context.drawText(gfx::AttributedString(placeholder_, attributes),
                   {inset.left, inset.top, bounds().width() - inset.left - inset.right, 0}, textAlignment());
}

std::string PlaceholderTextView::debugDetails() const {
  std::string details = TextView::debugDetails();
  // A space separates it from the base details only when those are not empty.
  if (isShowingPlaceholder()) details += (details.empty() ? "" : " ") + std::string("placeholder=\"") + placeholder_ + "\"";
  return details;
}

}  // namespace ui
