/*
 * Shared pictures are looked up by name, and addImage composites an optional overlay onto a base
 * in a fresh bitmap context.
 */
#include "core/ui/theme/VQImage.h"

#include "platform/gfx/BitmapContext.h"

namespace VQImage {

gfx::ImagePtr defaultListCoverImage() { return gfx::Image::named(kDefaultListCoverName); }

gfx::ImagePtr defaultAvatarImage() { return gfx::Image::named(""); }

gfx::ImagePtr addImage(const gfx::ImagePtr& overlay, const gfx::ImagePtr& base) {
  if (!base) return nullptr;
  gfx::Size size = base->size();
  // With scale 1 the result has one pixel per point of the base, whatever the base's own scale.
  gfx::BitmapContext context(size, 1);
  context.drawImage(base, {{0, 0}, size});
  if (overlay) {
    gfx::Size small = overlay->size();
    // Example: a 200 × 100 base with a 30 × 20 overlay draws the overlay at (70, 30) with a size
    // of 60 × 40.
    context.drawImage(overlay, {(size.width - 2 * small.width) / 2, (size.height - 2 * small.height) / 2,
                                2 * small.width, 2 * small.height});
  }
  return context.makeImage();
}

}  // namespace VQImage
