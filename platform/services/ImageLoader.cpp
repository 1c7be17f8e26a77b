#include "platform/services/ImageLoader.h"

#include "platform/base/Background.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/RunLoop.h"
#include "platform/net/RequestOperation.h"
#include "platform/services/FileURL.h"
#include "platform/ui/ImageView.h"

namespace services {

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
  return it == pending_.end() || it->second.first.expired() ? std::string() : it->second.second;
}

void ImageLoader::finish(const std::weak_ptr<ui::ImageView>& weakView, const ui::ImageView* key,
                         const std::string& address, gfx::ImagePtr image,
                         const std::function<void(gfx::ImagePtr)>& completion) {
  auto view = weakView.lock();
  if (!view || requestedAddress(key) != address) return;  // gone, or asked for something else since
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
  pending_[key] = {weak, address};

  loadImage(address, [this, weak, key, address, completion](gfx::ImagePtr image) {
    finish(weak, key, address, std::move(image), completion);
  });
}

void ImageLoader::loadImage(const std::string& address, std::function<void(gfx::ImagePtr)> completion) {
  if (auto image = kept(address)) {
    base::RunLoop::main().post([completion = std::move(completion), image] {
      if (completion) completion(image);
    });
    return;
  }
  const bool fetched = address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
  if (fetched || filePathFromURL(address)) {
    auto& asks = waiting_[address];
    asks.push_back(std::move(completion));
    if (asks.size() == 1) fetch(address);  // else it is on its way already
    return;
  }
  auto image = gfx::Image::named(address);
  keep(address, image);
  base::RunLoop::main().post([completion = std::move(completion), image] {
    if (completion) completion(image);
  });
}

void ImageLoader::fetch(const std::string& address) {
  // Decoding a picture takes milliseconds (a full-screen PNG some ten): never on the main thread.
  auto decodeThenArrive = [this, address](auto decode) {
    auto image = std::make_shared<gfx::ImagePtr>();
    base::runInBackground([image, decode = std::move(decode)] { *image = decode(); },
                          [this, address, image] { arrived(address, std::move(*image)); });
  };
  if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0) {
    decodeThenArrive([file = *filePathFromURL(address)] { return gfx::Image::fromFile(file); });
    return;
  }
  auto request = net::RequestOperation::GET(address);
  request->setCompletionBlock(
      [decodeThenArrive, decoder = decoder_](const std::shared_ptr<net::RequestOperation>&, const std::string& body) {
        decodeThenArrive([bytes = body, decoder] {
          const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
          return decoder ? decoder(data) : gfx::Image::decode(data);
        });
      },
      [this, address](const std::shared_ptr<net::RequestOperation>&, const base::Error&) { arrived(address, nullptr); });
  request->start();
}

void ImageLoader::arrived(const std::string& address, gfx::ImagePtr image) {
  auto it = waiting_.find(address);
  if (it == waiting_.end()) return;  // started before a process reset: nobody asks any more
  auto asks = std::move(it->second);
  waiting_.erase(it);
  keep(address, image);
  for (auto& completion : asks)
    if (completion) completion(image);
}

gfx::ImagePtr ImageLoader::kept(const std::string& address) {
  auto it = cache_.find(address);
  if (it == cache_.end()) return nullptr;
  uses_.splice(uses_.begin(), uses_, it->second.use);
  return it->second.image;
}

void ImageLoader::keep(const std::string& address, const gfx::ImagePtr& image) {
  if (!image) return;
  const size_t bytes = size_t(image->pixelWidth()) * size_t(image->pixelHeight()) * 4;
  if (auto it = cache_.find(address); it != cache_.end()) {
    keptBytes_ -= it->second.bytes;
    uses_.erase(it->second.use);
    cache_.erase(it);
  }
  if (bytes > kMemoryBytes / 2) return;
  while (keptBytes_ + bytes > kMemoryBytes && !uses_.empty()) {
    auto oldest = cache_.find(uses_.back());
    keptBytes_ -= oldest->second.bytes;
    cache_.erase(oldest);
    uses_.pop_back();
  }
  uses_.push_front(address);
  cache_[address] = Kept{image, bytes, uses_.begin()};
  keptBytes_ += bytes;
}

void ImageLoader::clearMemory() {
  cache_.clear();
  uses_.clear();
  keptBytes_ = 0;
}

}  // namespace services
