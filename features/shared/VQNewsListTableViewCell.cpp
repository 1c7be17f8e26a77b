/*
 * Builds the 100-point news row in code, registers that builder under the nib name, styles its
 * parts once in awakeFromNib, fills them per record in configureCellWithModel and places them by
 * hand in layoutSubviews. The three constraint objects are the state shared between the last two:
 * configuring measures texts and stores widths and heights as their constants, then asks for
 * layout, and layoutSubviews reads those constants back to size the date, badge and origin frames.
 * Nothing of the record is kept, so each configure call must set every part.
 */
#include "features/shared/VQNewsListTableViewCell.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/ui/VQWebImage.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "core/ui/theme/VQImage.h"
#include "features/shared/VQNewsCellModel.h"
#include "platform/base/Strings.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kMargin = 15;
constexpr double kCoverWidth = 100;
constexpr double kCoverHeight = 75;
// The information row spans y 72 to 95, inside the 100-point row.
constexpr double kInfoRowTop = 72;
constexpr double kInfoRowHeight = 23;

// Small phones (640 x 960 and 640 x 1136 pixels) get a smaller information line.
gfx::Font informationFont() {
  // With no current mode the theme's information font is used.
  auto mode = ui::Screen::main().currentMode();
  if (mode && mode->width == 640 && (mode->height == 960 || mode->height == 1136)) {
    return gfx::Font::systemFont(10);
  }
  return VQFont::subinfoFont();
}

// A text's size on one line of at most 23 points, as the row measures dates and badges.
gfx::Size measureInfoText(const std::string& text, const gfx::Font& font) {
  // Only the height is limited, so the text is measured on one line at whatever width it needs.
  gfx::TextLayoutOptions options;
  options.maxHeight = kInfoRowHeight;
  return gfx::TextMetrics::boundingSize(text, font, options);
}

std::shared_ptr<VQNewsListTableViewCell> makeFromLayout() {
  auto cell = std::make_shared<VQNewsListTableViewCell>();
  const double width = ui::Screen::main().bounds().width();
  // Gives the cell a real size at the screen width before any table sizes it, so the first layout
  // has bounds to work from.
  cell->setFrame({0, 0, width, VQNewsListTableViewCell::cellHeight()});
  cell->contentView().setFrame(cell->bounds());
  auto& content = cell->contentView();

  cell->coverView = std::make_shared<ui::ImageView>();
  cell->titleLabel = std::make_shared<ui::Label>();
  cell->dateLabel = std::make_shared<ui::Label>();
  cell->originLabel = std::make_shared<ui::Label>();
  cell->commentsLabel = std::make_shared<ui::Label>();
  cell->topFlag = std::make_shared<ui::ImageView>();
  cell->checkStatusLabel = std::make_shared<ui::Label>();
  cell->topFlag->setImageNamed(VQNewsListTableViewCell::kTopFlagImage);
  cell->commentsLabel->setTextAlignment(gfx::TextAlignment::Center);
  cell->checkStatusLabel->setTextAlignment(gfx::TextAlignment::Right);
  for (const std::shared_ptr<ui::View>& part :
       std::vector<std::shared_ptr<ui::View>>{cell->coverView, cell->titleLabel, cell->dateLabel, cell->originLabel,
                                              cell->commentsLabel, cell->topFlag, cell->checkStatusLabel}) {
    content.addSubview(part);
  }
  // The constraints are outlets whose constants the row reads when it lays itself out.
  cell->dataLabelWidth = ui::LayoutConstraint::make(cell->dateLabel, ui::LayoutAttribute::Width, 0);
  cell->commentsLabelWidth = ui::LayoutConstraint::make(cell->commentsLabel, ui::LayoutAttribute::Width, 0);
  cell->commentsLabelHeight = ui::LayoutConstraint::make(cell->commentsLabel, ui::LayoutAttribute::Height, 16);
  return cell;
}

}  // namespace

VQNewsListTableViewCell::VQNewsListTableViewCell() : TableViewCell(ui::TableViewCellStyle::Default, kNibName) {}

void VQNewsListTableViewCell::registerNib() {
  // The builder yields one view, the cell itself, which makeFromNib then picks as the first view
  // of the cell type.
  ui::Nib::registerNib(kNibName, [] {
    auto cell = makeFromLayout();
    return std::vector<std::shared_ptr<ui::View>>{cell};
  });
}

std::shared_ptr<VQNewsListTableViewCell> VQNewsListTableViewCell::makeFromNib() {
  // Registers on demand, so makeFromNib works even when no list registered the nib first.
  if (!ui::Nib::exists(kNibName)) registerNib();
  return ui::Nib::first<VQNewsListTableViewCell>(kNibName);
}

void VQNewsListTableViewCell::awakeFromNib() {
  TableViewCell::awakeFromNib();
  // The screen check runs once per cell, and the same font then goes to all three information
  // labels.
  const gfx::Font info = informationFont();
  coverView->setContentMode(ui::ContentMode::ScaleAspectFill);
  // Crops the aspect-fill overflow to the cover's frame.
  coverView->layer().masksToBounds = true;
  titleLabel->setFont(VQFont::titleFont());
  titleLabel->setNumberOfLines(2);
  for (const auto& label : {dateLabel, originLabel, commentsLabel}) {
    label->setFont(info);
    label->setTextColor(VQColor::color999());
  }
  // The comment badge is drawn as a rounded outline in the same grey as its text.
  commentsLabel->layer().cornerRadius = 4;
  commentsLabel->layer().borderWidth = 1;
  commentsLabel->layer().borderColor = VQColor::color999();
  commentsLabel->layer().masksToBounds = true;
  checkStatusLabel->setFont(VQFont::subinfoFont());
}

