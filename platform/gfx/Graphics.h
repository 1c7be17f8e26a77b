#pragma once
// The platform's current-context stack of the calling thread: image contexts (begin with a size,
// opacity and scale, draw, take the image, end) and contexts pushed for the length of a drawing
// call (a view's drawRect: draws into the context that is current).
#include "platform/gfx/DrawingContext.h"

namespace gfx {

class Graphics {
 public:
  // Scale 0 means the main screen's scale (defaultScale()).
  static void beginImageContext(Size size, bool opaque, double scale);
  // The image of the innermost image context, or nothing when there is none.
  static ImagePtr imageFromCurrentImageContext();
  // Ends the innermost image context (nothing when there is none).
  static void endImageContext();

  // The context on top of the stack, or null. Not owned: it stays valid until popped or ended.
  static DrawingContext* currentContext();
  static void pushContext(DrawingContext& context);
  static void popContext();

  // The scale of image contexts begun with scale 0; the screen sets it (default 2).
  static double defaultScale();
  static void setDefaultScale(double scale);
};

}  // namespace gfx
