#pragma once
// The bar of tabs at the bottom of a tab bar controller: one TabBarButton per item, the selected one
// drawn with its selected image and title colour.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/ui/View.h"

namespace ui {

class TabBarButton;
class TabBarItem;

class TabBar : public View {
 public:
  static constexpr double kHeight = 49;

  TabBar();
  ~TabBar() override;

  const std::vector<std::shared_ptr<TabBarItem>>& items() const { return items_; }
  void setItems(std::vector<std::shared_ptr<TabBarItem>> items);
  // The index of the selected item, or -1.
  int selectedIndex() const { return selected_; }
  void setSelectedIndex(int index);
  std::shared_ptr<TabBarItem> selectedItem() const;

  std::optional<gfx::Color> selectedImageTintColor() const { return selectedTint_; }
  void setSelectedImageTintColor(std::optional<gfx::Color> color);
  std::optional<gfx::Color> barTintColor() const { return barTint_; }
  void setBarTintColor(std::optional<gfx::Color> color) { barTint_ = color; setNeedsDisplay(); }
  gfx::ImagePtr backgroundImage() const { return backgroundImage_; }
  void setBackgroundImage(gfx::ImagePtr image) { backgroundImage_ = std::move(image); setNeedsDisplay(); }
  // The picture behind the selected item; none (or an empty image) draws nothing there.
  gfx::ImagePtr selectionIndicatorImage() const { return selectionIndicator_; }
  void setSelectionIndicatorImage(gfx::ImagePtr image) { selectionIndicator_ = std::move(image); }
  gfx::ImagePtr shadowImage() const { return shadowImage_; }
  void setShadowImage(gfx::ImagePtr image) { shadowImage_ = std::move(image); }

  // The tab views, in item order.
  const std::vector<std::shared_ptr<TabBarButton>>& buttons() const { return buttons_; }

  // A tap on a tab (the controller decides what it does).
  std::function<void(size_t index)> onSelect;

  static void itemChanged();
  void layoutSubviews() override;
  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;

 private:
  void rebuild();
  void refreshButtons();

  std::vector<std::shared_ptr<TabBarItem>> items_;
  std::vector<std::shared_ptr<TabBarButton>> buttons_;
  int selected_ = -1;
  std::optional<gfx::Color> selectedTint_;
  std::optional<gfx::Color> barTint_;
  gfx::ImagePtr backgroundImage_;
  gfx::ImagePtr selectionIndicator_;
  gfx::ImagePtr shadowImage_;
};

}  // namespace ui
