#pragma once
// Told by the scanner view each time it draws, with the clear scan square in its coordinates.
#include "platform/gfx/Geometry.h"

class VQQRScannerViewDelegate {
 public:
  virtual ~VQQRScannerViewDelegate() = default;
  virtual void loadView(const gfx::Rect& innerViewRect) = 0;
};
