/*
 * Loads pictures by address for image views and other callers, holding recent ones in memory.
 * setImage records the view's latest address in pending_ and calls load. load answers from memory,
 * joins or starts a fetch for URLs and files, or reads a bundle image. fetch decodes in the
 * background and reports to arrived, which keeps the picture and calls every waiting completion.
 * finish then applies a picture to a view only if that view still wants that address. The cache is
 * a byte-limited least-recently-used map, backed by weak references to every picture handed out.
 */
#include "platform/services/ImageLoader.h"

#include <cmath>

#include "platform/base/Background.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/ImageResampling.h"
#include "platform/net/RequestOperation.h"
#include "platform/services/FileURL.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

namespace services {

namespace {

bool isFetched(const std::string& address) {
  return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

// The pixels a view's picture must cover: none (all of the picture) unless the view scales it.
std::pair<int, int> pixelsShown(const ui::ImageView& view) {
  // Only these three modes resize the picture to the view; any other mode shows the picture at its
  // own size, so the whole picture is needed.
  const auto mode = view.contentMode();
  if (mode != ui::ContentMode::ScaleToFill && mode != ui::ContentMode::ScaleAspectFit &&
      mode != ui::ContentMode::ScaleAspectFill)
    return {0, 0};
  const auto size = view.bounds().size;
  const double scale = ui::Screen::main().scale();
  // The negated comparisons also reject NaN sizes, and the isfinite test rejects products that
  // overflow.
  if (!(size.width > 0) || !(size.height > 0) || !std::isfinite(size.width * size.height * scale)) return {0, 0};
  // For example, a 100×50-point view at scale 2 needs 200×100 pixels; each side is capped at 1e5
  // so the int conversion stays in range.
  return {int(std::ceil(std::min(size.width * scale, 1e5))), int(std::ceil(std::min(size.height * scale, 1e5)))};
}

}  // namespace

std::string ImageLoader::Want::key() const {
  // A picture scaled for a view is kept apart from the full one: "a.png" at 200×100 has the key
  // "a.png#200x100".
  if (pixelWidth <= 0 || pixelHeight <= 0) return address;
  return address + "#" + std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight);
}

ImageLoader& ImageLoader::shared() {
  static ImageLoader* loader = [] {
    auto* made = new ImageLoader();  // lives for the process
    // Back to a newly made one, in place: references to it stay good.
    base::registerReset(base::ResetStage::Services, [made] {
      made->~ImageLoader();
      new (made) ImageLoader();
    });
    return made;
  }();
  return *loader;
}

std::string ImageLoader::requestedAddress(const ui::ImageView* view) const {
  auto it = pending_.find(view);
  // An empty string means either that no request was recorded or that the view is gone.
  return it == pending_.end() || it->second.first.expired() ? std::string() : it->second.second;
}

void ImageLoader::finish(const std::weak_ptr<ui::ImageView>& weakView, const ui::ImageView* key,
                         const std::string& address, gfx::ImagePtr image,
                         const std::function<void(gfx::ImagePtr)>& completion) {
  auto view = weakView.lock();
  // A result for an earlier address of the same view is dropped, and its completion is not called.
  if (!view || requestedAddress(key) != address) return;  // gone, or asked for something else since
  // A failed load leaves the view's picture alone, but the completion still hears none.
  if (image) view->setImage(image);
  if (completion) completion(image);
}

void ImageLoader::setImage(const std::shared_ptr<ui::ImageView>& view, const std::string& address,
                           std::function<void(gfx::ImagePtr)> completion) {
  if (!view) return;
  const ui::ImageView* key = view.get();
  std::weak_ptr<ui::ImageView> weak = view;
  // Forget the views that are gone so the table does not grow.
  std::erase_if(pending_, [](const auto& entry) { return entry.second.first.expired(); });
  // Overwriting this entry is what makes finish discard an earlier load for the same view.
  pending_[key] = {weak, address};

  const auto [pixelWidth, pixelHeight] = pixelsShown(*view);
  load(Want{address, pixelWidth, pixelHeight}, [this, weak, key, address, completion](gfx::ImagePtr image) {
    finish(weak, key, address, std::move(image), completion);
  });
}

void ImageLoader::loadImage(const std::string& address, std::function<void(gfx::ImagePtr)> completion) {
  load(Want{address}, std::move(completion));
}

void ImageLoader::load(const Want& want, std::function<void(gfx::ImagePtr)> completion) {
  const auto key = want.key();
  // Even a hit in memory is delivered through the main run loop, so the completion never runs
  // inside the caller's call.
  if (auto image = kept(key)) {
    base::RunLoop::main().post([completion = std::move(completion), image] {
      if (completion) completion(image);
    });
    return;
  }
  if (isFetched(want.address) || filePathFromURL(want.address)) {
    auto& asks = waiting_[key];
    asks.push_back(std::move(completion));
    // Later asks for the same key only join the list. The same address at two sizes has two keys,
    // so it is fetched twice.
    if (asks.size() == 1) fetch(want);  // else it is on its way already
    return;
  }
  // The bundle's pictures are the application's own, made for where they are shown.
  auto image = gfx::Image::named(want.address);
  keep(key, image);
  base::RunLoop::main().post([completion = std::move(completion), image] {
    if (completion) completion(image);
  });
}

void ImageLoader::fetch(const Want& want) {
  // Decoding a picture takes milliseconds (a full-screen PNG some ten): never on the main thread.
  // The full picture lives only until it is scaled down, on the same thread.
  auto decodeThenArrive = [this, want](auto decode) {
    // This shared box carries the decoded picture from the background closure to the completion
    // closure.
    auto image = std::make_shared<gfx::ImagePtr>();
    base::runInBackground(
        [image, want, decode = std::move(decode)] { *image = gfx::scaledToCover(decode(), want.pixelWidth, want.pixelHeight); },
        [this, key = want.key(), image] { arrived(key, std::move(*image)); });
  };
  if (!isFetched(want.address)) {
    // fetch is only reached when the address is http(s) or filePathFromURL gave a path, so the
    // dereference always has a value.
    decodeThenArrive([file = *filePathFromURL(want.address)] { return gfx::Image::fromFile(file); });
    return;
  }
  auto request = net::RequestOperation::GET(want.address);
  request->setCompletionBlock(
      [decodeThenArrive, decoder = decoder_](const std::shared_ptr<net::RequestOperation>&, const std::string& body) {
        decodeThenArrive([bytes = body, decoder] {
          const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
          return decoder ? decoder(data) : gfx::Image::decode(data);
        });
      },
      [this, key = want.key()](const std::shared_ptr<net::RequestOperation>&, const base::Error&) { arrived(key, nullptr); });
  request->start();
}

void ImageLoader::arrived(const std::string& key, gfx::ImagePtr image) {
  auto it = waiting_.find(key);
  if (it == waiting_.end()) return;  // started before a process reset: nobody asks any more
  // The list is taken and its entry removed before the completions run. A completion that asks for
  // the same key therefore starts a fresh wait instead of joining a list that is being walked.
  auto asks = std::move(it->second);
  waiting_.erase(it);
  keep(key, image);
  for (auto& completion : asks)
    if (completion) completion(image);
}

gfx::ImagePtr ImageLoader::kept(const std::string& key) {
  if (auto it = cache_.find(key); it != cache_.end()) {
    // splice moves the key to the front, marking it most recently used, without invalidating the
    // iterator stored in Kept.
    uses_.splice(uses_.begin(), uses_, it->second.use);
    return it->second.image;
  }
  auto held = handedOut_.find(key);
  if (held == handedOut_.end()) return nullptr;
  auto image = held->second.lock();
  // A picture still held elsewhere is put back into the cache, which may push out older ones, or
  // is skipped if it is too large.
  if (image) keep(key, image);
  return image;
}

void ImageLoader::keep(const std::string& key, const gfx::ImagePtr& image) {
  if (!image) return;
  std::erase_if(handedOut_, [](const auto& entry) { return entry.second.expired(); });
  // Large pictures are recorded here before the size check, so they can still be found again while
  // someone holds them.
  handedOut_[key] = image;
  // Four bytes per pixel: a 200×100 picture counts 80,000 bytes.
  const size_t bytes = size_t(image->pixelWidth()) * size_t(image->pixelHeight()) * 4;
  if (auto it = cache_.find(key); it != cache_.end()) {
    // Replacing an entry first subtracts its old size, so the total is not counted twice.
    keptBytes_ -= it->second.bytes;
    uses_.erase(it->second.use);
    cache_.erase(it);
  }
  // The limit is 2,097,152 bytes, so anything over 1,048,576 is not cached; a 750×400 picture
  // (1,200,000 bytes) stays only in handedOut_.
  if (bytes > kMemoryBytes / 2) return;
  // Oldest entries are evicted from the back. Since the new picture is at most half the limit, the
  // loop stops once it fits or the cache is empty.
  while (keptBytes_ + bytes > kMemoryBytes && !uses_.empty()) {
    auto oldest = cache_.find(uses_.back());
    keptBytes_ -= oldest->second.bytes;
    cache_.erase(oldest);
    uses_.pop_back();
  }
  uses_.push_front(key);
  cache_[key] = Kept{image, bytes, uses_.begin()};
  keptBytes_ += bytes;
}

void ImageLoader::clearMemory() {
  cache_.clear();
  uses_.clear();
  keptBytes_ = 0;
  // Pending views and loads on their way are left alone; what they bring back is kept again when
  // it arrives.
  handedOut_.clear();
}

}  // namespace services
