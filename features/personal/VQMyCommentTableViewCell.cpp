/*
 * Lays out one comment row. The comment, prefixed with "我:", runs full width on top. Below it sits
 * the item block: a 100×75 cover, a title of up to two lines, and a line with the date, source and
 * count badge. configData measures a record once and stores the sizes in it. refreshView copies
 * those sizes into the cell and sets the texts, and layoutSubviews places the frames from them, so
 * a record must pass through configData before it is shown.
 */
#include "features/personal/VQMyCommentTableViewCell.h"

#include <cstdlib>

#include "core/ui/VQWebImage.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/personal/VQMyCommentModel.h"
#include "features/personal/VQMyTextSize.h"
#include "platform/base/Strings.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

constexpr const char* kCoverPlaceholder = "Default_list-加载图片";

double screenWidth() { return ui::Screen::main().bounds().width(); }
// Used both for measuring and for showing, so the measured height fits the drawn text.
std::string commentText(const VQMyCommentModel& record) { return "我:" + record.comment.value_or(""); }
std::string countText(const VQMyCommentModel& record) { return record.numberOfComments.value_or("") + "评论"; }

}  // namespace

VQMyCommentTableViewCell::VQMyCommentTableViewCell() {
  myCommentLabel = std::make_shared<ui::Label>();
  myCommentLabel->setFont(VQFont::describeFont());
  myCommentLabel->setNumberOfLines(0);
  myCommentLabel->setTextColor(VQColor::color333());
  coverView = std::make_shared<ui::ImageView>();
  coverView->setContentMode(ui::ContentMode::ScaleAspectFill);
  coverView->setClipsToBounds(true);
  titleLabel = std::make_shared<ui::Label>();
  titleLabel->setFont(VQFont::titleFont());
  titleLabel->setNumberOfLines(2);
  titleLabel->setTextColor(VQColor::color333());
  dateLabel = std::make_shared<ui::Label>();
  sourceLabel = std::make_shared<ui::Label>();
  commentNumLabel = std::make_shared<ui::Label>();
  for (const auto& label : {dateLabel, sourceLabel, commentNumLabel}) {
    label->setFont(VQFont::subinfoFont());
    label->setTextColor(VQColor::color999());
  }
  commentNumLabel->setTextAlignment(gfx::TextAlignment::Center);
  // The badge is a rounded, outlined box in the same grey as its text.
  commentNumLabel->layer().cornerRadius = 2;
  commentNumLabel->layer().masksToBounds = true;
  commentNumLabel->layer().borderWidth = 1;
  commentNumLabel->layer().borderColor = VQColor::color999();
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           myCommentLabel, coverView, titleLabel, dateLabel, sourceLabel, commentNumLabel}) {
    contentView().addSubview(view);
  }
}

void VQMyCommentTableViewCell::configData(VQMyCommentModel& record) {
  // The text width leaves a margin of 15 on each side.
  const double width = screenWidth() - 30;
  const double comment = VQMyTextSize::height(commentText(record), VQFont::describeFont(), width);
  const std::string date = record.date.value_or("");
  // An empty date takes no width, so the source moves to the start of the line.
  const double dateWidth = date.empty() ? 0 : VQMyTextSize::width(date, VQFont::subinfoFont());
  const double badgeWidth = VQMyTextSize::width(countText(record), VQFont::subinfoFont());
  record.myCommentLabelHeight = VQMyTextSize::ceilSingle(comment);
  record.dateLabelWidth = VQMyTextSize::ceilSingle(dateWidth);
  // The badge's width is its text width plus 4.
  record.commentNumLabelWidth = VQMyTextSize::ceilSingle(badgeWidth + 4);
  // Stacks 12 above the comment, 10 below it, the 75-high cover and 12 at the bottom; a 40-high
  // comment gives a row of 149.
  record.cellHeight = VQMyTextSize::ceilSingle(record.myCommentLabelHeight + 10 + 12 + 75 + 12);
}

void VQMyCommentTableViewCell::refreshView(const VQMyCommentModel& record) {
  const std::string text = commentText(record);
  gfx::TextAttributes body;
  body.font = VQFont::describeFont();
  body.foregroundColor = VQColor::color333();
  gfx::AttributedString attributed(text, body);
  gfx::TextAttributes mark;
  mark.foregroundColor = VQColor::themeColor();
  // The range {0, 2} takes the theme colour instead of the body colour.
  attributed.addAttributes({0, 2}, mark);
  myCommentLabel->setAttributedText(attributed);
  myCommentLabelHeight_ = record.myCommentLabelHeight;

  VQWebImage::setImage(coverView, record.cover.value_or(""), kCoverPlaceholder);

  titleLabel->setText(record.title.value_or(""));
  const std::string date = record.date.value_or("");
  dateLabel->setText(date);
  dateLabelWidth_ = date.empty() ? 0 : record.dateLabelWidth;
  sourceLabel->setText(record.origin.value_or(""));
  // The count is a text; only a non-zero number shows the badge.
  const std::string count = record.numberOfComments.value_or("");
  // A missing or non-numeric count parses to 0 and hides the badge.
  if (std::atoll(count.c_str()) != 0) {
    commentNumLabel->setText(countText(record));
    commentNumLabelWidth_ = record.commentNumLabelWidth;
  } else {
    commentNumLabel->setText("");
    commentNumLabelWidth_ = 0;
  }
  // Its border would still draw a stroke at no width.
  commentNumLabel->setHidden(commentNumLabelWidth_ == 0);
  setNeedsLayout();
}

void VQMyCommentTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = contentView().bounds().width();
  myCommentLabel->setFrame({15, 12, width - 30, myCommentLabelHeight_});
  // The item block starts 10 below the comment; with a 40-high comment, top is 62.
  const double top = 12 + myCommentLabelHeight_ + 10;
  // The item's block: cover at the left, title above the date, source and count line.
  coverView->setFrame({15, top, 100, 75});
  const double textX = 125;
  titleLabel->setFrame({textX, top, width - textX - 15, 45});
  // The info line sits in the cover's bottom 15; for top 62, that is y 122.
  const double lineY = top + 75 - 15;
  dateLabel->setFrame({textX, lineY, dateLabelWidth_, 15});
  // The 8 gap after the date applies only when a date is shown.
  sourceLabel->setFrame({textX + dateLabelWidth_ + (dateLabelWidth_ > 0 ? 8 : 0), lineY, 100, 15});
  // Right-aligned 15 from the edge; at zero width it collapses there.
  commentNumLabel->setFrame({width - 15 - commentNumLabelWidth_, lineY, commentNumLabelWidth_, 15});
}
