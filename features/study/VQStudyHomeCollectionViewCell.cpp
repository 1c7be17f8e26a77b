/*
 * A study-home tile makes its icon, caption and unread dot once in the constructor.
 * configCellWithModel only fills them from a model and holds no reference to it, and
 * layoutSubviews places them as fractions of the content size. cellSize is static, so the tile
 * size (and the caption font derived from it) is the same for every tile.
 */
#include "features/study/VQStudyHomeCollectionViewCell.h"

#include "core/ui/VQStudyHomeProperties.h"
#include "core/ui/VQWebImage.h"
#include "core/ui/theme/VQColor.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {
constexpr double kDotSide = 10;
}

VQStudyHomeCollectionViewCell::VQStudyHomeCollectionViewCell() {
  setBackgroundColor(gfx::Color::whiteColor());
  iconView = std::make_shared<ui::ImageView>();
  iconView->setContentMode(ui::ContentMode::ScaleAspectFit);
  titleLabel = std::make_shared<ui::Label>();
  titleLabel->setTextAlignment(gfx::TextAlignment::Center);
  titleLabel->setTextColor(VQColor::color333());
  // The caption font scales with tile height: on a 375-point screen the tile is 124 × about 138.9,
  // giving a font of about 10.2.
  titleLabel->setFont(gfx::Font::systemFont(cellSize().height * 11 / 150));
  unreadIcon = std::make_shared<ui::View>();
  unreadIcon->setBackgroundColor(gfx::Color::redColor());
  // A radius of half the 10-point side makes the dot round, and the white border sets it off from
  // the icon.
  unreadIcon->layer().cornerRadius = kDotSide / 2;
  unreadIcon->layer().borderWidth = 1.5;
  unreadIcon->layer().borderColor = gfx::Color::whiteColor();
  unreadIcon->layer().masksToBounds = true;
  unreadIcon->setHidden(true);
  contentView().addSubview(iconView);
  contentView().addSubview(titleLabel);
  contentView().addSubview(unreadIcon);
}

gfx::Size VQStudyHomeCollectionViewCell::cellSize() {
  // The 3 points taken off the screen width are the gaps between three tiles; the height keeps a
  // 125:140 ratio.
  const auto width = static_cast<float>((ui::Screen::main().bounds().width() - 3) / 3);
  return {width, width * 140.0 / 125.0};
}

void VQStudyHomeCollectionViewCell::configCellWithModel(const VQStudyHomeCellModel& model) {
  VQWebImage::setImage(iconView, model.icon.value_or(""));
  titleLabel->setText(model.title.value_or(""));
  unreadIcon->setHidden(!model.showUnreadIcon);
}

void VQStudyHomeCollectionViewCell::setHighlighted(bool highlighted) {
  ui::CollectionViewCell::setHighlighted(highlighted);
  // The background goes light grey while pressed and white again when released.
  setBackgroundColor(highlighted ? gfx::Color::rgba(0.9333, 0.9333, 0.9333) : gfx::Color::whiteColor());
}

void VQStudyHomeCollectionViewCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  const double width = contentView().bounds().width();
  const double height = contentView().bounds().height();
  const double side = width * 0.45;
  iconView->setFrame({(width - side) / 2, height * 0.2, side, side});
  titleLabel->setFrame({0, iconView->frame().maxY() + height * 0.08, width, height * 0.15});
  // The dot's centre sits on the icon's top-right corner.
  unreadIcon->setFrame({iconView->frame().maxX() - kDotSide / 2, iconView->frame().y() - kDotSide / 2, kDotSide, kDotSide});
}
