#pragma once
// The view of a short-video player: shows the player's current picture placed by its video gravity
// (letterboxed, filled or stretched), redrawn as the player's pictures change. Holds the player it
// shows; one view per player.
#include <memory>

#include "platform/services/CameraPreviewView.h"
#include "platform/ui/View.h"

namespace services {

class VideoPlayer;

class VideoPlayerView : public ui::View {
 public:
  explicit VideoPlayerView(std::shared_ptr<VideoPlayer> player);

  const std::shared_ptr<VideoPlayer>& player() const { return player_; }
  CameraVideoGravity videoGravity() const { return gravity_; }
  void setVideoGravity(CameraVideoGravity gravity) { gravity_ = gravity; setNeedsDisplay(); }

  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
  std::string debugDetails() const override;

 private:
  std::shared_ptr<VideoPlayer> player_;
  CameraVideoGravity gravity_ = CameraVideoGravity::ResizeAspect;
  // Lets the player's callback outlive the view harmlessly.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace services
