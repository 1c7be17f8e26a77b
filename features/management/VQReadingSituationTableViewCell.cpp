/*
 * Lays out a reader row by hand. configData measures the name and the unit at the screen width
 * less 65 and stores both heights and the row height in the model. refreshView copies those
 * heights into the cell, and layoutSubviews places the labels from them. configData must run on a
 * model before refreshView, or both labels keep height 0.
 */
#include "features/management/VQReadingSituationTableViewCell.h"

#include <cmath>

#include "core/ui/theme/VQColor.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

using Cell = VQReadingSituationTableViewCell;

namespace {

constexpr double kTextInset = 65;
constexpr double kStatusWidth = 40;

double textWidth() { return ui::Screen::main().bounds().width() - kTextInset; }

// The laid-out height of the text at the width, rounded up in single precision; 0 for no text.
double heightOf(const std::string& text, const gfx::Font& font) {
  if (text.empty()) return 0;
  gfx::TextLayoutOptions options;
  options.maxWidth = textWidth();
  // The height is rounded up after narrowing to float, so the stored value is a whole number.
  return std::ceil(static_cast<float>(gfx::TextMetrics::boundingSize(text, font, options).height));
}

}  // namespace

Cell::VQReadingSituationTableViewCell() {
  nameLabel = std::make_shared<ui::Label>();
  unitLable = std::make_shared<ui::Label>();
  readStatusLable = std::make_shared<ui::Label>();
  // The labels exist from construction on, so awakeFromNib only styles them.
  for (const auto& part : {nameLabel, unitLable, readStatusLable}) contentView().addSubview(part);
}

void Cell::registerNib() {
  ui::Nib::registerNib(kIdentifier, [] {
    auto cell = std::make_shared<Cell>();
    // The nib factory builds a cell as wide as the screen and 44 high.
    cell->setFrame({0, 0, ui::Screen::main().bounds().width(), 44});
    return std::vector<std::shared_ptr<ui::View>>{cell};
  });
}

std::shared_ptr<Cell> Cell::getInstance() {
  // The nib is registered on first use.
  if (!ui::Nib::exists(kIdentifier)) registerNib();
  return ui::Nib::first<Cell>(kIdentifier);
}

void Cell::configData(VQReadingSituationCellV311Model& model) {
  model.nameLabelHeight = heightOf(model.uname, gfx::Font::systemFont(16));
  model.unitLabelHeight = heightOf(model.unit, gfx::Font::systemFont(13));
  // The margins match layoutSubviews: 13 above, 5 between, 13 below. Example: name 19 and unit 16
  // give 19+13+5+16+13 = 66.
  model.cellHeight = model.nameLabelHeight + 13 + 5 + model.unitLabelHeight + 13;
}

void Cell::awakeFromNib() {
  ui::TableViewCell::awakeFromNib();
  nameLabel->setFont(gfx::Font::systemFont(16));
  nameLabel->setTextColor(VQColor::color333());
  nameLabel->setNumberOfLines(0);
  unitLable->setFont(gfx::Font::systemFont(13));
  unitLable->setTextColor(VQColor::color666());
  unitLable->setNumberOfLines(0);
  readStatusLable->setFont(gfx::Font::systemFont(14));
  readStatusLable->setTextAlignment(gfx::TextAlignment::Right);
}

void Cell::refreshView(const VQReadingSituationCellV311Model& model) {
  nameLabel->setText(model.uname);
  nameLabelHeightConstraint = model.nameLabelHeight;
  unitLable->setText(model.unit);
  unitLabelHeightConstraint = model.unitLabelHeight;
  if (model.hasRead()) {
    readStatusLable->setText(kReadText);
    readStatusLable->setTextColor(gfx::Color::rgba(0, 128 / 255.0, 0, 1));
  } else {
    readStatusLable->setText(kUnreadText);
    readStatusLable->setTextColor(gfx::Color::rgba(231 / 255.0, 30 / 255.0, 30 / 255.0, 1));
  }
  // Asks for layout so the new heights take effect in layoutSubviews.
  setNeedsLayout();
}

void Cell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect bounds = contentView().bounds();
  nameLabel->setFrame({15, 13, textWidth(), nameLabelHeightConstraint});
  unitLable->setFrame({15, 13 + nameLabelHeightConstraint + 5, textWidth(), unitLabelHeightConstraint});
  // The status label spans the full height, 40 wide and 10 from the right edge, over the text's
  // 65-point inset.
  readStatusLable->setFrame({bounds.width() - 10 - kStatusWidth, 0, kStatusWidth, bounds.height()});
}
