/*
 * Keeps the title attributes for each state and, on every change, bumps generation_ and asks all
 * tab bars to refresh.
 */
#include "platform/ui/TabBarItem.h"

#include "platform/ui/TabBar.h"

namespace ui {

void TabBarItem::setTitleTextAttributes(const gfx::TextAttributes& attributes, bool selected) {
  (selected ? selected_ : normal_) = attributes;
  changed();
}

gfx::TextAttributes TabBarItem::titleTextAttributes(bool selected) const {
  return selected ? normal_.mergedWith(selected_) : normal_;
}

void TabBarItem::changed() {
  ++generation_;
  TabBar::itemChanged();
}

}  // namespace ui
