#include "platform/gfx/Image.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>

#include "platform/base/Background.h"
#include "platform/base/Bundle.h"
#include "platform/base/ProcessReset.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImagePreload.h"

namespace gfx {

Image::Image(int pixelWidth, int pixelHeight, std::vector<uint8_t> rgba, double scale, ImageOrientation orientation)
    : width_(std::max(0, pixelWidth)),
      height_(std::max(0, pixelHeight)),
      scale_(scale > 0 ? scale : 1),
      orientation_(orientation),
      handed_(std::move(rgba)) {
  handed_.resize(static_cast<size_t>(width_) * height_ * 4, 0);
  pixels_ = handed_;
}

Image::Image(int pixelWidth, int pixelHeight, std::unique_ptr<uint8_t[]> written, double scale,
             ImageOrientation orientation)
    : width_(std::max(0, pixelWidth)),
      height_(std::max(0, pixelHeight)),
      scale_(scale > 0 ? scale : 1),
      orientation_(orientation),
      written_(std::move(written)),
      pixels_(written_.get(), written_ ? static_cast<size_t>(width_) * height_ * 4 : 0) {
  if (!written_) width_ = height_ = 0;
}

ImagePtr Image::make(int pixelWidth, int pixelHeight, std::vector<uint8_t> rgba, double scale,
                     ImageOrientation orientation) {
  return std::make_shared<const Image>(pixelWidth, pixelHeight, std::move(rgba), scale, orientation);
}

ImagePtr Image::filled(int pixelWidth, int pixelHeight, const Color& color, double scale) {
  std::vector<uint8_t> rgba(static_cast<size_t>(std::max(0, pixelWidth)) * std::max(0, pixelHeight) * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = color.red8(), rgba[i + 1] = color.green8(), rgba[i + 2] = color.blue8(), rgba[i + 3] = color.alpha8();
  }
  return make(pixelWidth, pixelHeight, std::move(rgba), scale);
}

ImagePtr Image::withScale(double scale, ImageOrientation orientation) const {
  return make(width_, height_, std::vector<uint8_t>(pixels_.begin(), pixels_.end()), scale, orientation);
}

bool Image::isTransposed() const {
  switch (orientation_) {
    case ImageOrientation::Left:
    case ImageOrientation::Right:
    case ImageOrientation::LeftMirrored:
    case ImageOrientation::RightMirrored:
      return true;
    default:
      return false;
  }
}

Size Image::size() const {
  double w = width_ / scale_, h = height_ / scale_;
  return isTransposed() ? Size{h, w} : Size{w, h};
}

Pixel Image::pixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

bool Image::isOpaque() const {
  for (size_t i = 3; i < pixels_.size(); i += 4) {
    if (pixels_[i] != 255) return false;
  }
  return true;
}

ImagePtr Image::fromFile(const std::filesystem::path& path, double scale) {
  // One read of the whole file: a full-screen picture is a megabyte, which a character-by-character
  // copy would take milliseconds over. No picture the decoders accept needs more bytes than its
  // largest bitmap holds.
  constexpr uintmax_t kLargestFile = uintmax_t(256) << 20;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size == 0 || size > kLargestFile) return nullptr;
  std::ifstream in(path, std::ios::binary);
  const std::unique_ptr<uint8_t[]> bytes(new uint8_t[size]);
  if (!in.read(reinterpret_cast<char*>(bytes.get()), std::streamsize(size))) return nullptr;
  return decode(std::span<const uint8_t>(bytes.get(), size_t(size)), scale);
}

namespace {

// The largest bitmap the name cache keeps: 512 × 1024 pixels (2 MB). Icons, buttons and the
// widest banners (750 × 400) the interface draws again and again are well below it.
constexpr int64_t kLargestCachedPixels = 512 * 1024;

struct Candidate {
  std::string name;
  double scale;
};

std::vector<Candidate> candidatesFor(const std::string& name) {
  std::string stem = name, extension;
  size_t dot = name.rfind('.');
  size_t slash = name.rfind('/');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash) && dot + 1 < name.size()) {
    std::string ext = name.substr(dot + 1);
    if (ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "webp") stem = name.substr(0, dot), extension = "." + ext;
  }
  // A name given with an explicit @2x/@3x keeps it.
  double stemScale = 1;
  if (stem.size() > 3 && (stem.ends_with("@2x") || stem.ends_with("@3x"))) {
    stemScale = stem.ends_with("@2x") ? 2 : 3;
    return {{stem + (extension.empty() ? ".png" : extension), stemScale}};
  }
  // The screen's own scale first, then the other high-resolution form, then the plain file.
  const bool screenIs3x = Graphics::defaultScale() >= 2.5;
  const std::string first = screenIs3x ? "@3x" : "@2x", second = screenIs3x ? "@2x" : "@3x";
  const double firstScale = screenIs3x ? 3 : 2, secondScale = screenIs3x ? 2 : 3;
  if (!extension.empty()) {
    return {{stem + first + extension, firstScale}, {stem + second + extension, secondScale}, {name, 1}};
  }
  return {{stem + first + ".png", firstScale}, {stem + second + ".png", secondScale}, {stem + ".png", 1},
          {stem + ".jpg", 1}, {stem + first + ".jpg", firstScale}};
}