void VQNewsListTableViewCell::configureCellWithModel(const VQNewsCellModel& record) {
  // A read row is grey even when pinned; an unread pinned row stands out in the theme colour.
  if (record.isRead) {
    titleLabel->setTextColor(VQColor::color999());
  } else if (record.isTop) {
    titleLabel->setTextColor(VQColor::themeColor());
  } else {
    titleLabel->setTextColor(VQColor::color333());
  }

  // An absent cover passes an empty address, with the default list cover as placeholder.
  VQWebImage::setImage(coverView, record.cover.value_or(""), VQImage::defaultListCoverImage());

  titleLabel->setText(record.title.value_or(""));
  const std::string date = record.date.value_or("");
  dateLabel->setText(date);
  // Rounded up so the text is not cut; a date measured 61.3 wide gets 62.
  dataLabelWidth->setConstant(std::ceil(measureInfoText(date, dateLabel->font()).width));

  const std::string branch = record.branch.value_or("");
  // A branch name takes precedence over the origin and is coloured from the record's branch colour
  // at full opacity.
  if (!branch.empty()) {
    originLabel->setText(branch);
    originLabel->setTextColor(VQColor::getColor(record.branchColor.value_or(""), 1));
  } else {
    originLabel->setText(record.origin.value_or(""));
    originLabel->setTextColor(VQColor::color999());
  }

  if (record.isTop) {
    // The pinned mark takes the badge's place.
    commentsLabelWidth->setConstant(30);
    commentsLabel->setHidden(true);
  } else if (record.numberOfComments > 0) {
    const std::string text = std::to_string(record.numberOfComments) + "评论";
    commentsLabel->setText(text);
    const gfx::Size size = measureInfoText(text, commentsLabel->font());
    // The padding leaves room for the border: a text measured 40.2 by 14.3 gives a badge of 45 by
    // 17.
    commentsLabelWidth->setConstant(std::ceil(size.width) + 4);
    commentsLabelHeight->setConstant(std::ceil(size.height) + 2);
    commentsLabel->setHidden(false);
  } else {
    // No comments and not pinned: the badge takes no width, so the origin and review labels extend
    // to the right margin.
    commentsLabelWidth->setConstant(0);
    commentsLabel->setHidden(true);
  }
  topFlag->setHidden(!record.isTop);

  const std::string status = record.checkStatus.value_or("");
  // Shown by default; only an unknown review code hides it, and each known code sets its own text
  // and colour.
  checkStatusLabel->setHidden(false);
  if (status == "0") {
    checkStatusLabel->setText("审核中");
    checkStatusLabel->setTextColor(gfx::Color::rgb255(52, 172, 85));
  } else if (status == "1") {
    checkStatusLabel->setText("已通过");
    checkStatusLabel->setTextColor(VQColor::color999());
  } else if (status == "2") {
    checkStatusLabel->setText("被驳回");
    checkStatusLabel->setTextColor(VQColor::themeColor());
  } else {
    checkStatusLabel->setText("");
    checkStatusLabel->setHidden(true);
  }
  // The constants changed, but frames are set only in layoutSubviews, so a new layout pass is
  // needed.
  setNeedsLayout();
}

void VQNewsListTableViewCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double width = contentView().bounds().width();
  // The text column starts at 125; on a 375-point row it is 235 wide.
  const double textLeft = kMargin + kCoverWidth + 10;
  const double textWidth = std::max(0.0, width - textLeft - kMargin);
  // Centres the cover vertically: (100 - 75) / 2 puts it at y 12.5.
  coverView->setFrame({kMargin, (cellHeight() - kCoverHeight) / 2, kCoverWidth, kCoverHeight});
  titleLabel->setFrame({textLeft, 10, textWidth, 46});
  const double dateWidth = dataLabelWidth->constant();
  dateLabel->setFrame({textLeft, kInfoRowTop, dateWidth, kInfoRowHeight});
  const double badgeWidth = commentsLabelWidth->constant();
  const double badgeHeight = commentsLabelHeight->constant();
  const double right = width - kMargin;
  // Right-aligned badge centred in the information row; a 17-high badge sits at y 75.
  commentsLabel->setFrame({right - badgeWidth, kInfoRowTop + (kInfoRowHeight - badgeHeight) / 2, badgeWidth, badgeHeight});
  topFlag->setFrame({right - 30, kInfoRowTop + 3, 30, 17});
  // A hidden review label gets no width, so nothing is reserved for it.
  const double statusWidth = checkStatusLabel->isHidden() ? 0 : 44;
  checkStatusLabel->setFrame({right - badgeWidth - statusWidth - 4, kInfoRowTop, statusWidth, kInfoRowHeight});
  // The origin fills what is left between the date and the review label. With width 375, date 62,
  // badge 45 and status 44: left 125 + 62 + 8 = 195, right 360 - 45 - 44 - 8 = 263, giving a width
  // of 68, never below 0.
  const double originLeft = textLeft + dateWidth + (dateWidth > 0 ? 8 : 0);
  const double originRight = right - badgeWidth - statusWidth - 8;
  originLabel->setFrame({originLeft, kInfoRowTop, std::max(0.0, originRight - originLeft), kInfoRowHeight});
}
