#pragma once
// The press-to-talk button of the comment bar: light grey while pressed, clear otherwise.
#include "platform/ui/Button.h"

class VQVoiceButton : public ui::Button {
 public:
  VQVoiceButton();
  void setHighlighted(bool highlighted) override;
};
