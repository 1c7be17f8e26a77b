/*
 * Builds one tab from an image view, a title label and a red badge label, all fed from a single
 * TabBarItem. refresh copies the item's current state into those subviews, and layoutSubviews
 * places them around the horizontal centre. A touch that ends inside runs onTap, which the owning
 * bar assigns.
 */
#include "platform/ui/TabBarButton.h"

#include <algorithm>

#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarItem.h"

namespace ui {

TabBarButton::TabBarButton(std::shared_ptr<TabBarItem> item)
    : item_(std::move(item)),
      image_(std::make_shared<ImageView>()),
      title_(std::make_shared<Label>()),
      badge_(std::make_shared<Label>()) {
  setOpaque(false);
  image_->setContentMode(ContentMode::Center);
  title_->setTextAlignment(gfx::TextAlignment::Center);
  badge_->setTextAlignment(gfx::TextAlignment::Center);
  badge_->setFont(gfx::Font::systemFont(13));
  badge_->setTextColor(gfx::Color::whiteColor());
  badge_->setBackgroundColor(gfx::Color::redColor());
  badge_->setClipsToBounds(true);
  addSubview(image_);
  addSubview(title_);
  addSubview(badge_);
}

void TabBarButton::refresh(bool selected, const gfx::Color& selectedTint) {
  setSelected(selected);
  setEnabled(item_->isEnabled());
  // The selected image is used only while selected and only if the item has one; otherwise the
  // normal image is shown.
  image_->setImage(selected && item_->selectedImage() ? item_->selectedImage() : item_->image());
  const gfx::TextAttributes attributes = item_->titleTextAttributes(selected);
  title_->setText(item_->title());
  title_->setFont(attributes.font.value_or(gfx::Font::systemFont(10)));
  // A colour set in the item's attributes wins; otherwise a selected tab takes the bar's tint and
  // an unselected one a mid grey.
  title_->setTextColor(attributes.foregroundColor.value_or(selected ? selectedTint : gfx::Color::white(0.57, 1)));
  const auto& badge = item_->badgeValue();
  badge_->setHidden(!badge.has_value());
  badge_->setText(badge.value_or(""));
  setNeedsLayout();
}

void TabBarButton::layoutSubviews() {
  Control::layoutSubviews();
  const gfx::Rect b = bounds();
  const gfx::Point offset = item_->titlePositionAdjustment();
  const gfx::Size titleSize = title_->sizeThatFits({});
  // Without an image a 30-point square is still reserved, so the title and badge keep their
  // places.
  const gfx::Size imageSize = image_->image() ? image_->image()->size() : gfx::Size{30, 30};
  // A tab with no title centres its image vertically; in a 49-high bar a 30-high image lands at
  // 9.5. With a title the image sits 4 points from the top.
  const double imageTop = title_->text().empty() ? (b.height() - imageSize.height) / 2 : 4;
  image_->setFrame({b.midX() - imageSize.width / 2, imageTop, imageSize.width, imageSize.height});
  title_->setFrame({b.midX() - titleSize.width / 2 + offset.x, b.height() - titleSize.height - 2 + offset.y,
                    titleSize.width, titleSize.height});
  const gfx::Size badgeSize = badge_->sizeThatFits({});
  // The badge is at least 18 wide, so with the 9-point corner radius a short value makes a circle;
  // longer text widens it into a pill with 5 points of padding on each side.
  const double badgeWidth = std::max(18.0, badgeSize.width + 10);
  // The left edge is the image's right edge less 9, so the badge overlaps the image's top-right
  // corner.
  badge_->setFrame({b.midX() + imageSize.width / 2 - 9, 2, badgeWidth, 18});
  badge_->layer().cornerRadius = 9;
}

void TabBarButton::endTracking(const Touch&, bool inside) {
  if (inside && onTap) onTap();
}

std::string TabBarButton::debugDetails() const {
  std::string d = "tab=\"" + item_->title() + "\"";
  if (item_->badgeValue()) d += " badge=\"" + *item_->badgeValue() + "\"";
  if (isSelected()) d += " selected";
  return d;
}

}  // namespace ui
