#pragma once
// The short-video kit's player: plays one item (a video asset) on the clock, once or looping, muted
// or with sound, and tells its delegate each time playback reaches the end of the item (every
// play-through when looping). An item without video plays nothing and never reaches an end.
#include <memory>
#include <string>

#include "platform/gfx/Image.h"

namespace base {
class Timer;
}

namespace services {

class VideoAsset;
class VideoPlayer;

class VideoPlayerDelegate {
 public:
  virtual ~VideoPlayerDelegate() = default;
  virtual void playerDidReachEndForItem(VideoPlayer& player) {}
};

class VideoPlayer : public std::enable_shared_from_this<VideoPlayer> {
 public:
  static std::shared_ptr<VideoPlayer> make();
  ~VideoPlayer();

  // Replaces the item; playback of the new one starts at its beginning, paused.
  void setItemByAsset(std::shared_ptr<const VideoAsset> asset);
  void setItemByURL(const std::string& url);
  const std::shared_ptr<const VideoAsset>& item() const { return item_; }

  bool loopEnabled = false;
  bool isMuted() const { return muted_; }
  void setMuted(bool muted) { muted_ = muted; }
  std::weak_ptr<VideoPlayerDelegate> delegate;

  void play();
  void pause();
  bool isPlaying() const { return playing_; }
  // Seconds into the item.
  double currentTime() const;
  // The picture shown now; none without a playable item.
  gfx::ImagePtr currentFrame() const;
  // Play-throughs finished since the item was set.
  int endsReached() const { return endsReached_; }

 private:
  void scheduleEnd();
  void reachedEnd();

  std::shared_ptr<const VideoAsset> item_;
  bool muted_ = false;
  bool playing_ = false;
  double position_ = 0;   // seconds into the item when last paused or started
  double startedAt_ = 0;  // clock time of the last start
  int endsReached_ = 0;
  std::shared_ptr<base::Timer> endTimer_;
};

}  // namespace services
