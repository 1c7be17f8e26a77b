/*
 * Encodes frames through the video module into a hidden sibling file, and moves that file to the
 * target path only when finish succeeds. Settings are checked before the module is loaded, so bad
 * settings report kErrorBadSettings even without a module. Impl owns the encoder and the partial
 * path, and its destructor cleans up after a writer that was never finished.
 */
#include "platform/services/Mp4Writer.h"

#include <cmath>

#include "platform/base/FileSystem.h"
#include "platform/services/Mp4ModuleLoader.h"

namespace services {

namespace {

base::Error failure(int64_t code, const std::string& what) { return mp4Error(mp4::Side::Write, code, what); }

// The check runs after width and height are rounded down to even, so 3 passes as 2 but 1 fails as
// 0. Sample rate and audio bit rate count only when there is audio.
bool sensible(const Mp4WriterSettings& s) {
  return s.width >= 2 && s.height >= 2 && s.width <= 8192 && s.height <= 8192 && std::isfinite(s.frameRate) &&
         s.frameRate > 0 && s.frameRate <= 240 && s.videoBitRate >= 0 && s.audioChannels >= 0 &&
         s.audioChannels <= 2 &&
         (s.audioChannels == 0 ||
          (s.audioSampleRate >= 8000 && s.audioSampleRate <= 96000 && s.audioBitRate > 0)) &&
         (s.container == "mp4" || s.container == "mov");
}

}  // namespace

struct Mp4Writer::Impl {
  Mp4WriterSettings settings;
  std::filesystem::path path;
  std::filesystem::path partial;
  std::unique_ptr<mp4::Encoder> encoder;
  bool finished = false;
  std::optional<base::Error> error;

  ~Impl() {
    encoder.reset();  // closes the file before it goes
    // After finish the partial file was already moved or removed, so only an unfinished writer
    // deletes it here.
    if (!finished && !partial.empty()) base::FileSystem::remove(partial);
  }
};

Mp4Writer::Mp4Writer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Mp4Writer::~Mp4Writer() = default;

std::unique_ptr<Mp4Writer> Mp4Writer::open(const std::filesystem::path& path, const Mp4WriterSettings& settings,
                                           std::optional<base::Error>* error) {
  auto refuse = [&](base::Error e) -> std::unique_ptr<Mp4Writer> {
    if (error) *error = std::move(e);
    return nullptr;
  };
  auto impl = std::make_unique<Impl>();
  impl->settings = settings;
  // Clearing the low bit rounds an odd size down to even, as 4:2:0 needs: 641 becomes 640.
  impl->settings.width &= ~1;
  impl->settings.height &= ~1;
  impl->path = path;
  if (!sensible(impl->settings)) return refuse(failure(kErrorBadSettings, "视频参数无效"));
  mp4::Library* library = mediaModule(mp4::Side::Write, error);
  // The loader has already filled error, so nothing is added here.
  if (!library) return nullptr;

  impl->partial = path.parent_path() / ("." + path.filename().string() + ".writing");
  if (!base::FileSystem::createDirectories(path.parent_path())) {
    return refuse(failure(kErrorWrite, "不能建立文件夹"));
  }
  // Any file already at the partial path is removed before the encoder creates it.
  base::FileSystem::remove(impl->partial);
  mp4::Failure failed;
  impl->encoder = library->create(impl->partial.string(), impl->settings, failed);
  if (!impl->encoder) return refuse(mp4Error(failed));
  if (error) error->reset();
  return std::unique_ptr<Mp4Writer>(new Mp4Writer(std::move(impl)));
}

bool Mp4Writer::append(const gfx::Image& image) {
  auto& d = *impl_;
  if (d.finished) return false;
  return d.encoder->append(image.pixelWidth(), image.pixelHeight(), image.rgba().data());
}

std::optional<base::Error> Mp4Writer::finish() {
  auto& d = *impl_;
  // A repeated call changes nothing and returns the first result again.
  if (d.finished) return d.error;
  if (auto failed = d.encoder->finish()) d.error = mp4Error(*failed);
  if (!d.error && !base::FileSystem::move(d.partial, d.path)) d.error = failure(kErrorWrite, "不能放入目标位置");
  if (d.error) base::FileSystem::remove(d.partial);
  // This is set whatever happened, so the destructor will not touch the partial path again.
  d.finished = true;
  return d.error;
}

const Mp4WriterSettings& Mp4Writer::settings() const { return impl_->settings; }
int64_t Mp4Writer::framesWritten() const { return impl_->encoder->framesWritten(); }

}  // namespace services
