#include "platform/services/Mp4Reader.h"

#include "platform/services/Mp4ModuleLoader.h"

namespace services {

namespace {

constexpr double kForwardDecodeLimit = 1.0;  // seconds; further ahead, seeking is cheaper

}  // namespace

struct Mp4Reader::Impl {
  std::unique_ptr<mp4::Decoder> decoder;
  std::optional<base::Error> error;
  // frameAt's place: the last picture shown and the one decoded past it.
  gfx::ImagePtr shown;
  double shownTime = -1;
  gfx::ImagePtr ahead;
  double aheadTime = 0;

  void seek(double seconds) {
    decoder->seek(seconds);
    shown = ahead = nullptr;
    shownTime = -1;
  }
};

Mp4Reader::Mp4Reader(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Mp4Reader::~Mp4Reader() = default;

std::unique_ptr<Mp4Reader> Mp4Reader::open(const std::filesystem::path& path, std::optional<base::Error>* error) {
  mp4::Library* library = mediaModule(mp4::Side::Read, error);
  if (!library) return nullptr;
  mp4::Failure failure;
  auto decoder = library->open(path.string(), failure);
  if (!decoder) {
    if (error) *error = mp4Error(failure);
    return nullptr;
  }
  auto d = std::make_unique<Impl>();
  d->decoder = std::move(decoder);
  if (error) error->reset();
  return std::unique_ptr<Mp4Reader>(new Mp4Reader(std::move(d)));
}

std::optional<Mp4Info> Mp4Reader::probe(const std::filesystem::path& path, std::optional<base::Error>* error) {
  auto reader = open(path, error);
  if (!reader) return std::nullopt;
  return reader->info();
}

const Mp4Info& Mp4Reader::info() const { return impl_->decoder->info(); }
const std::optional<base::Error>& Mp4Reader::error() const { return impl_->error; }

gfx::ImagePtr Mp4Reader::nextFrame(double* time) {
  auto& d = *impl_;
  mp4::Picture picture;
  const bool decoded = d.decoder->next(picture);
  if (d.decoder->failure()) d.error = mp4Error(*d.decoder->failure());
  if (!decoded) return nullptr;
  if (time) *time = picture.time;
  return gfx::Image::make(picture.width, picture.height, std::move(picture.rgba));
}

gfx::ImagePtr Mp4Reader::frameAt(double seconds) {
  auto& d = *impl_;
  // A picture is due from its own time on; the margin absorbs the rounding of time stamps.
  const double due = seconds + 1e-6;
  if (!d.shown || seconds < d.shownTime || seconds > d.shownTime + kForwardDecodeLimit) d.seek(seconds);
  while (true) {
    if (!d.ahead) {
      double time = 0;
      auto image = nextFrame(&time);
      if (!image) break;
      d.ahead = std::move(image);
      d.aheadTime = time;
    }
    if (d.shown && d.aheadTime > due) break;
    d.shown = std::move(d.ahead);
    d.shownTime = d.aheadTime;
    d.ahead = nullptr;
    if (d.shownTime > due) break;  // the first picture comes later than asked: it is shown anyway
  }
  return d.shown;
}

}  // namespace services
