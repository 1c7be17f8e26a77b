#pragma once
// A plain row in the theme's colours: no selection style, the theme background, the highlight colour
// while touched.
#include "platform/ui/TableViewCell.h"

class VQCommonTableViewCell : public ui::TableViewCell {
 public:
  explicit VQCommonTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                 std::string reuseIdentifier = "");
  void awakeFromNib() override;
  void setHighlighted(bool highlighted, bool animated) override;

  // The text in the simple-cell font size within screen width - 50 (an empty text measures 0),
  // rounded up, plus 20 × the font-size scale; at least 44.
  static float cellHeightByStr(const std::string& text);

 private:
  void applyLook();
};
