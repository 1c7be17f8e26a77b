/*
 * Draws a notice-home row: the icon at the left, then the title, and a red unread badge at the
 * right that widens with its text. The cells are built in code but registered under the nib name,
 * so they load like nib cells. configureCellWithDict fills the row from a record and stores the
 * badge width, and layoutSubviews then places all three views from that width.
 */
#include "features/management/VQNoticeBoardHomeTableViewCell.h"

#include <algorithm>
#include <cmath>

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

using Cell = VQNoticeBoardHomeTableViewCell;

namespace {

constexpr double kIconSize = 30;
constexpr int64_t kMaxShownUnread = 99;

gfx::Color badgeRed() { return gfx::Color::rgba(1, 0, 0, 1); }

}  // namespace

Cell::VQNoticeBoardHomeTableViewCell() {
  iconImageView = std::make_shared<ui::ImageView>();
  titleLabel = std::make_shared<ui::Label>();
  unreadLabel = std::make_shared<ui::Label>();
  // The badge stays hidden until a record brings a count above zero.
  unreadLabel->setHidden(true);
  for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{iconImageView, titleLabel, unreadLabel}) {
    contentView().addSubview(part);
  }
}

void Cell::registerNib() {
  ui::Nib::registerNib(kIdentifier, [] {
    auto cell = std::make_shared<Cell>();
    // Each cell is made as wide as the screen and cellHeight() high.
    cell->setFrame({0, 0, ui::Screen::main().bounds().width(), cellHeight()});
    return std::vector<std::shared_ptr<ui::View>>{cell};
  });
}

std::shared_ptr<Cell> Cell::getInstance() {
  // Registers on first use, so getInstance works before anything else has registered the nib.
  if (!ui::Nib::exists(kIdentifier)) registerNib();
  return ui::Nib::first<Cell>(kIdentifier);
}

void Cell::awakeFromNib() {
  ui::TableViewCell::awakeFromNib();
  unreadLabel->setBackgroundColor(badgeRed());
  unreadLabel->setTextColor(gfx::Color::whiteColor());
  // A corner radius of half the height makes the badge's ends fully round.
  unreadLabel->layer().cornerRadius = kBadgeHeight / 2;
  unreadLabel->layer().masksToBounds = true;
  unreadLabel->setClipsToBounds(true);
  unreadLabel->setFont(VQFont::describeFont());
  unreadLabel->setTextAlignment(gfx::TextAlignment::Center);
  iconImageView->setContentMode(ui::ContentMode::ScaleAspectFit);
  titleLabel->setFont(VQFont::describeFont());
  titleLabel->setTextColor(VQColor::color333());
}

void Cell::configureCellWithDict(const base::Value& dict) {
  // The row record names a bundle picture.
  const std::string picture = base::stringValue(dict, "icon");
  iconImageView->setImageNamed(picture);
  titleLabel->setText(base::stringValue(dict, "title"));
  // A missing or negative count becomes 0, which hides the badge.
  const int64_t number = std::max<int64_t>(0, base::intValue(dict, "number"));
  unreadLabel->setHidden(number == 0);
  // Counts above 99 show "99"; for example, 150 shows "99" and 7 shows "7".
  const std::string text = number == 0 ? "" : std::to_string(std::min(number, kMaxShownUnread));
  unreadLabel->setText(text);
  gfx::TextLayoutOptions oneLine;
  oneLine.maxHeight = 23;
  const double measured = text.empty() ? 0 : gfx::TextMetrics::boundingSize(text, unreadLabel->font(), oneLine).width;
  // The width is the measured text width rounded up plus 10, but at least 20; a text measuring
  // 14.6 gives 25, and one measuring 7.3 gives 18, which is raised to 20.
  unreadLabelWidth = std::max(kBadgeHeight, static_cast<double>(std::ceil(static_cast<float>(measured))) + 10);
  setNeedsLayout();
}

void Cell::setHighlighted(bool highlighted, bool animated) {
  ui::TableViewCell::setHighlighted(highlighted, animated);
  // The row's highlight would otherwise wash the badge out.
  unreadLabel->setBackgroundColor(badgeRed());
}

void Cell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect bounds = contentView().bounds();
  iconImageView->setFrame({15, (bounds.height() - kIconSize) / 2, kIconSize, kIconSize});
  // The badge sits 15 points from the right edge and is centred vertically.
  unreadLabel->setFrame({bounds.width() - 15 - unreadLabelWidth, (bounds.height() - kBadgeHeight) / 2, unreadLabelWidth,
                         kBadgeHeight});
  const double titleLeft = 15 + kIconSize + 12;
  // The title starts at x = 57 (15 + 30 + 12) and ends 10 points before the badge.
  titleLabel->setFrame({titleLeft, 0, unreadLabel->frame().x() - 10 - titleLeft, bounds.height()});
}
