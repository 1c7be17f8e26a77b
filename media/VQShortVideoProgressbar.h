#pragma once
// The drawn overlay on a feed video's thumbnail: a white ring with a play triangle while the video
// waits to be played (type 0), or the ring with a white pie filling clockwise while it downloads
// (type 1). The drawing is computed from the thumbnail's size (superSize), not from the bounds.
#include <memory>

#include "platform/gfx/Geometry.h"
#include "platform/ui/View.h"

class VQShortVideoProgressbar : public ui::View {
 public:
  enum : unsigned { kTypeWaitingToPlay = 0, kTypeDownloading = 1 };

  // An overlay at (0, 0) with the thumbnail's size, clear.
  static std::shared_ptr<VQShortVideoProgressbar> initWithSuperSize(gfx::Size superSize, unsigned type);
  explicit VQShortVideoProgressbar(const gfx::Rect& frame);

  unsigned type = kTypeWaitingToPlay;  // other values draw nothing
  double progress = 0;                 // 0 to 1
  gfx::Size superSize;

  void changeWithProgress(double newProgress);
  void makeWaitingPlayStatus();
  void makeDownloadingStatus();

  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
  std::string debugDetails() const override;
};
