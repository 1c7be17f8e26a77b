/*
 * Builds bar button items with factories that fill in the title, image, image name or custom view,
 * and runs an item's action when it is tapped and enabled.
 */
#include "platform/ui/BarButtonItem.h"

namespace ui {

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::string title, BarButtonItemStyle style, Action action) {
  auto item = std::make_shared<BarButtonItem>();
  item->title_ = std::move(title);
  item->style_ = style;
  item->action_ = std::move(action);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(gfx::ImagePtr image, BarButtonItemStyle style, Action action) {
  auto item = std::make_shared<BarButtonItem>();
  item->image_ = std::move(image);
  item->style_ = style;
  item->action_ = std::move(action);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImageNamed(std::string name, BarButtonItemStyle style,
                                                             Action action) {
  // The name is set after withImage returns; a later setImage clears it again.
  auto item = withImage(gfx::Image::named(name), style, std::move(action));
  item->imageName_ = std::move(name);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
  auto item = std::make_shared<BarButtonItem>();
  item->customView_ = std::move(view);
  return item;
}

void BarButtonItem::perform() {
  if (!enabled_ || !action_) return;
  // keep holds the item alive and action is a copy, so the action may drop the item's last owner
  // or call setAction while it runs. Every factory creates items with make_shared, so
  // shared_from_this has an owner.
  auto keep = shared_from_this();
  auto action = action_;
  action(*this);
}

}  // namespace ui
