/*
 * Draws the player's current picture into the view's bounds and redraws whenever the player
 * reports a change. The constructor sets the player's frameChanged to mark the view dirty. That
 * callback is guarded by a weak pointer to alive_, so a call after the view is gone does nothing.
 */
#include "platform/services/VideoPlayerView.h"

#include "platform/gfx/DrawingContext.h"
#include "platform/services/VideoAsset.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/ImageView.h"

namespace services {

VideoPlayerView::VideoPlayerView(std::shared_ptr<VideoPlayer> player) : player_(std::move(player)) {
  if (player_) {
    // This replaces any frameChanged callback the player already had.
    player_->frameChanged = [this, alive = std::weak_ptr<int>(alive_)] {
      if (alive.lock()) setNeedsDisplay();
    };
  }
}

void VideoPlayerView::draw(gfx::DrawingContext& context, const gfx::Rect& rect) {
  auto frame = player_ ? player_->currentFrame() : nullptr;
  if (!frame) return;
  ui::ContentMode mode = ui::ContentMode::ScaleAspectFit;
  if (gravity_ == CameraVideoGravity::ResizeAspectFill) mode = ui::ContentMode::ScaleAspectFill;
  if (gravity_ == CameraVideoGravity::Resize) mode = ui::ContentMode::ScaleToFill;
  context.saveState();
  // Clipping keeps an aspect-filled picture, which overflows the bounds, inside the view.
  context.clipToRect(bounds());
  context.drawImage(frame, ui::ImageView::placeImage(frame->size(), bounds(), mode));
  context.restoreState();
}

std::string VideoPlayerView::debugDetails() const {
  if (!player_) return "player=none";
  std::string details = player_->isPlaying() ? "state=playing" : "state=paused";
  if (player_->item()) details += player_->item()->isPlayable() ? " item=video" : " item=unplayable";
  return details;
}

}  // namespace services
