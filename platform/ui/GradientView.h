#pragma once
// A view that paints a linear gradient over its bounds, as a gradient layer does: colours at
// locations (0...1 along the line from the start point to the end point, both in unit coordinates
// of the bounds). Before the first location the first colour holds, after the last the last one.
#include <vector>

#include "platform/ui/View.h"

namespace ui {

class GradientView : public View {
 public:
  explicit GradientView(const gfx::Rect& frame = {});

  std::vector<gfx::Color> colors;
  // One per colour; empty spaces the colours evenly.
  std::vector<float> locations;
  gfx::Point startPoint{0.5, 0};
  gfx::Point endPoint{0.5, 1};

  // The colour at a point of the bounds (components interpolated linearly, alpha included).
  gfx::Color colorAt(gfx::Point point) const;

  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
};

}  // namespace ui
