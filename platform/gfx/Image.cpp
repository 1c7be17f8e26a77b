#include "platform/gfx/Image.h"

#include <fstream>
#include <map>
#include <memory>
#include <mutex>

#include "platform/base/Bundle.h"
#include "platform/base/ProcessReset.h"
#include "platform/gfx/Graphics.h"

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

}  // namespace

ImagePtr Image::named(std::string_view name) {
  if (name.empty()) return nullptr;
  static std::mutex mutex;
  // Named pictures come from the bundle, whose folder a process reset can change.
  static auto& cache = *[] {
    auto* made = new std::map<std::string, ImagePtr, std::less<>>();  // lives for the process
    base::registerReset(base::ResetStage::Storage, [made] {
      std::lock_guard lock(mutex);
      made->clear();
    });
    return made;
  }();
  {
    std::lock_guard lock(mutex);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
  }
  ImagePtr found;
  const base::Bundle& bundle = base::Bundle::main();
  // Images live in resources/images; names may also point into other bundle folders.
  for (const std::string& folder : {std::string("images/"), std::string()}) {
    for (const Candidate& candidate : candidatesFor(std::string(name))) {
      if (auto path = bundle.pathForResource(folder + candidate.name)) {
        if (std::filesystem::is_regular_file(*path)) found = fromFile(*path, candidate.scale);
        if (found) break;
      }
    }
    if (found) break;
  }
  // Full-screen pictures (the launch pictures: 640 × 960 pixels and up) are shown once and would
  // hold megabytes for the life of the process: they are decoded on each ask and never kept.
  if (found && int64_t(found->pixelWidth()) * found->pixelHeight() > kLargestCachedPixels) return found;
  // A miss is remembered too: a name the bundle lacks is asked for on every draw of its view, and
  // each look costs a dozen file lookups. The bundle does not change while the process runs.
  std::lock_guard lock(mutex);
  return cache.emplace(std::string(name), found).first->second;
}

}  // namespace gfx
