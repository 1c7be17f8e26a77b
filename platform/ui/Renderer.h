#pragma once
// Draws view trees into pictures: each view draws its background (with its corner radius), its own
// content (text, images, controls), its subviews (clipped when it masks to its bounds) and its
// border on top, with alpha and transforms applied (the view's, then its layer's as it is drawn at
// that moment of a layer or view animation). The console's screenshots come from here.
#include <memory>

#include "platform/gfx/Image.h"

namespace gfx {
class DrawingContext;
}

namespace ui {

class View;

class Renderer {
 public:
  // One view and its subviews, in the view's own bounds, at the scale (pixels per point).
  static gfx::ImagePtr render(View& view, double scale = 1);
  // Every visible window by level, the screen's size, at the screen's scale unless given.
  static gfx::ImagePtr renderScreen(double scale = 0);
  // Draws the view into a context whose coordinates are the view's superview's.
  static void drawView(gfx::DrawingContext& context, View& view);
};

}  // namespace ui
