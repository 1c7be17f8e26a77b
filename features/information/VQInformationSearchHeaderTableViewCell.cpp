/*
 * A bold section title row on the page background. The cell builds its label in code, registerNib
 * makes the nib yield a fresh cell, and configureCellWithTitle only sets the text.
 */
#include "features/information/VQInformationSearchHeaderTableViewCell.h"

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

using Cell = VQInformationSearchHeaderTableViewCell;

Cell::VQInformationSearchHeaderTableViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  titleLabel = std::make_shared<ui::Label>();
  titleLabel->setFont(VQFont::titleBoldFont());
  titleLabel->setTextColor(VQColor::color333());
  contentView().addSubview(titleLabel);
  setBackgroundColor(VQColor::backgroundColor());
  contentView().setBackgroundColor(VQColor::backgroundColor());
}

void Cell::registerNib() {
  ui::Nib::registerNib(kIdentifier, [] { return std::vector<std::shared_ptr<ui::View>>{std::make_shared<Cell>()}; });
}

void Cell::configureCellWithTitle(const std::string& title) { titleLabel->setText(title); }

void Cell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // The title is inset 15 on each side and spans the whole row height.
  titleLabel->setFrame({15, 0, contentView().bounds().width() - 30, contentView().bounds().height()});
}
