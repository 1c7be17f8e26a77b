/*
 * Builds the "我的关注" row. configData measures a record once, and refreshView copies those sizes and
 * the badge choice into the cell's fields. layoutSubviews then places the two wrapped lines and
 * the badge from those fields. Both the measuring width and the laid-out text width subtract 30
 * and, for the user's own branch, the 57-point badge, so the stored heights fit the frames.
 */
#include "features/personal/VQMySubscribeTableViewCell.h"

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/personal/VQMySubscribeModel.h"
#include "features/personal/VQMyTextSize.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

VQMySubscribeTableViewCell::VQMySubscribeTableViewCell() {
  unitLabel = std::make_shared<ui::Label>();
  branchLabel = std::make_shared<ui::Label>();
  for (const auto& label : {unitLabel, branchLabel}) {
    label->setFont(VQFont::describeFont());
    label->setNumberOfLines(0);
    label->setTextColor(VQColor::color333());
    contentView().addSubview(label);
  }
  isMineLabel = std::make_shared<ui::Label>();
  isMineLabel->setText(kMineBadge);
  isMineLabel->setFont(VQFont::subinfoFont());
  isMineLabel->setTextColor(gfx::Color::whiteColor());
  isMineLabel->setBackgroundColor(VQColor::themeColor());
  isMineLabel->setTextAlignment(gfx::TextAlignment::Center);
  isMineLabel->layer().cornerRadius = 3;
  isMineLabel->layer().masksToBounds = true;
  contentView().addSubview(isMineLabel);
}

void VQMySubscribeTableViewCell::configData(VQMySubscribeModel& record) {
  double width = ui::Screen::main().bounds().width() - 30;
  // With a 375-point screen, text wraps at 345 points, or at 288 for the user's own branch.
  if (record.mine()) width -= kBadgeWidth;
  const gfx::Font font = VQFont::describeFont();
  record.unitLabelHeight = VQMyTextSize::ceilSingle(VQMyTextSize::height(record.unit.value_or(""), font, width));
  record.branchLabelHeight = VQMyTextSize::ceilSingle(VQMyTextSize::height(record.branch.value_or(""), font, width));
  // 14 above the unit, 5 between the lines and 14 below: a unit of 18 and a branch of 36 give 87.
  record.cellHeight =
      VQMyTextSize::ceilSingle(record.branchLabelHeight + (record.unitLabelHeight + 14 + 5) + 14);
}

void VQMySubscribeTableViewCell::refreshView(const VQMySubscribeModel& record) {
  const bool mine = record.mine();
  unitLabel->setText(record.unit.value_or(""));
  unitLabelHeight = record.unitLabelHeight;
  unitLabelRightSpace = mine ? 10 : 0;
  branchLabel->setText(record.branch.value_or(""));
  branchLabelHeight = record.branchLabelHeight;
  isMineLabel->setHidden(!mine);
  isMineLabelWidth = mine ? kBadgeWidth : 0;
  setNeedsLayout();
}

void VQMySubscribeTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = contentView().bounds().width();
  const double textWidth = width - 30 - (isMineLabelWidth > 0 ? isMineLabelWidth : 0);
  unitLabel->setFrame({15, 14, textWidth, unitLabelHeight});
  // For the own branch on a 375-point row: text width 288, badge at x 303, 52 wide and 18 tall,
  // level with the unit line.
  isMineLabel->setFrame({15 + textWidth + unitLabelRightSpace - 10, 14, isMineLabelWidth - 5, 18});
  branchLabel->setFrame({15, 14 + unitLabelHeight + 5, textWidth, branchLabelHeight});
}
