#pragma once
// The bar at the top of a navigation controller. It shows the top screen's navigation item: the
// title (or title view) in the middle, the left items or a back button, the right items, each as a
// real button that can be found and tapped, in the item's tint or else the bar's (`tintColor`). The
// bar rebuilds its buttons when an item changes.
#include <memory>
#include <optional>

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Image.h"
#include "platform/ui/View.h"

namespace ui {

class NavigationController;

class NavigationBar : public View {
 public:
  static constexpr double kHeight = 44;
  static constexpr double kStatusBarHeight = 20;

  NavigationBar();
  ~NavigationBar() override;

  std::optional<gfx::Color> barTintColor() const { return barTint_; }
  void setBarTintColor(std::optional<gfx::Color> color) { barTint_ = color; setNeedsDisplay(); }
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool translucent);
  const gfx::TextAttributes& titleTextAttributes() const { return titleAttributes_; }
  void setTitleTextAttributes(gfx::TextAttributes attributes);
  gfx::ImagePtr backgroundImage() const { return backgroundImage_; }
  void setBackgroundImage(gfx::ImagePtr image) { backgroundImage_ = std::move(image); setNeedsDisplay(); }
  gfx::ImagePtr shadowImage() const { return shadowImage_; }
  void setShadowImage(gfx::ImagePtr image) { shadowImage_ = std::move(image); }

  // The label showing the title (none while a title view is shown).
  std::shared_ptr<View> titleView() const { return titleView_; }

  void setController(const std::shared_ptr<NavigationController>& controller) { controller_ = controller; }
  // An item somewhere changed: bars rebuild on their next layout pass.
  static void itemChanged();

  void layoutSubviews() override;
  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;

 private:
  void rebuild();
  std::shared_ptr<View> viewForItem(const std::shared_ptr<class BarButtonItem>& item) const;

  std::weak_ptr<NavigationController> controller_;
  std::optional<gfx::Color> barTint_;
  bool translucent_ = true;
  gfx::TextAttributes titleAttributes_;
  gfx::ImagePtr backgroundImage_;
  gfx::ImagePtr shadowImage_;
  std::shared_ptr<View> titleView_;
  std::vector<std::shared_ptr<View>> left_;
  std::vector<std::shared_ptr<View>> right_;
  std::shared_ptr<class BarButtonItem> backItem_;  // the platform's back button while shown
  // What the buttons were built from.
  const void* builtFor_ = nullptr;
  int builtGeneration_ = -1;
  size_t builtDepth_ = 0;
  bool dirty_ = true;
};

}  // namespace ui
