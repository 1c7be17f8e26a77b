#pragma once
// A page control whose dots have a chosen size and spacing (the platform's dots are fixed at 7 points
// with 9 between them).
#include "platform/ui/PageControl.h"

namespace ui {

class CustomDotPageControl : public PageControl {
 public:
  double dotSize() const { return dotSize_; }
  void setDotSize(double size) { dotSize_ = size; setNeedsDisplay(); }
  double dotSpacing() const { return spacing_; }
  void setDotSpacing(double spacing) { spacing_ = spacing; setNeedsDisplay(); }

  gfx::Size sizeThatFits(gfx::Size size) const override;
  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;

 private:
  double dotsWidth() const;

  double dotSize_ = 7;
  double spacing_ = 9;
};

}  // namespace ui
