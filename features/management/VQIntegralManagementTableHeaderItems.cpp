/*
 * Builds the two kinds of item placed along the points strip. A level item holds a slanted "Lv"
 * label centred above its middle, with the points at which the level begins below it, and it can
 * be highlighted with a pulse. An avatar item stacks the user's picture over a grey disc, both
 * clipped round, and it can rise into place. Both kinds are made through a registered nib factory
 * with a direct-construction fallback, then initPeroperty, and both place their subviews in
 * layoutSubviews from the item's bounds.
 */
#include "features/management/VQIntegralManagementTableHeaderItems.h"

#include <cmath>

#include "core/ui/VQAnimationHelper.h"
#include "core/ui/VQWebImage.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"

using LevelItem = VQIntegralManagementTableHeaderLevelItem;
using AvatarItem = VQIntegralManagementTableHeaderAvatarItem;

namespace {

// Empty text measures as 0 without a layout pass; other text is measured in the bold describe
// font, with the height capped at 20.
double textWidth(const std::string& text) {
  if (text.empty()) return 0;
  gfx::TextLayoutOptions options;
  options.maxHeight = 20;
  return gfx::TextMetrics::boundingSize(text, VQFont::describeBoldFont(), options).width;
}

constexpr double kLevelObliqueness = 0.2;

}  // namespace

// Font and colour are read from the label when this is called, so a later colour change shows only
// after calling this again.
void showSlantedLevel(ui::Label& label, const std::string& level) {
  gfx::TextAttributes attributes;
  attributes.font = label.font();
  attributes.foregroundColor = label.textColor();
  attributes.obliqueness = kLevelObliqueness;
  label.setAttributedText(gfx::AttributedString("Lv" + level, attributes));
}

// Example: if "Lv3" measures 17.3, the width is ceil(19.3) = 20.
double slantedLevelWidth(const std::string& level) {
  return std::ceil(static_cast<float>(textWidth("Lv" + level) + 2));
}

void LevelItem::registerNib() {
  ui::Nib::registerNib(kNibName, [] { return std::vector<std::shared_ptr<ui::View>>{std::make_shared<LevelItem>()}; });
}

// Falls back to a plainly constructed item when the nib gives none.
std::shared_ptr<LevelItem> LevelItem::getInstance() {
  auto item = ui::Nib::first<LevelItem>(kNibName);
  if (!item) item = std::make_shared<LevelItem>();
  item->initPeroperty();
  return item;
}

// The slot a level item takes on the strip; for "Lv3" measuring 17.3, this is 18 + 16 = 34.
double LevelItem::getItemWidthWithLevel(const std::string& level) {
  return std::ceil(static_cast<float>(textWidth("Lv" + level))) + 8 + 8;
}

LevelItem::VQIntegralManagementTableHeaderLevelItem() {
  levelLabel = std::make_shared<ui::Label>();
  levelLabel->setFont(VQFont::describeBoldFont());
  levelLabel->setTextColor(VQColor::color999());
  levelLabel->setTextAlignment(gfx::TextAlignment::Center);
  scoreLabel = std::make_shared<ui::Label>();
  scoreLabel->setFont(VQFont::subinfoFont());
  scoreLabel->setTextColor(VQColor::color999());
  scoreLabel->setTextAlignment(gfx::TextAlignment::Center);
  addSubview(levelLabel);
  addSubview(scoreLabel);
}

void LevelItem::configHeaderWithLevel(const std::string& level, const std::string& score) {
  // Kept so that setTextHighlight can redraw the same text in the new colour.
  level_ = level;
  showSlantedLevel(*levelLabel, level);
  // Read by layoutSubviews, hence the setNeedsLayout below.
  levelLabelWidthConstraint = slantedLevelWidth(level);
  scoreLabel->setText(score);
  setNeedsLayout();
}

void LevelItem::setTextHighlight() {
  highlighted_ = true;
  levelLabel->setTextColor(VQColor::themeColor());
  // Redrawn after the colour change, because the attributed text still carries the old colour.
  showSlantedLevel(*levelLabel, level_);
  scoreLabel->setTextColor(VQColor::themeColor());
  VQAnimationHelper::addScaleAnimationToView(levelLabel, 1.4, 1.0, 0.6, 1);
}

void LevelItem::layoutSubviews() {
  ui::View::layoutSubviews();
  const gfx::Rect b = bounds();
  // For an item 80 high, the level label spans y 12 to 32 and the score label y 48 to 64; the
  // score label reaches 10 past each side of the item.
  levelLabel->setFrame({(b.width() - levelLabelWidthConstraint) / 2, b.height() / 2 - 28, levelLabelWidthConstraint, 20});
  scoreLabel->setFrame({-10, b.height() / 2 + 8, b.width() + 20, 16});
}

void AvatarItem::registerNib() {
  ui::Nib::registerNib(kNibName, [] { return std::vector<std::shared_ptr<ui::View>>{std::make_shared<AvatarItem>()}; });
}

std::shared_ptr<AvatarItem> AvatarItem::getInstance() {
  auto item = ui::Nib::first<AvatarItem>(kNibName);
  if (!item) item = std::make_shared<AvatarItem>();
  item->initPeroperty();
  return item;
}

AvatarItem::VQIntegralManagementTableHeaderAvatarItem() {
  bgImageView = std::make_shared<ui::ImageView>();
  // An empty place on the strip's own grey: the user's level, not an alarm.
  bgImageView->setBackgroundColor(gfx::Color::rgb255(229, 229, 229));
  avatarImageView = std::make_shared<ui::ImageView>();
  addSubview(bgImageView);
  addSubview(avatarImageView);
}

void AvatarItem::initPeroperty() {
  // A radius of 30 on the 60 by 60 views makes them circles; clipping keeps the picture inside the
  // circle.
  for (const auto& view : {bgImageView, avatarImageView}) {
    view->layer().cornerRadius = 30;
    view->setClipsToBounds(true);
  }
}

void AvatarItem::configHeaderWithImageStr(const std::string& address) {
  // No placeholder: until the picture is there, and for a user without one, the disc behind shows.
  VQWebImage::setImage(avatarImageView, address, gfx::ImagePtr{});
}

void AvatarItem::startAnimationWithCompletion(std::function<void()> completion) {
  // Zeroing the offset, then laying out inside the animation block, lets the frame change from
  // layoutSubviews animate: the avatar rises from kStartOffset below its place over 0.5 seconds.
  avatarImageViewBottomConstraint = 0;
  setNeedsLayout();
  ui::View::animate(
      0.5, guarded<AvatarItem>([](AvatarItem& item) { item.layoutIfNeeded(); }),
      [completion](bool) {
        // Runs the completion whatever the animation's finished flag, and skips an empty one.
        if (completion) completion();
      });
}

void AvatarItem::layoutSubviews() {
  ui::View::layoutSubviews();
  const gfx::Rect b = bounds();
  // For bounds 80 high, y is 10 + 20 = 30 before the rise and 10 after it.
  const double y = (b.height() - 60) / 2 + avatarImageViewBottomConstraint;
  bgImageView->setFrame({(b.width() - 60) / 2, y, 60, 60});
  avatarImageView->setFrame({(b.width() - 60) / 2, y, 60, 60});
}
