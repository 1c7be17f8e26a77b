#pragma once
// Draws view trees into pictures: each view draws its background (with its corner radius), its own
// content (text, images, controls), its subviews (clipped when it masks to its bounds) and its
// border on top, with alpha and transforms applied (the view's, then its layer's as it is drawn at
// that moment of a layer or view animation, a flip seen in perspective). The console's screenshots
// come from here.
#include <functional>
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
  // The same picture painted on a worker (opaque: on white): the view tree's drawing is taken now,
  // on the main thread, and painted off it; the picture comes on a later turn of the main queue.
  // For pictures too large to paint within a turn (a card saved at several times the screen's scale).
  static void renderInBackground(View& view, double scale, bool opaque, std::function<void(gfx::ImagePtr)> completion);
  // Every visible window by level, the screen's size, at the screen's scale unless given.
  static gfx::ImagePtr renderScreen(double scale = 0);
  // Draws the view into a context whose coordinates are the view's superview's.
  static void drawView(gfx::DrawingContext& context, View& view);
  // The view's own look in its bounds (background, content, subviews, border), without its place,
  // its transforms and its alpha: what a flip turns away.
  static gfx::ImagePtr renderLook(View& view, double scale);
};

}  // namespace ui
