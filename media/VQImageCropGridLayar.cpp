#include "media/VQImageCropGridLayar.h"

#include "platform/gfx/DrawingContext.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Layer.h"

VQImageCropGridLayar::VQImageCropGridLayar(const gfx::Rect& frame) : View(frame) {
  setUserInteractionEnabled(false);
  setOpaque(false);
}

gfx::Rect VQImageCropGridLayar::presentedClippingRect() const {
  if (auto value = layer().presentationValue(kClippingRectKey)) {
    if (auto* rect = std::get_if<gfx::Rect>(&*value)) return *rect;
  }
  return clippingRect_;
}

void VQImageCropGridLayar::draw(gfx::DrawingContext& context, const gfx::Rect& rect) {
  const gfx::Rect clip = presentedClippingRect();
  // The dimming covers everything but the rectangle. It is filled around the rectangle (even-odd),
  // not filled and then cleared: clearing would also wipe the image drawn beneath this view.
  context.setFillColor(bgColor_);
  context.fillPath(gfx::Path::rect(bounds()).append(gfx::Path::rect(clip.standardized())), true);
  context.setStrokeColor(gridColor_);
  context.setLineWidth(1);
  for (int k = 0; k <= 3; ++k) {
    const double x = clip.origin.x + k * clip.size.width / 3;
    context.strokeLine({x, clip.origin.y}, {x, clip.origin.y + clip.size.height});
  }
  for (int k = 0; k <= 3; ++k) {
    const double y = clip.origin.y + k * clip.size.height / 3;
    context.strokeLine({clip.origin.x, y}, {clip.origin.x + clip.size.width, y});
  }
}
