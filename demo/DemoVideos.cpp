/*
 * Makes the demo's MP4 fixtures on demand. demoVideo looks a name up in a fixed table, and make
 * draws each frame with frameOf, encodes the frames through Mp4Writer into a temporary file, reads
 * the bytes back and removes the file. A fixture that encodes is kept in a process-wide map under
 * a mutex, so later calls return the stored bytes without encoding again. A failed encoding is not
 * stored and is tried again on the next call.
 */
#include "demo/DemoVideos.h"

#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <cmath>

#include "platform/base/FileSystem.h"
#include "platform/gfx/BitmapContext.h"
#include "platform/services/Mp4Writer.h"

namespace testing_support {

namespace {

// The length in seconds decides the frame count, and the colour switches from `from` to `to` once
// a frame's time reaches one second.
struct Fixture {
  double seconds;
  gfx::Color from;  // the first second's colour
  gfx::Color to;    // the rest's
};

// A frame that changes over time (a bar moving across two colours) so the fixture decodes to more
// than one picture.
gfx::ImagePtr frameOf(const Fixture& fixture, int index, double frameRate) {
  // The frame's time in seconds. For example, frame 22 at 15 frames a second is at about 1.47 s.
  const double t = index / frameRate;
  gfx::BitmapContext context({320, 240}, 1, true);
  context.setFillColor(t < 1 ? fixture.from : fixture.to);
  context.fillRect({0, 0, 320, 240});
  context.setFillColor(gfx::Color::whiteColor());
  // The white bar's left edge is the fraction of the current second times 300. At 1.47 s that is
  // about 140, and the 20-wide bar never passes the 320-wide frame.
  context.fillRect({std::fmod(t, 1.0) * 300, 100, 20, 40});
  return context.makeImage();
}

std::optional<std::string> make(const Fixture& fixture) {
  services::Mp4WriterSettings settings;
  settings.width = 320;
  settings.height = 240;
  settings.frameRate = 15;
  settings.videoBitRate = 300000;
  settings.fastStart = true;
  const auto file = std::filesystem::temp_directory_path() /
                    ("lumora-demo-video-" + std::to_string(::getpid()) + "-" + std::to_string(fixture.seconds) + ".mp4");
  auto writer = services::Mp4Writer::open(file, settings);
  if (!writer) return std::nullopt;
  // 15 frames for the one-second fixture and 30 for the two-second one.
  const int frames = int(fixture.seconds * settings.frameRate);
  for (int i = 0; i < frames; ++i) writer->append(*frameOf(fixture, i, settings.frameRate));
  // A true result from finish is taken as a failed encoding, and nothing is returned.
  if (writer->finish()) return std::nullopt;
  auto bytes = base::FileSystem::readBytes(file);
  base::FileSystem::remove(file);
  return bytes;
}

}  // namespace

std::optional<std::string> demoVideo(const std::string& name) {
  // The short fixture uses one colour throughout. The long one changes colour after its first
  // second, so its two halves decode to different pictures.
  static const std::map<std::string, Fixture> fixtures = {
      {"moment-short.mp4", {1, gfx::Color::rgb255(40, 120, 200), gfx::Color::rgb255(40, 120, 200)}},
      {"moment-long.mp4", {2, gfx::Color::rgb255(200, 60, 40), gfx::Color::rgb255(40, 160, 80)}},
  };
  const auto fixture = fixtures.find(name);
  if (fixture == fixtures.end()) return std::nullopt;
  // The lock is held while make encodes, so a second caller for the same name waits and then finds
  // the stored bytes instead of encoding twice.
  static std::mutex mutex;
  static std::map<std::string, std::string> made;
  std::lock_guard lock(mutex);
  if (auto it = made.find(name); it != made.end()) return it->second;
  auto bytes = make(fixture->second);
  // Only a successful encoding is stored; nullopt goes back to the caller uncached.
  if (bytes) made[name] = *bytes;
  return bytes;
}

}  // namespace testing_support
