#pragma once
// A tile button of the more-function panel: light grey while pressed, clear otherwise.
#include "platform/ui/Button.h"

class VQItemIconButton : public ui::Button {
 public:
  VQItemIconButton() : ui::Button(ui::ButtonType::Custom) {}
  void setHighlighted(bool highlighted) override;
};
