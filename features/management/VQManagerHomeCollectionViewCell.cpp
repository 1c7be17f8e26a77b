/*
 * Draws one hub tool as an icon, a centred title and a red unread badge. cellSize gives the cell a
 * third of the main screen's width, and both the nib factory's frame and the title font derive
 * from it. configCellWithModel sets the content and the badge width, and layoutSubviews then uses
 * that width to place the badge over the icon's top right corner.
 */
#include "features/management/VQManagerHomeCollectionViewCell.h"

#include <algorithm>
#include <cmath>

#include "core/ui/VQWebImage.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

using Cell = VQManagerHomeCollectionViewCell;

namespace {

constexpr double kIconSize = 44;

}  // namespace

Cell::VQManagerHomeCollectionViewCell() {
  iconView = std::make_shared<ui::ImageView>();
  iconView->setContentMode(ui::ContentMode::ScaleAspectFit);
  titleLabel = std::make_shared<ui::Label>();
  titleLabel->setTextAlignment(gfx::TextAlignment::Center);
  unreadLabel = std::make_shared<ui::Label>();
  unreadLabel->setHidden(true);
  for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{iconView, titleLabel, unreadLabel}) {
    contentView().addSubview(part);
  }
  setBackgroundColor(gfx::Color::whiteColor());
}

void Cell::registerNib() {
  ui::Nib::registerNib(kIdentifier, [] {
    auto cell = std::make_shared<Cell>();
    cell->setFrame({{0, 0}, cellSize()});
    return std::vector<std::shared_ptr<ui::View>>{cell};
  });
}

gfx::Size Cell::cellSize() {
  // Three columns share the width less 3 points, rounded to single precision. For example, a
  // 375-wide screen gives cells 124 wide and 124 × 140 / 125 ≈ 138.9 high.
  const double width = static_cast<float>((ui::Screen::main().bounds().width() - 3) / 3);
  return {width, width * 140 / 125};
}

// Counts above kMaxShownUnread are shown as kMaxShownUnread.
std::string Cell::badgeText(int64_t unread) { return std::to_string(std::min(unread, kMaxShownUnread)); }

void Cell::awakeFromNib() {
  unreadLabel->setBackgroundColor(gfx::Color::rgba(1, 0, 0, 1));
  unreadLabel->setTextColor(gfx::Color::whiteColor());
  unreadLabel->layer().cornerRadius = kBadgeHeight / 2;
  unreadLabel->layer().masksToBounds = true;
  unreadLabel->setClipsToBounds(true);
  unreadLabel->setFont(VQFont::describeFont());
  unreadLabel->setTextAlignment(gfx::TextAlignment::Center);
  // The font scales with cell height; a cell 138.9 high gets 138.9 × 11 / 150 ≈ 10.2 points.
  titleLabel->setFont(gfx::Font::systemFont(cellSize().height * 11 / 150));
  titleLabel->setTextColor(VQColor::color333());
}

void Cell::configCellWithModel(const VQManagerHomeCellModel& model) {
  VQWebImage::setImage(iconView, model.icon);
  titleLabel->setText(model.title);
  // A zero count hides the badge, but its text and width are still updated.
  unreadLabel->setHidden(model.numberOfUnread == 0);
  const std::string text = badgeText(model.numberOfUnread);
  unreadLabel->setText(text);
  gfx::TextLayoutOptions oneLine;
  oneLine.maxHeight = 23;
  const double measured = text.empty() ? 0 : gfx::TextMetrics::boundingSize(text, unreadLabel->font(), oneLine).width;
  // The badge is the text width plus 10 of padding, and never narrower than kBadgeHeight. Short
  // counts therefore get a badge as wide as it is high, which the corner radius of half the height
  // makes round.
  unreadLabelWidth = std::max(kBadgeHeight, static_cast<double>(std::ceil(static_cast<float>(measured))) + 10);
  setNeedsLayout();
}

void Cell::setHighlighted(bool highlighted) {
  ui::CollectionViewCell::setHighlighted(highlighted);
  setBackgroundColor(highlighted ? gfx::Color::rgba(238 / 255.0, 238 / 255.0, 238 / 255.0, 1) : gfx::Color::whiteColor());
}

void Cell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  const gfx::Rect bounds = contentView().bounds();
  const double iconTop = bounds.height() * 0.25;
  iconView->setFrame({(bounds.width() - kIconSize) / 2, iconTop, kIconSize, kIconSize});
  titleLabel->setFrame({4, iconTop + kIconSize + 10, bounds.width() - 8, 20});
  // (width + kIconSize) / 2 is the icon's right edge. The badge is centred horizontally on that
  // edge and vertically on the icon's top edge.
  unreadLabel->setFrame({(bounds.width() + kIconSize) / 2 - unreadLabelWidth / 2, iconTop - kBadgeHeight / 2,
                         unreadLabelWidth, kBadgeHeight});
}
