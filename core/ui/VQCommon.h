#pragma once
// The grey disclosure arrow and the thin separator line that plain rows draw themselves (the common
// category of the platform table row). Lines carry the tag 999999, so that a row drawn again on
// reuse keeps exactly one.
#include "platform/gfx/Geometry.h"

namespace ui {
class TableViewCell;
}

// A separator line inside a row: top offset, left inset, right inset, height, in points.
struct VQSeparatorLine {
  double top = 0;
  double left = 0;
  double right = 0;
  double height = 0;
};

namespace VQCommon {

constexpr int kSeparatorLineTag = 999999;

// The 7 × 14 grey arrow "Me_进入-灰色" as the accessory view, then configLineCellUI.
void configCommonCellUI(ui::TableViewCell& cell, double cellHeight);
// Replaces the row's line by one of 0.5 point at the bottom of a row of that height, as wide as the
// main screen, in the border colour.
void configLineCellUI(ui::TableViewCell& cell, double cellHeight);
// The separator inset becomes top 0, left and right the inset, bottom 0.
void configCenterLineCellUI(ui::TableViewCell& cell, double inset);
// Replaces the row's line by one at (left, top), the row's width less both insets wide.
void configureSeparatorLine(ui::TableViewCell& cell, const VQSeparatorLine& line);

}  // namespace VQCommon
