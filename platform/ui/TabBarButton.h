#pragma once
// One tab of a tab bar: the item's image (selected image when selected), its title in the item's
// attributes for the state, and its badge.
#include <memory>

#include "platform/ui/Control.h"

namespace ui {

class ImageView;
class Label;
class TabBarItem;

class TabBarButton : public Control {
 public:
  explicit TabBarButton(std::shared_ptr<TabBarItem> item);

  const std::shared_ptr<TabBarItem>& item() const { return item_; }
  Label& titleLabel() const { return *title_; }
  Label& badgeLabel() const { return *badge_; }
  ImageView& imageView() const { return *image_; }
  // Re-reads the item; `tint` colours the selected title when the item sets no colour.
  void refresh(bool selected, const gfx::Color& selectedTint);

  std::function<void()> onTap;

  void layoutSubviews() override;
  std::string debugDetails() const override;

 protected:
  void endTracking(const Touch& touch, bool inside) override;

 private:
  std::shared_ptr<TabBarItem> item_;
  std::shared_ptr<ImageView> image_;
  std::shared_ptr<Label> title_;
  std::shared_ptr<Label> badge_;
};

}  // namespace ui
