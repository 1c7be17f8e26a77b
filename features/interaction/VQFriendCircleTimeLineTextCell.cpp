/*
 * Makes the timeline row for a text-only post. configCellModel measures the text at screen width
 * minus 100 and stores both its full height and its three-line height, then the row height with
 * padding and the location strip. refreshView turns the same measures into the body height and
 * shows the location strip only when there is a place. layoutSubviews then stacks the grey body
 * and the location strip right of the date column.
 */
#include "features/interaction/VQFriendCircleTimeLineTextCell.h"

#include "core/ui/theme/VQColor.h"
#include "features/interaction/VQFriendCircleLayout.h"
#include "input/VQRichTextLabel.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLayout.h"

namespace L = VQFriendCircleLayout;

namespace {

double shownTextHeight(const VQFriendCircleTimeLineTableViewCellModel& model) {
  // Text longer than kShownLines rows shows at the three-line height and is cut off; with no
  // layout the row count is zero and the full height is used.
  const size_t rows = model.contentTextLayout ? model.contentTextLayout->rowCount() : 0;
  return rows > VQFriendCircleTimeLineTextCell::kShownLines ? model.contentLabelLimitHeight : model.contentLabelRealHeight;
}

}  // namespace

VQFriendCircleTimeLineTextCell::VQFriendCircleTimeLineTextCell() : VQFriendCircleTimeLineCell(kCellId) {
  viewBg = std::make_shared<ui::View>();
  viewBg->setBackgroundColor(VQColor::backgroundColor());
  bottomView = std::make_shared<ui::View>();
  bottomLocationLabel = std::make_shared<ui::Label>();
  bottomLocationLabel->setFont(gfx::Font::systemFont(12));
  bottomLocationLabel->setTextColor(VQColor::color999());
  contentView().addSubview(viewBg);
  // The content label sits inside the grey body, which is the row's tap target.
  viewBg->addSubview(contentLabel);
  contentView().addSubview(bottomView);
  bottomView->addSubview(bottomLocationLabel);
}

void VQFriendCircleTimeLineTextCell::initPeroperty() {
  // Taps on the grey body call the delegate's text-row handler with this row's index.
  makeTappable(*viewBg, &VQFriendCircleTimeLineCellDelegate::handleVQFriendCircleTimeLineTextCellClick);
}

std::shared_ptr<VQFriendCircleTimeLineTextCell> VQFriendCircleTimeLineTextCell::getInstance() {
  auto cell = std::make_shared<VQFriendCircleTimeLineTextCell>();
  cell->initPeroperty();
  return cell;
}

void VQFriendCircleTimeLineTextCell::configCellModel(VQFriendCircleTimeLineTableViewCellModel& model) {
  model.contentAttributedString =
      VQRichTextLabel::getAttributedTextWithText(model.content, L::textFont(), L::linkColor(), L::kEmoticonParser, std::nullopt);
  model.contentTextLayout = VQRichTextLabel::getTextLayoutWithAttributedText(model.contentAttributedString,
                                                                            L::textFont(), L::screenWidth() - 100);
  // The layout's row count is kept in the model, with zero rows when no layout could be made.
  const size_t rows = model.contentTextLayout ? model.contentTextLayout->rowCount() : 0;
  model.contentLineNum = static_cast<int64_t>(rows);
  // Both heights are rounded with L::ceil32: the full text height, and the height kShownLines rows
  // would take.
  model.contentLabelRealHeight =
      L::ceil32(VQRichTextLabel::getRichTextLabelHeightWithTextLayout(model.contentTextLayout, rows));
  model.contentLabelLimitHeight =
      L::ceil32(VQRichTextLabel::getRichTextLabelHeightWithTextLayout(model.contentTextLayout, kShownLines));
  // Five points of padding go above and below the text; a measured height of 38 gives a row of 48,
  // and a place adds 30 more to make 78.
  model.cellHeight = shownTextHeight(model) + 5 + 5;
  if (model.location && !model.location->empty()) model.cellHeight += kLocationHeight;
}

void VQFriendCircleTimeLineTextCell::refreshView() {
  VQFriendCircleTimeLineCell::refreshView();
  const auto model = dataModel.value_or(VQFriendCircleTimeLineTableViewCellModel{});
  contentLabel->setBackgroundColor(gfx::Color::clearColor());
  // The same height as the model's row height without the location strip, so the body and the
  // strip below it line up.
  contentLabelHeightConstraint = shownTextHeight(model) + 5 + 5;
  const bool hasLocation = model.location && !model.location->empty();
  // The strip is hidden when the post has no place, matching the 30 points configCellModel leaves
  // out in that case.
  bottomView->setHidden(!hasLocation);
  bottomLocationLabel->setText(model.location.value_or(""));
  solutionViewWidthConstraint = 0;
  setNeedsLayout();
}

void VQFriendCircleTimeLineTextCell::layoutSubviews() {
  VQFriendCircleTimeLineCell::layoutSubviews();
  const double width = contentView().bounds().width();
  viewBg->setFrame({kDateColumnWidth, 0, width - kDateColumnWidth - 10, contentLabelHeightConstraint});
  // The label is inset 5 points on each side of the body; clipping cuts off any text beyond the
  // shown height.
  contentLabel->setFrame({5, 5, width - 100, contentLabelHeightConstraint - 10});
  contentLabel->setClipsToBounds(true);
  // The location strip sits directly under the body, kLocationHeight tall.
  bottomView->setFrame({kDateColumnWidth, contentLabelHeightConstraint, width - kDateColumnWidth - 10, kLocationHeight});
  bottomLocationLabel->setFrame({5, 5, width - 100, 20});
}
