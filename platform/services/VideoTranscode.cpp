/*
 * Opens every source with Mp4Reader before creating the output, so a bad source fails before any
 * file is written. The writer settings come from the first source and the options, with the size
 * from scaledVideoSize. Each source is then sampled at fixed steps of the output frame rate, and
 * every sample is appended to one Mp4Writer. When a sample time yields no picture, the last
 * picture decoded from the same source is repeated. Progress counts appended frames against a
 * total worked out before writing starts.
 */
#include "platform/services/VideoTranscode.h"

#include <algorithm>
#include <cmath>

#include "platform/services/Mp4ModuleLoader.h"
#include "platform/services/Mp4Reader.h"

namespace services {

std::pair<int, int> scaledVideoSize(int width, int height, int maxWidth) {
  if (maxWidth > 0 && width > maxWidth) {
    // Height keeps the aspect ratio; e.g. 1920×1080 with maxWidth 1280 gives
    // lround(1080×1280/1920) = 720.
    height = int(std::lround(double(height) * maxWidth / width));
    width = maxWidth;
  }
  // Both sides round down to even and are at least 2; e.g. 1281×721 becomes 1280×720, and 1×1
  // becomes 2×2.
  return {std::max(2, width & ~1), std::max(2, height & ~1)};
}

std::optional<base::Error> transcodeVideo(const std::vector<std::filesystem::path>& sources,
                                          const std::filesystem::path& output, const TranscodeOptions& options,
                                          const std::function<void(float)>& progress,
                                          const std::function<bool()>& cancelled) {
  std::vector<std::unique_ptr<Mp4Reader>> readers;
  for (const auto& source : sources) {
    std::optional<base::Error> error;
    auto reader = Mp4Reader::open(source, &error);
    if (!reader) return error;
    readers.push_back(std::move(reader));
  }
  // An empty source list is reported as kErrorNoVideo rather than producing an empty file.
  if (readers.empty()) return mp4Error(mp4::Side::Read, Mp4Reader::kErrorNoVideo, "没有来源");

  const Mp4Info& first = readers.front()->info();
  Mp4WriterSettings settings;
  std::tie(settings.width, settings.height) = scaledVideoSize(first.width, first.height, options.maxWidth);
  // A source that reports no frame rate falls back to 30.
  settings.frameRate = first.frameRate > 0 ? first.frameRate : 30;
  if (options.maxFrameRate > 0) settings.frameRate = std::min(settings.frameRate, options.maxFrameRate);
  settings.videoBitRate = options.videoBitRate;
  // -1 copies the first source's channel count; the sample rate keeps the settings' default unless
  // the first source reports one.
  settings.audioChannels = options.audioChannels >= 0 ? options.audioChannels : first.audioChannels;
  if (first.audioSampleRate > 0) settings.audioSampleRate = first.audioSampleRate;
  settings.audioBitRate = options.audioBitRate;
  settings.fastStart = options.fastStart;
  settings.container = options.container;

  // Output frames are taken at their own times, so a lower frame rate keeps the duration.
  std::vector<int64_t> counts;
  int64_t total = 0;
  for (const auto& reader : readers) {
    // Each source gets duration × frame rate frames, at least one; e.g. 2.5 s at 30 gives 75, and
    // an unknown duration of 0 still gives 1.
    counts.push_back(std::max<int64_t>(1, std::llround(reader->info().duration * settings.frameRate)));
    total += counts.back();
  }

  std::optional<base::Error> error;
  auto writer = Mp4Writer::open(output, settings, &error);
  if (!writer) return error;
  int64_t done = 0;
  for (size_t i = 0; i < readers.size(); ++i) {
    // Reset for each source, so a picture is never carried from one source into the next.
    gfx::ImagePtr last;
    for (int64_t k = 0; k < counts[i]; ++k) {
      if (cancelled && cancelled()) return base::Error(Mp4Writer::kErrorDomain, kErrorCancelled, "已取消");
      // Sample k is taken at k / frameRate; e.g. k = 45 at 30 fps is 1.5 s.
      auto picture = readers[i]->frameAt(double(k) / settings.frameRate);
      if (readers[i]->error()) return readers[i]->error();
      if (picture) last = picture;
      // Fails only when no picture has yet come from this source, e.g. at its first sample time.
      if (!last) return mp4Error(mp4::Side::Read, Mp4Reader::kErrorDecode, "没有画面");
      // The writer is ended here, and whatever finish() reports is returned as the result.
      if (!writer->append(*last)) return writer->finish();
      if (progress) progress(float(++done) / float(total));
    }
  }
  return writer->finish();
}

}  // namespace services
