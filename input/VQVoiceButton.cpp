/*
 * Tints the press-to-talk button's background with its pressed state, after the base button has
 * recorded that state.
 */
#include "input/VQVoiceButton.h"

VQVoiceButton::VQVoiceButton() : ui::Button(ui::ButtonType::Custom) { setBackgroundColor(gfx::Color::clearColor()); }

void VQVoiceButton::setHighlighted(bool highlighted) {
  ui::Button::setHighlighted(highlighted);
  setBackgroundColor(highlighted ? gfx::Color::lightGrayColor() : gfx::Color::clearColor());
}
