/*
 * Keeps a row of TabBarButtons in step with a list of TabBarItems. setItems rebuilds the buttons
 * and reuses any whose item is still present. refreshButtons pushes the selection and tint into
 * each button, layoutSubviews splits the width evenly, and draw paints the background and the
 * selection indicator. Every live bar is recorded in a process-wide list, so TabBar::itemChanged
 * refreshes all of them at once.
 */
#include "platform/ui/TabBar.h"

#include <algorithm>

#include "platform/gfx/DrawingContext.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TabBarItem.h"

namespace ui {
namespace {
std::vector<TabBar*>& bars() {
  // Never freed, so the list still exists when a bar is destroyed late in program exit.
  static auto* list = new std::vector<TabBar*>;  // lives for the process
  return *list;
}
}  // namespace

TabBar::TabBar() : View(gfx::Rect{0, 0, 320, kHeight}) {
  bars().push_back(this);
  setBackgroundColor(gfx::Color::white(0.97, 1));
}

// Taking the bar off the list keeps itemChanged from reaching a destroyed bar.
TabBar::~TabBar() { std::erase(bars(), this); }

// Nothing says which bar holds the changed item, so every registered bar refreshes its buttons and
// lays out again.
void TabBar::itemChanged() {
  for (auto* bar : bars()) {
    bar->refreshButtons();
    bar->setNeedsLayout();
  }
}

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items) {
  items_ = std::move(items);
  // A selection past the new end falls back to the first item, or to -1 when there are no items;
  // for example, index 3 with 2 items becomes 0.
  if (selected_ >= int(items_.size())) selected_ = items_.empty() ? -1 : 0;
  rebuild();
}

void TabBar::setSelectedIndex(int index) {
  selected_ = index >= 0 && size_t(index) < items_.size() ? index : -1;
  refreshButtons();
}

std::shared_ptr<TabBarItem> TabBar::selectedItem() const {
  return selected_ >= 0 ? items_[size_t(selected_)] : nullptr;
}

void TabBar::setSelectedImageTintColor(std::optional<gfx::Color> color) {
  selectedTint_ = color;
  refreshButtons();
}

void TabBar::rebuild() {
  // An item keeps its button: a screen given a new item (the tab controller sets the items again for
  // each) builds one button, not the whole bar.
  std::vector<std::shared_ptr<TabBarButton>> old;
  old.swap(buttons_);
  for (size_t i = 0; i < items_.size(); ++i) {
    auto kept = std::find_if(old.begin(), old.end(), [&](const auto& b) { return b && b->item() == items_[i]; });
    std::shared_ptr<TabBarButton> button;
    if (kept != old.end()) {
      button = std::move(*kept);
    } else {
      button = std::make_shared<TabBarButton>(items_[i]);
    }
    TabBar* self = this;
    // The index is captured by value, so every button, kept or new, gets a fresh handler on each
    // rebuild to match its new position.
    button->onTap = [self, i] {
      if (self->onSelect) self->onSelect(i);
    };
    buttons_.push_back(button);
    addSubview(button);  // a kept one moves to the front, so the subviews follow the items' order
  }
  // These are buttons whose item is gone; a kept button's slot was moved out and is now null,
  // hence the check.
  for (auto& b : old)
    if (b) b->removeFromSuperview();
  refreshButtons();
  setNeedsLayout();
}

void TabBar::refreshButtons() {
  const gfx::Color tint = selectedTint_.value_or(tintColor());
  for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->refresh(int(i) == selected_, tint);
}

void TabBar::layoutSubviews() {
  View::layoutSubviews();
  if (buttons_.empty()) return;
  // Every button gets an equal width; 320 points across 4 buttons gives 80 each, at x 0, 80, 160
  // and 240.
  const double w = bounds().width() / double(buttons_.size());
  for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setFrame({w * double(i), 0, w, bounds().height()});
}

void TabBar::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  if (backgroundImage_) context.drawImage(backgroundImage_, bounds());
  else if (barTint_) {
    context.setFillColor(*barTint_);
    context.fillRect(bounds());
  }
  if (selectionIndicator_ && selected_ >= 0 && size_t(selected_) < buttons_.size() &&
      !selectionIndicator_->size().isEmpty()) {
    context.drawImage(selectionIndicator_, buttons_[size_t(selected_)]->frame());
  }
}

}  // namespace ui
