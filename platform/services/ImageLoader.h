#pragma once
// The asynchronous image loader that lists and carousels use: an image view is given an address and
// shows the picture once it has arrived. Addresses: http(s) URLs (fetched with a GET), file URLs and
// absolute paths (read off the main thread), anything else a bundle image name. A later request for
// the same view replaces an earlier one still on its way; a view that is gone gets nothing. Pictures
// are kept in memory by address. Completions run on the main queue.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/gfx/Image.h"

namespace ui {
class ImageView;
}

namespace services {

class ImageLoader {
 public:
  static ImageLoader& shared();

  // Shows the picture at the address in the view when it has arrived; a failure leaves the view as
  // it is. The completion (optional) hears the picture or none.
  void setImage(const std::shared_ptr<ui::ImageView>& view, const std::string& address,
                std::function<void(gfx::ImagePtr)> completion = {});
  // The picture at the address for someone without an image view (a web page's pictures): the
  // completion hears it, or none, on the main queue. Shares the memory kept by address.
  void loadImage(const std::string& address, std::function<void(gfx::ImagePtr)> completion);
  // The address last given for the view, if any.
  std::string requestedAddress(const ui::ImageView* view) const;
  void clearMemory() { cache_.clear(); }

 private:
  ImageLoader() = default;
  void finish(const std::weak_ptr<ui::ImageView>& view, const ui::ImageView* key, const std::string& address,
              gfx::ImagePtr image, const std::function<void(gfx::ImagePtr)>& completion);

  std::map<std::string, gfx::ImagePtr> cache_;
  std::map<const ui::ImageView*, std::pair<std::weak_ptr<ui::ImageView>, std::string>> pending_;
};

}  // namespace services
