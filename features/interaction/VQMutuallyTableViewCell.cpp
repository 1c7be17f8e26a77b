/*
 * Builds one row of the question list in code. A top view holds the title label and the solved
 * mark. A bottom view holds a dashed rule, the answer count and the date. Heights come from one
 * calculation shared by the table and the cell: cellHeightWith measures titleText at the screen
 * width less both side insets, and configureCellWithModel derives the title label's height from
 * that same value, so the measured and the laid-out title always agree. The constructor builds the
 * views and calls awakeFromNib itself to style them.
 */
#include "features/interaction/VQMutuallyTableViewCell.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/ui/text/NSDateCategory.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "platform/base/Strings.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace {

// Title column: 15 from the left, 55 kept free on the right for the solved mark.
constexpr double kTitleLeft = 15;
constexpr double kTitleRightInset = 55;
// Vertical layout: 20 above the title, 10 below it, and a 40-point strip for the count and the
// date.
constexpr double kTopInset = 20;
constexpr double kBottomHeight = 40;
constexpr double kTitleGap = 10;

// The width comes from the screen, not the cell, so that a height can be computed before any cell
// exists; for example, 375 − 15 − 55 = 305.
double titleWidth() { return ui::Screen::main().bounds().width() - kTitleLeft - kTitleRightInset; }

}  // namespace

VQMutuallyTableViewCell::VQMutuallyTableViewCell() : TableViewCell(ui::TableViewCellStyle::Default, kNibName) {
  topView = std::make_shared<ui::View>();
  bottomView = std::make_shared<ui::View>();
  flagIcon = std::make_shared<ui::ImageView>();
  titleLabel = std::make_shared<ui::Label>();
  numberLabel = std::make_shared<ui::Label>();
  dateLabel = std::make_shared<ui::Label>();
  middleLine = std::make_shared<ui::ImageView>();
  contentView().addSubview(topView);
  contentView().addSubview(bottomView);
  topView->addSubview(titleLabel);
  topView->addSubview(flagIcon);
  bottomView->addSubview(middleLine);
  bottomView->addSubview(numberLabel);
  bottomView->addSubview(dateLabel);
  // Styling needs the subviews, so it runs only after they are built.
  awakeFromNib();
}

void VQMutuallyTableViewCell::registerNib() {
  ui::Nib::registerNib(kNibName, [] {
    return std::vector<std::shared_ptr<ui::View>>{std::make_shared<VQMutuallyTableViewCell>()};
  });
}

void VQMutuallyTableViewCell::awakeFromNib() {
  titleLabel->setFont(VQFont::titleFont());
  titleLabel->setTextColor(VQColor::color333());
  titleLabel->setNumberOfLines(0);
  numberLabel->setFont(VQFont::subinfoBoldFont());
  numberLabel->setTextColor(VQColor::themeColor());
  dateLabel->setFont(VQFont::subinfoBoldFont());
  dateLabel->setTextColor(VQColor::color999());
  dateLabel->setTextAlignment(gfx::TextAlignment::Right);
  flagIcon->setContentMode(ui::ContentMode::ScaleAspectFit);
  // The dashed rule: its picture repeated along the line.
  middleLine->setBackgroundColor(gfx::Color::pattern(gfx::Image::named("interaction_questionnaire_line_虚线")));
}

gfx::AttributedString VQMutuallyTableViewCell::titleText(const VQMutuallyCellModel& model) {
  gfx::TextAttributes attributes;
  attributes.font = VQFont::titleFont();
  attributes.foregroundColor = VQColor::color333();
  const std::string title = model.title.value_or("");
  // An unpinned title is plain text in the title font.
  if (!model.isTop) return gfx::AttributedString(title, attributes);
  // The leading space separates the mark from the title once the mark is inserted at index 0.
  gfx::AttributedString text(" " + title, attributes);
  auto mark = std::make_shared<gfx::TextAttachment>();
  mark->imageName = "interanction_mutually_icon_top";
  mark->image = gfx::Image::named(mark->imageName);
  // A y of −3 lowers the 38×18 mark toward the text's baseline.
  mark->bounds = {0, -3, 38, 18};
  text.replace({0, 0}, gfx::AttributedString::attachment(mark, attributes));
  return text;
}

double VQMutuallyTableViewCell::cellHeightWith(const VQMutuallyCellModel& model) {
  gfx::TextLayoutOptions options;
  options.maxWidth = titleWidth();
  const double h = gfx::TextMetrics::boundingSize(titleText(model), options).height;
  // The title's height is rounded up and kept at no less than 30, then 20 + 10 + 40 is added; for
  // example, a 21-point single line gives 30 + 70 = 100.
  return std::max(30.0, std::ceil(h)) + kTopInset + kTitleGap + kBottomHeight;
}

void VQMutuallyTableViewCell::configureCellWithModel(const VQMutuallyCellModel& model) {
  titleLabel->setAttributedText(titleText(model));
  flagIcon->setImage(gfx::Image::named(model.isSolve ? "interanction_mutually_icon_已解决" : "interanction_mutually_icon_解决中"));
  numberLabel->setText(std::to_string(model.numberOfComments));
  // The timestamp is read as seconds since 1970.
  const double seconds = static_cast<double>(base::parseInt(model.timeStamp.value_or("")));
  dateLabel->setText(NSDateCategory::noticeCellTimeIntervalDescription(base::Date::fromTimeIntervalSince1970(seconds)));
  // Subtracting the fixed parts again leaves the title height that the row's height was built
  // from, never less than 30.
  titleHeight_ = cellHeightWith(model) - kTopInset - kTitleGap - kBottomHeight;
  setNeedsLayout();
}

void VQMutuallyTableViewCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double width = contentView().bounds().width();
  // The bottom strip starts where the top view ends, so a taller title pushes it down.
  topView->setFrame({0, 0, width, kTopInset + titleHeight_ + kTitleGap});
  titleLabel->setFrame({kTitleLeft, kTopInset, width - kTitleLeft - kTitleRightInset, titleHeight_});
  // The 30×30 mark sits 15 from the right edge, inside the 55 kept free beside the title.
  flagIcon->setFrame({width - 15 - 30, kTopInset, 30, 30});
  bottomView->setFrame({0, topView->frame().maxY(), width, kBottomHeight});
  middleLine->setFrame({kTitleLeft, 0, width - 2 * kTitleLeft, 1});
  // The count takes the left half and the date the right half, both starting 1 point below the
  // rule.
  numberLabel->setFrame({kTitleLeft, 1, width / 2 - kTitleLeft, kBottomHeight - 1});
  dateLabel->setFrame({width / 2, 1, width / 2 - kTitleLeft, kBottomHeight - 1});
}
