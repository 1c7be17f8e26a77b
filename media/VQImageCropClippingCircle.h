#pragma once
// A corner handle of the crop rectangle: a clear square with a filled dot a third of its size in the
// middle.
#include "platform/gfx/Color.h"
#include "platform/ui/View.h"

class VQImageCropClippingCircle : public ui::View {
 public:
  using View::View;

  const gfx::Color& bgColor() const { return bgColor_; }
  void setBgColor(const gfx::Color& color) { bgColor_ = color; setNeedsDisplay(); }

  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;

 private:
  gfx::Color bgColor_ = gfx::Color::blackColor();
};
