#pragma once
// The short-video kit's player: plays one item (a video asset) on the run loop's clock, once or
// looping, muted or with sound, and tells its delegate each time playback reaches the end of the
// item (every play-through when looping). While playing it shows the picture due at every frame
// time and hands it to its view. An item without video plays nothing and never reaches an end.
// Opening an item reads its file and opens its decoder: prepare() does that on any thread (a
// worker), setItem() then hands the result to the player on the main thread. The pictures are
// decoded on a worker of the player's own, each one a frame ahead, and handed over by the frame
// time's tick; a start, a seek or a look at a paused player waits for the picture it asks for.
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/Image.h"

namespace base {
class Timer;
}

namespace services {

class Mp4Reader;
class SerialWork;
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

  // An item read off the main thread: the asset of a file, a reader open on it and its picture at
  // the start already decoded. Without video when the file is missing or no video.
  struct PreparedItem {
    std::shared_ptr<const VideoAsset> asset;
    std::unique_ptr<Mp4Reader> reader;
    gfx::ImagePtr firstFrame;
  };
  // Safe from any thread.
  static PreparedItem prepare(const std::filesystem::path& file);

  // Replaces the item; playback of the new one starts at its beginning (playing on if it was).
  void setItem(PreparedItem item);
  void setItemByAsset(std::shared_ptr<const VideoAsset> asset);
  void setItemByURL(const std::string& url);
  const std::shared_ptr<const VideoAsset>& item() const { return item_; }

  bool loopEnabled = false;
  bool isMuted() const { return muted_; }
  void setMuted(bool muted) { muted_ = muted; }
  std::weak_ptr<VideoPlayerDelegate> delegate;
  // Told on the main thread whenever the picture shown changes (the player's view redraws).
  std::function<void()> frameChanged;

  void play();
  void pause();
  bool isPlaying() const { return playing_; }
  // Moves to a time of the item (kept within it), playing on if it was.
  void seekToTime(double seconds);
  // Seconds into the item.
  double currentTime() const;
  // The picture shown now; none without a playable item.
  gfx::ImagePtr currentFrame();
  // Play-throughs finished since the item was set.
  int endsReached() const { return endsReached_; }

 private:
  // A picture asked of the worker: the one shown at a time of the item.
  struct Decode {
    double time = 0;
    std::shared_future<gfx::ImagePtr> picture;
  };

  void schedule();
  void stopTimers();
  void reachedEnd();
  // Shows the picture due now, waiting for the worker when it was not asked for ahead.
  void showFrame();
  // The frame time's tick: shows the picture asked for ahead, and asks for the next one.
  void tick();
  void show(gfx::ImagePtr picture);
  void decode(double time);
  void decodeNext();
  double frameInterval() const;

  std::shared_ptr<const VideoAsset> item_;
  // The reader belongs to the decoding worker once the item is set.
  std::shared_ptr<Mp4Reader> reader_;
  std::shared_ptr<SerialWork> decoding_;
  std::optional<Decode> asked_;
  bool muted_ = false;
  bool playing_ = false;
  double position_ = 0;   // seconds into the item when last paused or started
  double startedAt_ = 0;  // clock time of the last start
  int endsReached_ = 0;
  gfx::ImagePtr frame_;
  bool frameIsCurrent_ = false;
  std::shared_ptr<base::Timer> endTimer_;
  std::shared_ptr<base::Timer> frameTimer_;
};

}  // namespace services
