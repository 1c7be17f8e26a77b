#pragma once
// The short-video kit's focus view: lies over the camera picture and, on a tap, shows its focus
// marker where the finger touched (the camera of the simulated phone is always in focus, so the tap
// only moves the marker).
#include <memory>

#include "platform/gfx/Image.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
}

namespace services {

class VideoRecorder;

class RecorderFocusView : public ui::View {
 public:
  explicit RecorderFocusView(const gfx::Rect& frame);

  std::weak_ptr<VideoRecorder> recorder;
  void setOutsideFocusTargetImage(gfx::ImagePtr image);
  const std::shared_ptr<ui::ImageView>& focusMarker() const { return marker_; }
  // Shows the marker centred on the point (in this view's coordinates).
  void showFocusAt(gfx::Point point);

 private:
  std::shared_ptr<ui::ImageView> marker_;
};

}  // namespace services
