#include "features/management/VQNoticeBoardTableViewCell.h"

#include <cctype>
#include <cmath>

#include "core/ui/VQWebImage.h"
#include "core/ui/text/NSDateCategory.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "platform/base/Strings.h"
#include "platform/base/Value.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

using Cell = VQNoticeBoardTableViewCell;

namespace {

constexpr double kIconSize = 44;
constexpr double kFlagSize = 8;

gfx::Color markerColor(int64_t type) {
  if (type == 1) return gfx::Color::rgba(6 / 255.0, 171 / 255.0, 245 / 255.0, 1);
  if (type == 2) return gfx::Color::rgba(246 / 255.0, 161 / 255.0, 9 / 255.0, 1);
  return gfx::Color::clearColor();
}

// The time is read as whole seconds the way a number is read from text: white space, a sign, then
// the digits ("1700000000.5" is 1700000000). A time with no number in it shows no date, rather than
// one of the first day of 1970.
std::string dateText(const std::string& timeStamp) {
  size_t i = 0;
  while (i < timeStamp.size() && std::isspace(static_cast<unsigned char>(timeStamp[i]))) ++i;
  if (i < timeStamp.size() && (timeStamp[i] == '+' || timeStamp[i] == '-')) ++i;
  if (i == timeStamp.size() || !std::isdigit(static_cast<unsigned char>(timeStamp[i]))) return "";
  return NSDateCategory::noticeCellTimeIntervalDescription(
      base::Date::fromTimeIntervalSince1970(static_cast<double>(base::parseInt(timeStamp))));
}

}  // namespace

Cell::VQNoticeBoardTableViewCell() {
  iconView = std::make_shared<ui::ImageView>();
  readFlag = std::make_shared<ui::ImageView>();
  titleLabel = std::make_shared<ui::Label>();
  introLabel = std::make_shared<ui::Label>();
  dateLabel = std::make_shared<ui::Label>();
  for (const auto& part :
       std::initializer_list<std::shared_ptr<ui::View>>{iconView, readFlag, titleLabel, introLabel, dateLabel}) {
    contentView().addSubview(part);
  }
}

void Cell::registerNib() {
  ui::Nib::registerNib(kIdentifier, [] {
    auto cell = std::make_shared<Cell>();
    cell->setFrame({0, 0, ui::Screen::main().bounds().width(), cellHeight()});
    return std::vector<std::shared_ptr<ui::View>>{cell};
  });
}

std::shared_ptr<Cell> Cell::getInstance() {
  if (!ui::Nib::exists(kIdentifier)) registerNib();
  return ui::Nib::first<Cell>(kIdentifier);
}

void Cell::awakeFromNib() {
  ui::TableViewCell::awakeFromNib();
  iconView->layer().cornerRadius = kIconSize / 2;
  iconView->layer().masksToBounds = true;
  iconView->setClipsToBounds(true);
  titleLabel->setFont(VQFont::titleFont());
  titleLabel->setTextColor(VQColor::color333());
  dateLabel->setFont(VQFont::describeFont());
  dateLabel->setTextColor(VQColor::color999());
  dateLabel->setTextAlignment(gfx::TextAlignment::Right);
  introLabel->setFont(VQFont::describeFont());
  introLabel->setTextColor(VQColor::color333());
  readFlag->layer().cornerRadius = kFlagSize / 2;
  readFlag->layer().masksToBounds = true;
  readFlag->setClipsToBounds(true);
}

void Cell::configureCellWithModel(const VQNoticeBoardCellModel& model) {
  VQWebImage::setImage(iconView, model.icon);
  readFlag->setBackgroundColor(markerColor(model.type));
  titleLabel->setText(model.title);
  const std::string date = dateText(model.timeStamp);
  dateLabel->setText(date);
  gfx::TextLayoutOptions oneLine;
  oneLine.maxHeight = 23;
  const double measured = date.empty() ? 0 : gfx::TextMetrics::boundingSize(date, dateLabel->font(), oneLine).width;
  dateLabelWidth = std::ceil(static_cast<float>(measured));
  introLabel->setText(model.intro);
  const gfx::Color text = model.isRead ? VQColor::color666() : VQColor::color333();
  titleLabel->setFont(model.isRead ? VQFont::titleFont() : VQFont::titleBoldFont());
  titleLabel->setTextColor(text);
  introLabel->setTextColor(text);
  readFlag->setHidden(model.isRead);
  titleLabelLeft = model.isRead ? kReadTitleLeft : kUnreadTitleLeft;
  setNeedsLayout();
}

void Cell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect bounds = contentView().bounds();
  const double iconLeft = 15;
  iconView->setFrame({iconLeft, (bounds.height() - kIconSize) / 2, kIconSize, kIconSize});
  const double textLeft = iconLeft + kIconSize;
  readFlag->setFrame({textLeft + 10, 18 - kFlagSize / 2 + 4, kFlagSize, kFlagSize});
  dateLabel->setFrame({bounds.width() - 15 - dateLabelWidth, 12, dateLabelWidth, 23});
  const double titleLeft = textLeft + titleLabelLeft;
  titleLabel->setFrame({titleLeft, 12, dateLabel->frame().x() - 8 - titleLeft, 23});
  introLabel->setFrame({textLeft + kReadTitleLeft, 38, bounds.width() - 15 - textLeft - kReadTitleLeft, 20});
}
