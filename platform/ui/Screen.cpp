#include "platform/ui/Screen.h"

#include "platform/base/ProcessReset.h"

namespace ui {

Screen& Screen::main() {
  static Screen* screen = [] {
    auto* made = new Screen();  // lives for the process
    // Back to a newly made one, in place: references to it stay good.
    base::registerReset(base::ResetStage::Screens, [made] {
      made->~Screen();
      new (made) Screen();
    });
    return made;
  }();
  return *screen;
}

// A 4.7-inch phone (750 × 1334 pixels) until someone says otherwise.
Screen::Screen() { setBounds({375, 667}, 2); }

void Screen::setBounds(gfx::Size pointSize, double scale) {
  size_ = pointSize;
  scale_ = scale > 0 ? scale : 1;
  mode_ = gfx::Size{size_.width * scale_, size_.height * scale_};
}

void Screen::setPixelMode(double pixelWidth, double pixelHeight, double scale) {
  setBounds({pixelWidth / scale, pixelHeight / scale}, scale);
}

}  // namespace ui
