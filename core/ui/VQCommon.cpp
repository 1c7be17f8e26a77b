/*
 * Draws the separator line and the grey arrow that rows add to themselves. Every line is made by
 * addLine, which tags it, and each public line call runs removeLines first, so drawing a reused
 * row again replaces its line rather than adding another. configCommonCellUI adds the arrow and
 * then goes through configLineCellUI; configCenterLineCellUI only sets the platform separator
 * inset and touches no tagged line.
 */
#include "core/ui/VQCommon.h"

#include <memory>
#include <vector>

#include "core/ui/theme/VQColor.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"

namespace VQCommon {
namespace {

void removeLines(ui::TableViewCell& cell) {
  std::vector<std::shared_ptr<ui::View>> lines;
  // Only the cell's direct subviews are searched, which is where addLine puts every line.
  for (const auto& sub : cell.subviews()) {
    if (sub->tag() == kSeparatorLineTag) lines.push_back(sub);
  }
  for (const auto& line : lines) line->removeFromSuperview();
}

void addLine(ui::TableViewCell& cell, const gfx::Rect& frame) {
  auto line = std::make_shared<ui::ImageView>(frame);
  line->setBackgroundColor(VQColor::borderColor());
  line->setTag(kSeparatorLineTag);
  cell.addSubview(line);
}

}  // namespace

void configCommonCellUI(ui::TableViewCell& cell, double cellHeight) {
  auto arrow = std::make_shared<ui::ImageView>(gfx::Rect{0, 0, 7, 14});
  arrow->setImageNamed("Me_进入-灰色");
  cell.setAccessoryView(arrow);
  configLineCellUI(cell, cellHeight);
}

void configLineCellUI(ui::TableViewCell& cell, double cellHeight) {
  removeLines(cell);
  // Example: for cellHeight 44 the line runs from y 43.5 to 44 and spans the main screen's width,
  // whatever the row's own width.
  addLine(cell, {0, cellHeight - 0.5, ui::Screen::main().bounds().width(), 0.5});
}

void configCenterLineCellUI(ui::TableViewCell& cell, double inset) { cell.setSeparatorInset({0, inset, 0, inset}); }

void configureSeparatorLine(ui::TableViewCell& cell, const VQSeparatorLine& line) {
  removeLines(cell);
  addLine(cell, {line.left, line.top, cell.frame().width() - line.left - line.right, line.height});
}

}  // namespace VQCommon
