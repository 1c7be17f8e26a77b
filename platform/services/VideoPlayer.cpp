#include "platform/services/VideoPlayer.h"

#include <algorithm>

#include "platform/base/Clock.h"
#include "platform/base/Timer.h"
#include "platform/services/VideoAsset.h"

namespace services {

std::shared_ptr<VideoPlayer> VideoPlayer::make() { return std::make_shared<VideoPlayer>(); }

VideoPlayer::~VideoPlayer() {
  if (endTimer_) endTimer_->invalidate();
}

void VideoPlayer::setItemByAsset(std::shared_ptr<const VideoAsset> asset) {
  const bool wasPlaying = playing_;
  pause();
  item_ = std::move(asset);
  position_ = 0;
  endsReached_ = 0;
  if (wasPlaying) play();
}

void VideoPlayer::setItemByURL(const std::string& url) { setItemByAsset(VideoAsset::withURL(url)); }

void VideoPlayer::play() {
  if (playing_) return;
  playing_ = true;
  startedAt_ = base::Clock::shared().now();
  scheduleEnd();
}

void VideoPlayer::pause() {
  if (!playing_) return;
  position_ = currentTime();
  playing_ = false;
  if (endTimer_) endTimer_->invalidate();
  endTimer_.reset();
}

double VideoPlayer::currentTime() const {
  if (!playing_) return position_;
  const double duration = item_ ? item_->duration() : 0;
  return std::min(duration, position_ + (base::Clock::shared().now() - startedAt_));
}

gfx::ImagePtr VideoPlayer::currentFrame() const {
  return item_ ? item_->copyImageAtTime(currentTime()) : nullptr;
}

void VideoPlayer::scheduleEnd() {
  if (!item_ || !item_->isPlayable() || item_->duration() <= 0) return;  // nothing to play through
  const double left = std::max(0.0, item_->duration() - position_);
  std::weak_ptr<VideoPlayer> weak = weak_from_this();
  endTimer_ = base::Timer::scheduled(left, false, [weak](base::Timer&) {
    if (auto self = weak.lock()) self->reachedEnd();
  }, base::RunLoopMode::Common);
}

void VideoPlayer::reachedEnd() {
  ++endsReached_;
  endTimer_.reset();
  if (loopEnabled) {
    position_ = 0;
    startedAt_ = base::Clock::shared().now();
    scheduleEnd();
  } else {
    position_ = item_->duration();
    playing_ = false;
  }
  auto keep = shared_from_this();
  if (auto d = delegate.lock()) d->playerDidReachEndForItem(*this);
}

}  // namespace services
