#pragma once
// A drawn front/back camera switch: a camera body with its lens and flash between two arrows. The
// highlighted colours are used while the finger is on the button.
#include "platform/gfx/Color.h"
#include "platform/ui/Button.h"

class VQCameraSwitchButton : public ui::Button {
 public:
  VQCameraSwitchButton();

  gfx::Color edgeColor = gfx::Color::whiteColor();
  gfx::Color fillColor = gfx::Color::darkGrayColor();
  gfx::Color edgeHighlightedColor = gfx::Color::whiteColor();
  gfx::Color fillHighlightedColor = gfx::Color::blackColor();

  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
  // After the usual handling every touch redraws, so the colours follow the finger.
  void touchesBegan(const ui::Touch& touch) override;
  void touchesMoved(const ui::Touch& touch) override;
  void touchesEnded(const ui::Touch& touch) override;
  void touchesCancelled(const ui::Touch& touch) override;
};
