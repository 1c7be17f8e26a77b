/*
 * Writes a video by appending one solid picture per frame for each run in order, then finishes the
 * file. A colour comparison reports the seen and wanted pixels when a test fails.
 */
#pragma once
// MP4 files for tests: runs of solid colours written through the app's own writer, and a colour
// comparison that allows for what 4:2:0 encoding does to a colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/services/Mp4Writer.h"

namespace test_videos {

struct Run {
  gfx::Color colour;
  double seconds;
};

// The path is returned even when opening or finishing fails; those failures are recorded as
// non-fatal test failures. Each run lasts lround(seconds × frameRate) frames: 0.5 s at 30 fps
// gives 15 frames, and a run shorter than half a frame gives none.
inline std::filesystem::path write(const std::filesystem::path& path, const std::vector<Run>& runs, int width = 32,
                                   int height = 32, int audioChannels = 0, double frameRate = 30) {
  services::Mp4WriterSettings settings;
  settings.width = width;
  settings.height = height;
  settings.frameRate = frameRate;
  settings.audioChannels = audioChannels;
  std::optional<base::Error> error;
  auto writer = services::Mp4Writer::open(path, settings, &error);
  EXPECT_TRUE(writer) << (error ? error->localizedDescription() : "");
  // When the writer cannot be opened, no frames are written, and the caller still gets the path.
  if (!writer) return path;
  for (const auto& run : runs) {
    const auto picture = gfx::Image::filled(width, height, run.colour);
    for (int i = 0; i < int(std::lround(run.seconds * frameRate)); ++i) writer->append(*picture);
  }
  error = writer->finish();
  EXPECT_FALSE(error) << error->localizedDescription();
  return path;
}

inline ::testing::AssertionResult colourNear(const gfx::Pixel& seen, const gfx::Pixel& wanted, int tolerance = 6) {
  // Only red, green and blue are allowed the tolerance; alpha must match exactly.
  const bool near = std::abs(seen.r - wanted.r) <= tolerance && std::abs(seen.g - wanted.g) <= tolerance &&
                    std::abs(seen.b - wanted.b) <= tolerance && seen.a == wanted.a;
  if (near) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "saw (" << int(seen.r) << "," << int(seen.g) << "," << int(seen.b) << ","
                                       << int(seen.a) << ") wanted (" << int(wanted.r) << "," << int(wanted.g) << ","
                                       << int(wanted.b) << "," << int(wanted.a) << ")";
}

}  // namespace test_videos
