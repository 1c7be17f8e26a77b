/*
 * Lays out a search result row and computes its height from the same metrics. The title is
 * measured at the screen width less two margins, and the date is capped at 23 points; both are
 * rounded up in single precision. configureCellWithModel fills the labels and stores the title
 * height that layoutSubviews uses, so it must run before layout for the title to get its real
 * height.
 */
#include "features/information/VQInformationSearchCellTableViewCell.h"

#include <algorithm>
#include <cmath>

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/information/VQKeywordHighlightLabel.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace {

// Text is measured against the screen's width, not the cell's. The heights agree with
// layoutSubviews only while the table is as wide as the screen.
double contentWidth() { return ui::Screen::main().bounds().width() - 2 * VQInformationSearchCellTableViewCell::kMargin; }

// Heights are stored rounded up in single precision.
double ceilSingle(double value) { return static_cast<double>(std::ceil(static_cast<float>(value))); }

double textHeight(const std::string& text, const gfx::Font& font, double maxHeight) {
  // Empty text has no height, so a row with neither title nor date still gets 36 + 12 + 10 + 0 +
  // 12 = 70.
  if (text.empty()) return 0;
  gfx::TextLayoutOptions options;
  options.maxWidth = contentWidth();
  options.maxHeight = maxHeight;
  return gfx::TextMetrics::boundingSize(text, font, options).height;
}

}  // namespace

VQInformationSearchCellTableViewCell::VQInformationSearchCellTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  titleLabel = std::make_shared<VQKeywordHighlightLabel>();
  dateLabel = std::make_shared<ui::Label>();
  contentView().addSubview(titleLabel);
  contentView().addSubview(dateLabel);
}

void VQInformationSearchCellTableViewCell::registerNib() {
  ui::Nib::registerNib(kIdentifier, [] {
    return std::vector<std::shared_ptr<ui::View>>{std::make_shared<VQInformationSearchCellTableViewCell>()};
  });
}

void VQInformationSearchCellTableViewCell::awakeFromNib() {
  titleLabel->setFont(VQFont::describeFont());
  titleLabel->setNumberOfLines(0);
  dateLabel->setFont(VQFont::subinfoFont());
  dateLabel->setTextColor(VQColor::color999());
}

void VQInformationSearchCellTableViewCell::configureCellWithModel(const VQInformationSearchSectionModel& model,
                                                                  const std::string& keyword) {
  titleLabel->setText(model.title);
  titleLabel->setKeyWord(keyword);
  dateLabel->setText(model.date);
  // Uses the same title height as cellHeightWithModel, so the title frame fills the room the row
  // was sized for.
  titleHeight_ = std::max(ceilSingle(textHeight(model.title, VQFont::describeFont(), 0)), kMinimumTitleHeight);
  setNeedsLayout();
}

double VQInformationSearchCellTableViewCell::cellHeightWithModel(const VQInformationSearchSectionModel& model) {
  const double title = textHeight(model.title, VQFont::describeFont(), 0);
  const double date = textHeight(model.date, VQFont::subinfoFont(), kMaximumDateHeight);
  return std::max(ceilSingle(title), kMinimumTitleHeight) + kTopInset + kTitleDateGap + ceilSingle(date) +
         kBottomInset;
}

void VQInformationSearchCellTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = contentView().bounds().width() - 2 * kMargin;
  titleLabel->setFrame({kMargin, kTopInset, width, titleHeight_});
  const double dateTop = kTopInset + titleHeight_ + kTitleDateGap;
  // The date takes whatever height remains above the bottom inset, never less than zero.
  dateLabel->setFrame({kMargin, dateTop, width, std::max(0.0, contentView().bounds().height() - dateTop - kBottomInset)});
}
