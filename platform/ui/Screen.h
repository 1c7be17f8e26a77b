#pragma once
// The phone's main screen: its size in points, its scale and the pixel size of its current display
// mode. Screens branch on the mode (640 × 960, 640 × 1136 ...), so tests and the console set it.
#include <optional>

#include "platform/gfx/Geometry.h"

namespace ui {

class Screen {
 public:
  static Screen& main();

  gfx::Rect bounds() const { return {0, 0, size_.width, size_.height}; }
  double scale() const { return scale_; }
  // The pixel size of the current display mode; nothing when the screen offers no current mode.
  std::optional<gfx::Size> currentMode() const { return mode_; }

  // Size in points and scale; the current mode follows as size × scale.
  void setBounds(gfx::Size pointSize, double scale);
  // A mode that is not size × scale (a zoomed display), or none at all.
  void setCurrentMode(std::optional<gfx::Size> pixelSize) { mode_ = pixelSize; }
  // Convenience: a device by its pixel size at scale 2 (640 × 1136 is 320 × 568 points).
  void setPixelMode(double pixelWidth, double pixelHeight, double scale = 2);

 private:
  Screen();
  gfx::Size size_;
  double scale_ = 2;
  std::optional<gfx::Size> mode_;
};

}  // namespace ui
