/*
 * Holds an image, an optional highlighted image and the name the image was found by. It places
 * whichever image is shown by the content mode through placeImage and draws it clipped to the
 * bounds.
 */
#include "platform/ui/ImageView.h"

#include <algorithm>

#include "platform/gfx/DrawingContext.h"

namespace ui {

ImageView::ImageView() : ImageView(gfx::Rect{}) {}

ImageView::ImageView(const gfx::Rect& frame) : View(frame) {
  // An image view takes no touches by default and is not opaque.
  setUserInteractionEnabled(false);
  setOpaque(false);
}

ImageView::ImageView(gfx::ImagePtr image) : ImageView(gfx::Rect{}) {
  // The frame takes the image's size at the origin; a null image leaves an empty frame.
  if (image) setFrame({{0, 0}, image->size()});
  image_ = std::move(image);
}

void ImageView::setImage(gfx::ImagePtr image) {
  // The name is cleared only when the image changes; setImageNamed sets it after calling setImage,
  // so the name survives.
  if (image != image_) imageName_.clear();
  image_ = std::move(image);
  setNeedsDisplay();
  // The superview relays out, since the view's intrinsic size follows the image.
  if (auto super = superviewPtr()) super->setNeedsLayout();
}

void ImageView::setImageNamed(const std::string& name) {
  setImage(gfx::Image::named(name));
  imageName_ = name;
}

gfx::Rect ImageView::placeImage(gfx::Size size, const gfx::Rect& b, ContentMode mode) {
  const double w = size.width, h = size.height;
  // An image with no width or height fills the bounds.
  if (w <= 0 || h <= 0) return b;
  switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
      return b;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
      const double sx = b.width() / w, sy = b.height() / h;
      // A 100x50 image in 200x200 bounds: sx = 2, sy = 4. Fit takes 2, giving 200x100 at y = 50;
      // fill takes 4, giving 400x200 at x = -100.
      const double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
      return {b.midX() - w * s / 2, b.midY() - h * s / 2, w * s, h * s};
    }
    case ContentMode::Center:
      return {b.midX() - w / 2, b.midY() - h / 2, w, h};
    case ContentMode::Top:
      return {b.midX() - w / 2, b.minY(), w, h};
    case ContentMode::Bottom:
      return {b.midX() - w / 2, b.maxY() - h, w, h};
    case ContentMode::Left:
      return {b.minX(), b.midY() - h / 2, w, h};
    case ContentMode::Right:
      return {b.maxX() - w, b.midY() - h / 2, w, h};
    case ContentMode::TopLeft:
      return {b.minX(), b.minY(), w, h};
    case ContentMode::TopRight:
      return {b.maxX() - w, b.minY(), w, h};
    case ContentMode::BottomLeft:
      return {b.minX(), b.maxY() - h, w, h};
    case ContentMode::BottomRight:
      return {b.maxX() - w, b.maxY() - h, w, h};
  }
  // Reached only by a value outside the listed modes.
  return b;
}

gfx::Rect ImageView::imageRect() const {
  // The highlighted image is shown only when one is set.
  auto shown = highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
  return shown ? placeImage(shown->size(), bounds(), contentMode()) : gfx::Rect{};
}

gfx::Size ImageView::sizeThatFits(gfx::Size) const { return image_ ? image_->size() : gfx::Size{}; }

// Unlike sizeThatFits, no image gives -1 by -1 here rather than zero.
gfx::Size ImageView::intrinsicContentSize() const { return image_ ? image_->size() : gfx::Size{-1, -1}; }

void ImageView::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  auto shown = highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
  if (!shown) return;
  context.saveState();
  // Aspect fill and the edge modes can place the image past the bounds; the clip cuts it there.
  context.clipToRect(bounds());
  context.drawImage(shown, imageRect());
  context.restoreState();
}

std::string ImageView::debugDetails() const {
  // A name without a bitmap: the picture's file is missing, but the name is what finds it.
  if (!image_) return imageName_.empty() ? "image=none" : "image=\"" + imageName_ + "\" (missing)";
  const gfx::Size s = image_->size();
  std::string d = "image=" + (imageName_.empty() ? std::string("(unnamed)") : "\"" + imageName_ + "\"");
  // Sizes are truncated to whole numbers, as in image="star" 24x24.
  return d + " " + std::to_string(int(s.width)) + "x" + std::to_string(int(s.height));
}

}  // namespace ui
