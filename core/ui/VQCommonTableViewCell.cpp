/*
 * Gives plain rows the theme's look and works out a row height from a text. applyLook runs both in
 * the code constructor and in awakeFromNib, so rows made either way look the same. setHighlighted
 * then switches the background between the highlight colour and the theme background as a touch
 * begins and ends.
 */
#include "core/ui/VQCommonTableViewCell.h"

#include <algorithm>
#include <cmath>

#include "core/store/VQApplicationConfigHelper.h"
#include "core/ui/theme/VQColor.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Screen.h"

VQCommonTableViewCell::VQCommonTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
  applyLook();
}

void VQCommonTableViewCell::awakeFromNib() {
  ui::TableViewCell::awakeFromNib();
  applyLook();
}

void VQCommonTableViewCell::applyLook() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  setBackgroundColor(VQColor::backgroundColor());
}

void VQCommonTableViewCell::setHighlighted(bool highlighted, bool animated) {
  ui::TableViewCell::setHighlighted(highlighted, animated);
  setBackgroundColor(highlighted ? VQColor::tableViewCellHighlightedColor() : VQColor::backgroundColor());
}

float VQCommonTableViewCell::cellHeightByStr(const std::string& text) {
  double height = 0;
  if (!text.empty()) {
    gfx::TextLayoutOptions options;
    options.maxWidth = ui::Screen::main().bounds().width() - 50;
    const gfx::Font font = gfx::Font::systemFont(VQApplicationConfigHelper::simpleCellFontSize());
    height = std::ceil(gfx::TextMetrics::boundingSize(text, font, options).height);
  }
  // Example: a text measuring 40.2 at scale 1 gives 41 + 20 = 61. An empty text gives 20, which is
  // raised to 44.
  const float total = static_cast<float>(height + 20 * VQApplicationConfigHelper::fontSizeScale());
  return std::max(total, 44.0f);
}
