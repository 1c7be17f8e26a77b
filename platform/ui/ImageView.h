#pragma once
// Shows an image in its bounds by its content mode (scale to fill, aspect fit or fill, centre ...).
#include "platform/gfx/Image.h"
#include "platform/ui/View.h"

namespace ui {

class ImageView : public View {
 public:
  ImageView();
  explicit ImageView(const gfx::Rect& frame);
  explicit ImageView(gfx::ImagePtr image);

  gfx::ImagePtr image() const { return image_; }
  void setImage(gfx::ImagePtr image);
  gfx::ImagePtr highlightedImage() const { return highlightedImage_; }
  void setHighlightedImage(gfx::ImagePtr image) { highlightedImage_ = std::move(image); setNeedsDisplay(); }
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted) { highlighted_ = highlighted; setNeedsDisplay(); }
  // The name the image was looked up by, for the console and the driver (empty when unknown).
  const std::string& imageName() const { return imageName_; }
  void setImageNamed(const std::string& name);

  // Where the image lands inside the bounds for the content mode.
  gfx::Rect imageRect() const;
  gfx::Size sizeThatFits(gfx::Size size) const override;
  gfx::Size intrinsicContentSize() const override;
  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
  std::string debugDetails() const override;

  // The rectangle an image of `size` takes in `bounds` under a content mode.
  static gfx::Rect placeImage(gfx::Size size, const gfx::Rect& bounds, ContentMode mode);

 private:
  gfx::ImagePtr image_;
  gfx::ImagePtr highlightedImage_;
  bool highlighted_ = false;
  std::string imageName_;
};

}  // namespace ui
