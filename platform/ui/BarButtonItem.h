#pragma once
// A button of a navigation bar: a title or an image (or a custom view) and an action. The bar shows
// it as a button that the driver can find by its title and tap.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"

namespace ui {

class View;

enum class BarButtonItemStyle { Plain, Bordered, Done };

class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
 public:
  using Action = std::function<void(BarButtonItem&)>;

  static std::shared_ptr<BarButtonItem> withTitle(std::string title, BarButtonItemStyle style, Action action);
  static std::shared_ptr<BarButtonItem> withImage(gfx::ImagePtr image, BarButtonItemStyle style, Action action);
  // The bundle's image of that name; the bar's button keeps the name (see Button::setImageNamed).
  static std::shared_ptr<BarButtonItem> withImageNamed(std::string name, BarButtonItemStyle style, Action action);
  static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);
  // Target/action form: the target is held weakly.
  template <typename T>
  static Action target(const std::shared_ptr<T>& target, void (T::*method)(BarButtonItem&)) {
    std::weak_ptr<T> weak = target;
    return [weak, method](BarButtonItem& item) {
      if (auto t = weak.lock()) ((*t).*method)(item);
    };
  }

  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  gfx::ImagePtr image() const { return image_; }
  void setImage(gfx::ImagePtr image) {
    image_ = std::move(image);
    imageName_.clear();
  }
  // The image's name when it was given by name, else empty.
  const std::string& imageName() const { return imageName_; }
  // What the bar's button is spoken and found by (an image-only item needs one).
  const std::string& accessibilityLabel() const { return accessibilityLabel_; }
  void setAccessibilityLabel(std::string label) { accessibilityLabel_ = std::move(label); }
  BarButtonItemStyle style() const { return style_; }
  void setStyle(BarButtonItemStyle style) { style_ = style; }
  std::shared_ptr<View> customView() const { return customView_; }
  void setCustomView(std::shared_ptr<View> view) { customView_ = std::move(view); }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  std::optional<gfx::Color> tintColor() const { return tint_; }
  void setTintColor(std::optional<gfx::Color> color) { tint_ = color; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  void setAction(Action action) { action_ = std::move(action); }
  bool hasAction() const { return static_cast<bool>(action_); }
  // What a tap on the item does: the action, when the item is enabled.
  void perform();

 private:
  std::string title_;
  gfx::ImagePtr image_;
  std::string imageName_;
  std::string accessibilityLabel_;
  BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
  std::shared_ptr<View> customView_;
  bool enabled_ = true;
  std::optional<gfx::Color> tint_;
  int tag_ = 0;
  Action action_;
};

}  // namespace ui
