#pragma once
// A tab of a tab bar: title, image and selected image, a badge, and title attributes per state.
#include <map>
#include <optional>
#include <string>

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Image.h"

namespace ui {

enum class ImageRenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };

class TabBarItem {
 public:
  TabBarItem() = default;
  TabBarItem(std::string title, gfx::ImagePtr image, gfx::ImagePtr selectedImage)
      : title_(std::move(title)), image_(std::move(image)), selectedImage_(std::move(selectedImage)) {}

  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); changed(); }
  gfx::ImagePtr image() const { return image_; }
  void setImage(gfx::ImagePtr image) { image_ = std::move(image); changed(); }
  gfx::ImagePtr selectedImage() const { return selectedImage_; }
  void setSelectedImage(gfx::ImagePtr image) { selectedImage_ = std::move(image); changed(); }
  // Images drawn in their own colours or tinted by the bar.
  ImageRenderingMode imageRenderingMode() const { return renderingMode_; }
  void setImageRenderingMode(ImageRenderingMode mode) { renderingMode_ = mode; changed(); }

  // None hides the badge.
  const std::optional<std::string>& badgeValue() const { return badge_; }
  void setBadgeValue(std::optional<std::string> badge) { badge_ = std::move(badge); changed(); }

  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; changed(); }

  // Title attributes for the normal (false) and selected (true) state; the selected state takes
  // what it does not set from the normal one.
  void setTitleTextAttributes(const gfx::TextAttributes& attributes, bool selected);
  gfx::TextAttributes titleTextAttributes(bool selected) const;
  gfx::Point titlePositionAdjustment() const { return titleOffset_; }
  void setTitlePositionAdjustment(gfx::Point offset) { titleOffset_ = offset; changed(); }

  int generation() const { return generation_; }

 private:
  void changed();

  std::string title_;
  gfx::ImagePtr image_;
  gfx::ImagePtr selectedImage_;
  ImageRenderingMode renderingMode_ = ImageRenderingMode::Automatic;
  std::optional<std::string> badge_;
  int tag_ = 0;
  bool enabled_ = true;
  gfx::TextAttributes normal_;
  gfx::TextAttributes selected_;
  gfx::Point titleOffset_;
  int generation_ = 0;
};

}  // namespace ui
