#pragma once
// A screen's plain root view with a touch-down handler attached by block: the handler runs as soon
// as a touch begins on the view, or on a subview that passes its touches on (labels, images, plain
// views); controls and text inputs keep their own touches. A drag or a long press runs it as a tap
// does, at the finger's first contact.
#include <functional>

#include "platform/ui/View.h"

class VQTouchDownView : public ui::View {
 public:
  using ui::View::View;

  // One handler per view: attaching again replaces it.
  void setTouchDownAction(std::function<void()> action) { touchDownAction_ = std::move(action); }

  void touchesBegan(const ui::Touch& touch) override;

 private:
  std::function<void()> touchDownAction_;
};
