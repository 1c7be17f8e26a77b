#pragma once
// The title of one step of the step slider: larger and red while its step is selected.
#include "platform/ui/Label.h"

class VQStepSliderControlTitleLabel : public ui::Label {
 public:
  static gfx::Color selectedColor() { return gfx::Color::rgba(205 / 255.0, 55 / 255.0, 56 / 255.0, 1); }
  static gfx::Color normalColor() { return gfx::Color::rgba(18 / 255.0, 18 / 255.0, 18 / 255.0, 1); }

  VQStepSliderControlTitleLabel();

  bool selected() const { return selected_; }
  void setSelected(bool selected);

 private:
  bool selected_ = false;
};
