/*
 * Implements a spinner view that takes no touches and is not opaque. Its size comes from its
 * style: 37×37 for WhiteLarge and 20×20 for the others. Whether it shows depends on the animating
 * flag together with hidesWhenStopped. startAnimating always shows it, and stopAnimating hides it
 * only when hidesWhenStopped is set. draw paints a still picture of twelve fins and reads only the
 * bounds, the colour and the style.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include <cmath>

#include "platform/gfx/DrawingContext.h"

namespace ui {

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorStyle style) : style_(style) {
  setUserInteractionEnabled(false);
  setOpaque(false);
  const gfx::Size s = sizeThatFits({});
  setFrame({0, 0, s.width, s.height});
  // A new spinner is stopped and hidesWhenStopped_ starts true, so it begins hidden.
  setHidden(true);
}

void ActivityIndicatorView::setStyle(ActivityIndicatorStyle style) {
  style_ = style;
  const gfx::Size s = sizeThatFits({});
  // The centre is saved before the bounds change and put back after, so the spinner resizes in
  // place. For example, a White spinner centred at (50,50) that becomes WhiteLarge is still
  // centred at (50,50).
  const gfx::Point c = center();
  setBounds({0, 0, s.width, s.height});
  setCenter(c);
}

gfx::Color ActivityIndicatorView::color() const {
  if (color_) return *color_;
  // Without an override, Gray draws gray and both white styles draw white.
  return style_ == ActivityIndicatorStyle::Gray ? gfx::Color::grayColor() : gfx::Color::whiteColor();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  // While animating the view stays visible whatever the flag says; when stopped, passing false
  // shows it at once.
  if (!animating_) setHidden(hides);
}

void ActivityIndicatorView::startAnimating() {
  animating_ = true;
  setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
  animating_ = false;
  if (hidesWhenStopped_) setHidden(true);
}

gfx::Size ActivityIndicatorView::sizeThatFits(gfx::Size) const {
  return style_ == ActivityIndicatorStyle::WhiteLarge ? gfx::Size{37, 37} : gfx::Size{20, 20};
}

void ActivityIndicatorView::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  // Twelve fins around the centre, fading behind the brightest one.
  const gfx::Rect b = bounds();
  // For a 20×20 view the radius is 10 and the line width is max(1, 2) = 2. Each fin then runs from
  // 5 to 9.5 points out from the centre.
  const double radius = std::min(b.width(), b.height()) / 2;
  // The state is saved so the stroke colour, width, cap and alpha set below do not leak into later
  // drawing; restoreState undoes them.
  context.saveState();
  context.setStrokeColor(color());
  context.setLineWidth(std::max(1.0, radius / 5));
  context.setLineCap(gfx::LineCap::Round);
  for (int k = 0; k < 12; ++k) {
    // Fins are 30° apart. Alpha falls from 1.0 at k=0 to 1/12 (about 0.083) at k=11.
    const double angle = k * M_PI / 6;
    context.setAlpha(1.0 - k / 12.0);
    const gfx::Point c = b.center();
    context.strokeLine({c.x + std::cos(angle) * radius * 0.5, c.y + std::sin(angle) * radius * 0.5},
                       {c.x + std::cos(angle) * radius * 0.95, c.y + std::sin(angle) * radius * 0.95});
  }
  context.restoreState();
}

}  // namespace ui
