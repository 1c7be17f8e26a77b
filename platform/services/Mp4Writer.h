#pragma once
// Writes pictures into an MP4 file any standard player opens: H.264 video (4:2:0, the pictures
// scaled to the file's size) and, when asked, a silent AAC track as long as the video (the camera
// stand-in has no microphone, but the recorder's files carry sound like the phone's). The file
// appears at its path only when finish() succeeds; until then the frames go to a hidden sibling,
// which is removed when the writer is dropped unfinished.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/gfx/Image.h"

namespace services {

struct Mp4WriterSettings {
  int width = 0;  // rounded down to even numbers, as 4:2:0 needs
  int height = 0;
  double frameRate = 30;
  int64_t videoBitRate = 0;  // bit/s, a ceiling for the encoder; 0 lets it choose by quality
  int audioChannels = 0;     // 0: no sound track
  int audioSampleRate = 44100;
  int64_t audioBitRate = 64000;
  bool fastStart = false;  // the index before the data, so that a download plays as it arrives
  std::string container = "mp4";  // or "mov"
};

class Mp4Writer {
 public:
  static constexpr const char* kErrorDomain = "lumora.mp4";
  static constexpr int64_t kErrorBadSettings = 1;
  static constexpr int64_t kErrorNoEncoder = 2;
  static constexpr int64_t kErrorWrite = 3;
  static constexpr int64_t kErrorEncode = 4;

  // None (and the reason in `error`) when the settings cannot be written or the file not made.
  static std::unique_ptr<Mp4Writer> open(const std::filesystem::path& path, const Mp4WriterSettings& settings,
                                         std::optional<base::Error>* error = nullptr);
  ~Mp4Writer();
  Mp4Writer(const Mp4Writer&) = delete;
  Mp4Writer& operator=(const Mp4Writer&) = delete;

  // One frame, shown for 1/frameRate s; the failure is kept and reported by finish().
  bool append(const gfx::Image& picture);
  // Ends the streams and moves the file into place; the first failure met if any.
  std::optional<base::Error> finish();

  const Mp4WriterSettings& settings() const;
  int64_t framesWritten() const;

 private:
  struct Impl;
  explicit Mp4Writer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace services
