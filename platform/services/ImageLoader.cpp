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
  auto done = [this, address, completion = std::move(completion)](gfx::ImagePtr image) {
    if (image) cache_[address] = image;
    if (completion) completion(std::move(image));
  };
  if (auto it = cache_.find(address); it != cache_.end()) {
    auto image = it->second;
    base::RunLoop::main().post([done, image] { done(image); });
    return;
  }
  if (address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0) {
    auto request = net::RequestOperation::GET(address);
    request->setCompletionBlock(
        [done](const std::shared_ptr<net::RequestOperation>&, const std::string& body) {
          done(gfx::Image::decode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(body.data()), body.size())));
        },
        [done](const std::shared_ptr<net::RequestOperation>&, const base::Error&) { done(nullptr); });
    request->start();
    return;
  }
  if (auto path = filePathFromURL(address)) {
    auto image = std::make_shared<gfx::ImagePtr>();
    base::runInBackground([image, file = *path] { *image = gfx::Image::fromFile(file); },
                          [done, image] { done(*image); });
    return;
  }
  auto image = gfx::Image::named(address);
  base::RunLoop::main().post([done, image] { done(image); });
}

}  // namespace services
