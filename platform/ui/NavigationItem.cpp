/*
 * Sets single left or right items; each change goes through changed(), which bumps the generation
 * and marks every bar dirty.
 */
#include "platform/ui/NavigationItem.h"

#include "platform/ui/NavigationBar.h"

namespace ui {

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  left_.clear();
  // A null item leaves that side empty.
  if (item) left_.push_back(std::move(item));
  changed();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  right_.clear();
  if (item) right_.push_back(std::move(item));
  changed();
}

void NavigationItem::changed() {
  ++generation_;
  NavigationBar::itemChanged();
}

}  // namespace ui
