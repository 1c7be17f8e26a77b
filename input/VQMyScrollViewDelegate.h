#pragma once
// The paging grid of the emoji keyboard passes every touch on to its delegate, with the touch's
// location in the grid's own coordinates (content offset included).
#include "platform/gfx/Geometry.h"
#include "platform/ui/ScrollView.h"

class VQMyScrollViewDelegate : public ui::ScrollViewDelegate {
 public:
  virtual void handleMyScrollViewTouchesBegan(gfx::Point point) {}
  virtual void handleMyScrollViewTouchesMoved(gfx::Point point) {}
  virtual void handleMyScrollViewTouchesEnded(gfx::Point point) {}
  virtual void handleMyScrollViewTouchesCanCelled(gfx::Point point) {}
};
