/*
 * Draws the handle's dot: an ellipse filled with bgColor, a third of the bounds, centred in them.
 */
#include "media/VQImageCropClippingCircle.h"

#include "platform/gfx/DrawingContext.h"

void VQImageCropClippingCircle::draw(gfx::DrawingContext& context, const gfx::Rect& rect) {
  const gfx::Size size = bounds().size;
  context.setFillColor(bgColor_);
  context.fillEllipse({size.width / 3, size.height / 3, size.width / 3, size.height / 3});
}
