#pragma once
// What the crop panel draws over the image: everything outside the crop rectangle dimmed, the
// rectangle itself clear, its border and the two thirds lines each way. Our views have no separate
// layer tree, so this is a view of the panel's size that takes no touches. The rectangle is
// animatable under the key "clippingRect": while an animation of it runs, the drawing follows the
// animated value at every step.
#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/View.h"

class VQImageCropGridLayar : public ui::View {
 public:
  static constexpr const char* kClippingRectKey = "clippingRect";

  explicit VQImageCropGridLayar(const gfx::Rect& frame);

  const gfx::Color& bgColor() const { return bgColor_; }
  void setBgColor(const gfx::Color& color) { bgColor_ = color; setNeedsDisplay(); }
  const gfx::Color& gridColor() const { return gridColor_; }
  void setGridColor(const gfx::Color& color) { gridColor_ = color; setNeedsDisplay(); }
  const gfx::Rect& clippingRect() const { return clippingRect_; }
  // Every change of the rectangle asks for a redraw.
  void setClippingRect(const gfx::Rect& rect) { clippingRect_ = rect; setNeedsDisplay(); }
  // The rectangle drawn now: the animated one while an animation of it runs.
  gfx::Rect presentedClippingRect() const;

  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;

 private:
  gfx::Color bgColor_ = gfx::Color::clearColor();
  gfx::Color gridColor_ = gfx::Color::clearColor();
  gfx::Rect clippingRect_;
};
