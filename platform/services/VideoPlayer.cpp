/*
 * Plays a video asset against the shared clock. The position is position_ plus the clock time
 * since startedAt_; an end timer fires at the item's end, and a repeating frame timer ticks once
 * per frame interval. Pictures come from reader_ on a SerialWork worker. asked_ holds the one
 * picture requested ahead: tick hands it over, and showFrame reuses it when its time matches and
 * otherwise waits on a new request. setItem resets all of this and seeds asked_ with the prepared
 * first picture, so the first show does not wait.
 */
#include "platform/services/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Clock.h"
#include "platform/base/Timer.h"
#include "platform/services/Mp4Reader.h"
#include "platform/services/SerialWork.h"
#include "platform/services/VideoAsset.h"

namespace services {

std::shared_ptr<VideoPlayer> VideoPlayer::make() { return std::make_shared<VideoPlayer>(); }

VideoPlayer::~VideoPlayer() { stopTimers(); }

VideoPlayer::PreparedItem VideoPlayer::prepare(const std::filesystem::path& file) {
  PreparedItem prepared;
  // withPath fills prepared.reader through the pointer, and the first picture is decoded here, off
  // the main thread.
  prepared.asset = VideoAsset::withPath(file, &prepared.reader);
  if (prepared.reader) prepared.firstFrame = prepared.reader->frameAt(0);
  return prepared;
}

void VideoPlayer::setItemByAsset(std::shared_ptr<const VideoAsset> asset) {
  PreparedItem item;
  if (asset && asset->isPlayable()) item.reader = Mp4Reader::open(asset->path());
  item.asset = std::move(asset);
  setItem(std::move(item));
}

void VideoPlayer::setItem(PreparedItem prepared) {
  const bool wasPlaying = playing_;
  pause();
  item_ = std::move(prepared.asset);
  // A reader is kept only for a playable asset; otherwise it is dropped and the item shows
  // nothing.
  reader_ = item_ && item_->isPlayable() ? std::shared_ptr<Mp4Reader>(std::move(prepared.reader)) : nullptr;
  asked_.reset();
  if (reader_ && prepared.firstFrame) {
    std::promise<gfx::ImagePtr> first;
    first.set_value(prepared.firstFrame);
    asked_ = Decode{0, first.get_future().share()};
  }
  position_ = 0;
  endsReached_ = 0;
  frame_ = nullptr;
  frameIsCurrent_ = false;
  if (wasPlaying) play();
}

void VideoPlayer::setItemByURL(const std::string& url) { setItemByAsset(VideoAsset::withURL(url)); }

void VideoPlayer::play() {
  if (playing_) return;
  playing_ = true;
  startedAt_ = base::Clock::shared().now();
  schedule();
}

void VideoPlayer::pause() {
  if (!playing_) return;
  // The position is taken before playing_ clears, because currentTime adds elapsed clock time only
  // while playing.
  position_ = currentTime();
  playing_ = false;
  stopTimers();
}

void VideoPlayer::seekToTime(double seconds) {
  const bool wasPlaying = playing_;
  pause();
  const double duration = item_ ? item_->duration() : 0;
  position_ = std::clamp(seconds, 0.0, duration);
  frameIsCurrent_ = false;
  if (wasPlaying) play();  // shows the picture there
  else showFrame();
}

double VideoPlayer::currentTime() const {
  if (!playing_) return position_;
  const double duration = item_ ? item_->duration() : 0;
  // The result is clamped at the end. A position of 2 s, started at clock time 10 and read at
  // 11.5, gives 3.5 s, or the duration if that is shorter.
  return std::min(duration, position_ + (base::Clock::shared().now() - startedAt_));
}

gfx::ImagePtr VideoPlayer::currentFrame() {
  // While playing, the frame times bring the pictures.
  if (!frameIsCurrent_ && !(playing_ && frame_)) showFrame();
  return frame_;
}

double VideoPlayer::frameInterval() const {
  const double rate = item_ && item_->info() && item_->info()->frameRate > 0 ? item_->info()->frameRate : 30;
  return 1.0 / rate;
}

void VideoPlayer::decode(double time) {
  auto picture = std::make_shared<std::promise<gfx::ImagePtr>>();
  asked_ = Decode{time, picture->get_future().share()};
  if (!decoding_) decoding_ = SerialWork::make();
  // The task holds its own reference to the reader, so a new item can replace reader_ while an
  // older decode is still running. Tasks run in order, so pictures arrive in the order they were
  // asked for.
  decoding_->add([reader = reader_, picture, time] { picture->set_value(reader->frameAt(time)); });
}

void VideoPlayer::decodeNext() {
  if (playing_ && item_) decode(std::min(item_->duration(), currentTime() + frameInterval()));
}

void VideoPlayer::showFrame() {
  if (!reader_) return;
  const double now = currentTime();
  // A picture asked for within a microsecond of now is reused. Otherwise a new one is asked for,
  // and get() below blocks until the worker delivers it.
  if (!asked_ || std::abs(asked_->time - now) > 1e-6) decode(now);
  auto picture = asked_->picture.get();
  asked_.reset();
  // A picture shown while paused stays current until a seek or a new item; while playing, the
  // ticks keep replacing it.
  frameIsCurrent_ = !playing_;
  show(std::move(picture));
  decodeNext();
}

void VideoPlayer::tick() {
  if (!reader_) return;
  if (!asked_) return showFrame();
  // Asked for at the last frame time; a late tick shows it all the same and the next one catches up.
  auto picture = asked_->picture.get();
  asked_.reset();
  show(std::move(picture));
  decodeNext();
}

void VideoPlayer::show(gfx::ImagePtr picture) {
  // Ignoring a missing or unchanged picture keeps frameChanged from firing when nothing new is
  // shown.
  if (!picture || picture == frame_) return;
  frame_ = std::move(picture);
  if (frameChanged) frameChanged();
}

void VideoPlayer::stopTimers() {
  if (endTimer_) endTimer_->invalidate();
  if (frameTimer_) frameTimer_->invalidate();
  endTimer_.reset();
  frameTimer_.reset();
}

void VideoPlayer::schedule() {
  if (!item_ || !item_->isPlayable() || item_->duration() <= 0) return;  // nothing to play through
  const double left = std::max(0.0, item_->duration() - position_);
  std::weak_ptr<VideoPlayer> weak = weak_from_this();
  // The timers hold weak pointers, so they never keep a released player alive.
  endTimer_ = base::Timer::scheduled(left, false, [weak](base::Timer&) {
    if (auto self = weak.lock()) self->reachedEnd();
  }, base::RunLoopMode::Common);
  const double rate = item_->info()->frameRate > 0 ? item_->info()->frameRate : 30;
  frameTimer_ = base::Timer::scheduled(1.0 / rate, true, [weak](base::Timer&) {
    if (auto self = weak.lock()) self->tick();
  }, base::RunLoopMode::Common);
  showFrame();
}

void VideoPlayer::reachedEnd() {
  ++endsReached_;
  stopTimers();
  if (loopEnabled) {
    // Looping restarts at 0 with fresh timers, so every play-through ends with another call here
    // and another delegate call.
    position_ = 0;
    startedAt_ = base::Clock::shared().now();
    schedule();
  } else {
    position_ = item_->duration();
    playing_ = false;
    frameIsCurrent_ = false;
    showFrame();
  }
  // Keeps the player alive while the delegate runs, in case the delegate drops the last owner.
  auto keep = shared_from_this();
  if (auto d = delegate.lock()) d->playerDidReachEndForItem(*this);
}

}  // namespace services
