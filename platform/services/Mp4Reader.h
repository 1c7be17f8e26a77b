#pragma once
// Reads an MP4 (or any file the video libraries open) with a video stream: what the file says about
// its streams (Mp4Info), and its pictures decoded to RGBA, one after the other or at a time. One
// reader is for one thread at a time; open one per user. The decoding is the video module's
// (Mp4ModuleLoader.h), loaded by the first open; without it open and probe fail with kErrorNoModule.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/gfx/Image.h"
#include "platform/services/mp4/Mp4Module.h"

namespace services {

class Mp4Reader {
 public:
  static constexpr const char* kErrorDomain = "lumora.mp4";
  static constexpr int64_t kErrorUnreadable = mp4::kUnreadable;
  static constexpr int64_t kErrorNoVideo = mp4::kNoVideo;
  static constexpr int64_t kErrorDecode = mp4::kDecode;
  static constexpr int64_t kErrorNoModule = mp4::kNoModule;

  // None (and the reason) for a missing file, one that is not a video or a damaged one.
  static std::unique_ptr<Mp4Reader> open(const std::filesystem::path& path,
                                         std::optional<base::Error>* error = nullptr);
  // What the file says, without decoding a picture.
  static std::optional<Mp4Info> probe(const std::filesystem::path& path, std::optional<base::Error>* error = nullptr);
  ~Mp4Reader();
  Mp4Reader(const Mp4Reader&) = delete;
  Mp4Reader& operator=(const Mp4Reader&) = delete;

  const Mp4Info& info() const;

  // The next picture in showing order and its time; none at the end or at damage (see error()).
  gfx::ImagePtr nextFrame(double* time = nullptr);
  // The picture shown at a time: the last one that starts at or before it (the first one before the
  // first). Going forward a little decodes on from the last call; anything else seeks.
  gfx::ImagePtr frameAt(double seconds);
  // The damage met while decoding, if any.
  const std::optional<base::Error>& error() const;

 private:
  struct Impl;
  explicit Mp4Reader(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace services
