#pragma once
// The asynchronous image loader that lists and carousels use: an image view is given an address and
// shows the picture once it has arrived. Addresses: http(s) URLs (fetched with a GET, the bytes
// decoded off the main thread), file URLs and absolute paths (read and decoded off the main thread),
// anything else a bundle image name. Asks for an address already on its way share that one fetch and
// decode. A later request for the same view replaces an earlier one still on its way; a view that is
// gone gets nothing. Pictures are kept in memory by address, up to kMemoryBytes of pixels, the least
// recently used going first; a picture over half of that (a full-screen one) is not kept. Beyond
// that, a picture still held elsewhere (a view showing it) is found again by its address without a
// second load, and costs nothing more; what a closed screen showed goes with it. A picture
// for an image view that scales what it shows is made no bigger than the view's pixels need (and kept
// at that size, apart from the full one), its size in points unchanged. Completions run on the main
// queue.
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/Image.h"

namespace ui {
class ImageView;
}

namespace services {

class ImageLoader {
 public:
  // Turns fetched bytes into a picture (none for bytes that are no picture); runs on a background
  // thread. gfx::Image::decode unless replaced.
  using Decoder = std::function<gfx::ImagePtr(std::span<const uint8_t>)>;

  // What is kept for later asks beyond the pictures in use: a screen's thumbnails and a banner.
  static constexpr size_t kMemoryBytes = size_t{2} << 20;

  static ImageLoader& shared();

  // Shows the picture at the address in the view when it has arrived; a failure leaves the view as
  // it is. The completion (optional) hears the picture or none. When the view scales its picture
  // (fill, fit or aspect fill) and has a size, the picture is scaled down to cover the view's pixels.
  void setImage(const std::shared_ptr<ui::ImageView>& view, const std::string& address,
                std::function<void(gfx::ImagePtr)> completion = {});
  // The picture at the address for someone without an image view (a web page's pictures): the
  // completion hears it, or none, on the main queue. Shares the memory kept by address.
  void loadImage(const std::string& address, std::function<void(gfx::ImagePtr)> completion);
  // The address last given for the view, if any.
  std::string requestedAddress(const ui::ImageView* view) const;
  void clearMemory();
  // The bytes of pixels kept in memory now.
  size_t memoryBytes() const { return keptBytes_; }
  // Replaces the decoder of fetched bytes (none: back to gfx::Image::decode); loads already on
  // their way keep the one they started with.
  void setDecoder(Decoder decoder) { decoder_ = std::move(decoder); }

 private:
  ImageLoader() = default;
  void finish(const std::weak_ptr<ui::ImageView>& view, const ui::ImageView* key, const std::string& address,
              gfx::ImagePtr image, const std::function<void(gfx::ImagePtr)>& completion);
  // What a load asks for: the address, and the pixels the picture must cover (0 × 0: all of it).
  struct Want {
    std::string address;
    int pixelWidth = 0;
    int pixelHeight = 0;
    // The key of the picture kept and of the loads on their way.
    std::string key() const;
  };
  void load(const Want& want, std::function<void(gfx::ImagePtr)> completion);
  void fetch(const Want& want);
  // The load of `key` has ended: the picture is kept and every ask waiting for it hears it.
  void arrived(const std::string& key, gfx::ImagePtr image);

  // The picture kept under the key, or still held elsewhere, marked as just used; none if neither.
  gfx::ImagePtr kept(const std::string& key);
  void keep(const std::string& key, const gfx::ImagePtr& image);

  struct Kept {
    gfx::ImagePtr image;
    size_t bytes = 0;
    std::list<std::string>::iterator use;  // its place in uses_
  };
  std::map<std::string, Kept> cache_;
  std::list<std::string> uses_;  // the kept keys, the most recently used first
  size_t keptBytes_ = 0;
  // Every picture handed out, by key, as long as someone holds it.
  std::map<std::string, std::weak_ptr<const gfx::Image>> handedOut_;
  std::map<const ui::ImageView*, std::pair<std::weak_ptr<ui::ImageView>, std::string>> pending_;
  // The asks waiting for each key on its way, in the order they came.
  std::map<std::string, std::vector<std::function<void(gfx::ImagePtr)>>> waiting_;
  Decoder decoder_;
};

}  // namespace services
