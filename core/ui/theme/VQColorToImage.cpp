#include "core/ui/theme/VQColorToImage.h"

#include "platform/gfx/BitmapContext.h"

namespace VQColorToImage {

gfx::ImagePtr createImageWithColor(const gfx::Color& color) { return gfx::Image::filled(1, 1, color, 1); }

gfx::ImagePtr imageMaskedWithColor(const gfx::ImagePtr& image, const gfx::Color& color) {
  if (!image) return nullptr;
  gfx::Size size = image->size();
  gfx::BitmapContext context(size, image->scale());
  gfx::Rect bounds{{0, 0}, size};
  context.drawImage(image, bounds);
  // Keeps the colour only where the picture has paint, in proportion to its alpha.
  context.setBlendMode(gfx::BlendMode::SourceIn);
  context.setFillColor(color);
  context.fillRect(bounds);
  return context.makeImage();
}

}  // namespace VQColorToImage
