/*
 * A one-label row: the constructor creates and adds the label, awakeFromNib styles it for
 * wrapping, refreshView sets its text, and layoutSubviews insets it 15 points at the sides and 5
 * points at the top and bottom, so getCellHeight must use the same insets.
 */
#include "features/shared/VQOrganizationalStructureInfoItemTableViewCell.h"

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/shared/VQOrganizationTextHeight.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

using Cell = VQOrganizationalStructureInfoItemTableViewCell;

Cell::VQOrganizationalStructureInfoItemTableViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  contentLabel = std::make_shared<ui::Label>();
  contentView().addSubview(contentLabel);
}

void Cell::registerNib() {
  ui::Nib::registerNib(kIdentifier, [] { return std::vector<std::shared_ptr<ui::View>>{std::make_shared<Cell>()}; });
}

double Cell::getCellHeight(const std::string& text) {
  // Subtracts the 30 points of side inset that layoutSubviews gives the label; the 10 added below
  // is the 5-point top and bottom inset.
  const double width = ui::Screen::main().bounds().width() - 30;
  return VQOrganizationTextHeight::rounded(text.empty() ? "你" : text, VQFont::describeFont(), width) + 10;
}

void Cell::awakeFromNib() {
  contentLabel->setFont(VQFont::describeFont());
  contentLabel->setTextColor(VQColor::color666());
  // Zero lines lets the label wrap to whatever height the row was given.
  contentLabel->setNumberOfLines(0);
}

void Cell::refreshView(const std::string& text) { contentLabel->setText(text); }

void Cell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect bounds = contentView().bounds();
  // Clamped so a row shorter than 10 points gives the label no negative height.
  contentLabel->setFrame({15, 5, bounds.width() - 30, std::max(0.0, bounds.height() - 10)});
}
