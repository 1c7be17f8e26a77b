/*
 * Lays out the head of a branch's facts as three multi-line labels stacked by hand. The static
 * `configCellModel` runs once per reply on the model itself. It measures each text at one fixed
 * width and stores the heights and their total. `refreshCell` sets the texts, copies those heights
 * into the cell, and `layoutSubviews` places the labels from them. The model must therefore be
 * measured before it is shown. `superUnitText` and `telNumText` build the same strings for
 * measuring and for display, so the measured text is the text shown.
 */
#include "features/organization/VQOrganizationalStructureInfoHeaderTableViewCell.h"

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/shared/VQOrganizationTextHeight.h"
#include "features/organization/VQOrganizationalStructureInfoDetailModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

using Cell = VQOrganizationalStructureInfoHeaderTableViewCell;

namespace {

// The same width is used to measure and to lay out, so the text wraps as it was measured.
double textWidth() { return ui::Screen::main().bounds().width() - 45; }

}  // namespace

Cell::VQOrganizationalStructureInfoHeaderTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  branchLabel = std::make_shared<ui::Label>();
  superUnitLabel = std::make_shared<ui::Label>();
  telNumLabel = std::make_shared<ui::Label>();
  // The labels are made and added here, and are styled in `awakeFromNib`.
  for (const auto& label : {branchLabel, superUnitLabel, telNumLabel}) contentView().addSubview(label);
}

void Cell::registerNib() {
  // Each load of the nib yields one new cell.
  ui::Nib::registerNib(kIdentifier, [] { return std::vector<std::shared_ptr<ui::View>>{std::make_shared<Cell>()}; });
}

std::string Cell::superUnitText(const VQOrganizationalStructureInfoDetailModel& model) {
  return "上级组织：" + model.superUnitName;
}

std::string Cell::telNumText(const VQOrganizationalStructureInfoDetailModel& model) {
  return "支部联系方式：" + model.branchTelNum;
}

double Cell::configCellModel(VQOrganizationalStructureInfoDetailModel& model) {
  using VQOrganizationTextHeight::rounded;
  model.branchNameLabelHeight = rounded(model.branchName, VQFont::titleFont(), textWidth());
  model.superUnitLabelHeight = rounded(superUnitText(model), VQFont::describeFont(), textWidth());
  model.telNumLabelHeight = rounded(telNumText(model), VQFont::describeFont(), textWidth());
  // Adds a 15 margin at the top and bottom and 10 between labels. For example, heights of 40, 17
  // and 34 give 15+40+10+17+10+34+15 = 141.
  model.branchInfoHeaderCellHeight =
      15 + model.branchNameLabelHeight + 10 + model.superUnitLabelHeight + 10 + model.telNumLabelHeight + 15;
  return model.branchInfoHeaderCellHeight;
}

void Cell::awakeFromNib() {
  branchLabel->setFont(VQFont::titleFont());
  branchLabel->setTextColor(VQColor::color333());
  for (const auto& label : {superUnitLabel, telNumLabel}) {
    label->setFont(VQFont::describeFont());
    label->setTextColor(VQColor::color666());
  }
  // Zero lines lets each label wrap without limit, and its measured height decides how much shows.
  for (const auto& label : {branchLabel, superUnitLabel, telNumLabel}) label->setNumberOfLines(0);
}

void Cell::refreshCell(const VQOrganizationalStructureInfoDetailModel& model) {
  branchLabel->setText(model.branchName);
  superUnitLabel->setText(superUnitText(model));
  telNumLabel->setText(telNumText(model));
  branchLabelHeightConstraint = model.branchNameLabelHeight;
  superUnitLabelHeightConstraint = model.superUnitLabelHeight;
  telNumLabelHeightConstraint = model.telNumLabelHeight;
  // Asks for `layoutSubviews`, which places the labels at the new heights.
  setNeedsLayout();
}

void Cell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = textWidth();
  double top = 15;
  // Labels sit 15 from the left and 15 from the top, with 10 between them; the 15 below the last
  // one exists only in the measured total.
  branchLabel->setFrame({15, top, width, branchLabelHeightConstraint});
  top += branchLabelHeightConstraint + 10;
  superUnitLabel->setFrame({15, top, width, superUnitLabelHeightConstraint});
  top += superUnitLabelHeightConstraint + 10;
  telNumLabel->setFrame({15, top, width, telNumLabelHeightConstraint});
}
