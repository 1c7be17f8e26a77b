#pragma once
// Writes pictures into an MP4 file any standard player opens: H.264 video (4:2:0, the pictures
// scaled to the file's size) and, when asked, a silent AAC track as long as the video (the camera
// stand-in has no microphone, but the recorder's files carry sound like the phone's). The file
// appears at its path only when finish() succeeds; until then the frames go to a hidden sibling,
// which is removed when the writer is dropped unfinished. The encoding is the video module's
// (Mp4ModuleLoader.h), loaded by the first open; without it open fails with kErrorNoModule.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/gfx/Image.h"
#include "platform/services/mp4/Mp4Module.h"

namespace services {

class Mp4Writer {
 public:
  static constexpr const char* kErrorDomain = "lumora.mp4";
  static constexpr int64_t kErrorBadSettings = mp4::kBadSettings;
  static constexpr int64_t kErrorNoEncoder = mp4::kNoEncoder;
  static constexpr int64_t kErrorWrite = mp4::kWrite;
  static constexpr int64_t kErrorEncode = mp4::kEncode;
  static constexpr int64_t kErrorNoModule = mp4::kNoModule;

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
