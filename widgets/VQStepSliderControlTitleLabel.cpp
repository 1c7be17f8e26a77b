/*
 * A centred label showing 14-pt dark text, or 18-pt red text while selected; it starts unselected.
 */
#include "widgets/VQStepSliderControlTitleLabel.h"

VQStepSliderControlTitleLabel::VQStepSliderControlTitleLabel() {
  setTextAlignment(gfx::TextAlignment::Center);
  setSelected(false);
}

void VQStepSliderControlTitleLabel::setSelected(bool selected) {
  selected_ = selected;
  setFont(gfx::Font::systemFont(selected ? 18 : 14));
  setTextColor(selected ? selectedColor() : normalColor());
}
