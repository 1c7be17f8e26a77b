/*
 * Gives a more-panel tile a light grey background while pressed.
 */
#include "input/VQItemIconButton.h"

void VQItemIconButton::setHighlighted(bool highlighted) {
  ui::Button::setHighlighted(highlighted);
  setBackgroundColor(highlighted ? std::optional(gfx::Color::lightGrayColor()) : std::optional(gfx::Color::clearColor()));
}