// Named pictures, each decoded once: the first thread to ask for a name decodes it, and any other
// that asks meanwhile waits for that picture rather than decoding its own.
struct NamedCache {
  struct Slot {
    std::shared_future<ImagePtr> picture;
  };
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<Slot>, std::less<>> slots;
  std::function<void(std::string_view, NamedImageEvent)> observer;  // tests only

  void tell(std::string_view name, NamedImageEvent event) {
    std::function<void(std::string_view, NamedImageEvent)> told;
    {
      std::lock_guard lock(mutex);
      told = observer;
    }
    if (told) told(name, event);
  }
  void forget(std::string_view name, const std::shared_ptr<Slot>& slot) {
    std::lock_guard lock(mutex);
    if (auto it = slots.find(name); it != slots.end() && it->second == slot) slots.erase(it);
  }
};

NamedCache& namedCache() {
  // Named pictures come from the bundle, whose folder a process reset can change (the reset runs
  // once the background work has come back, so no decoding is under way).
  static auto& cache = *[] {
    auto* made = new NamedCache();  // lives for the process
    base::registerReset(base::ResetStage::Storage, [made] {
      std::lock_guard lock(made->mutex);
      made->slots.clear();
      made->observer = nullptr;
    });
    return made;
  }();
  return cache;
}

// The bundle's picture of the name, decoded; nothing when the bundle has none.
ImagePtr lookUpNamed(const std::string& name) {
  const base::Bundle& bundle = base::Bundle::main();
  // Images live in resources/images; names may also point into other bundle folders.
  for (const std::string& folder : {std::string("images/"), std::string()}) {
    for (const Candidate& candidate : candidatesFor(name)) {
      if (auto path = bundle.pathForResource(folder + candidate.name)) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(*path, error)) continue;
        if (ImagePtr found = Image::fromFile(*path, candidate.scale)) return found;
      }
    }
  }
  return nullptr;
}

}  // namespace

// Safe on any thread; each name is decoded once (see ImagePreload.h).
ImagePtr Image::named(std::string_view name) {
  if (name.empty()) return nullptr;
  NamedCache& cache = namedCache();
  std::promise<ImagePtr> promise;
  auto slot = std::make_shared<NamedCache::Slot>(NamedCache::Slot{promise.get_future().share()});
  bool mine = false;
  {
    std::lock_guard lock(cache.mutex);
    auto [it, added] = cache.slots.try_emplace(std::string(name), slot);
    mine = added;
    if (!added) slot = it->second;
  }
  if (!mine) {
    // Decoded, or being decoded on another thread.
    if (slot->picture.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      cache.tell(name, NamedImageEvent::Waiting);
    }
    return slot->picture.get();
  }
  cache.tell(name, NamedImageEvent::Decoding);
  ImagePtr found;
  try {
    found = lookUpNamed(std::string(name));
  } catch (...) {
    // Out of memory, most likely: the next ask tries again.
    cache.forget(name, slot);
    promise.set_exception(std::current_exception());
    throw;
  }
  promise.set_value(found);
  // Full-screen pictures (the launch pictures: 640 × 960 pixels and up) are shown once and would
  // hold megabytes for the life of the process: they are decoded on each ask and never kept.
  // A miss is remembered: a name the bundle lacks is asked for on every draw of its view, and each
  // look costs a dozen file lookups. The bundle does not change while the process runs.
  if (found && int64_t(found->pixelWidth()) * found->pixelHeight() > kLargestCachedPixels) cache.forget(name, slot);
  return found;
}

void preloadNamedImages(std::vector<std::string> names) {
  // One job a picture: the pool's workers decode them side by side, so that few are left for the
  // main thread should the screen come before the last of them.
  for (std::string& name : names) {
    base::runInBackground([name = std::move(name)] {
      try {
        (void)Image::named(name);
      } catch (const std::exception&) {
        // Not decoded ahead: its first use decodes it.
      }
    });
  }
}

void observeNamedImages(std::function<void(std::string_view name, NamedImageEvent event)> observer) {
  NamedCache& cache = namedCache();
  std::lock_guard lock(cache.mutex);
  cache.observer = std::move(observer);
}

}  // namespace gfx
