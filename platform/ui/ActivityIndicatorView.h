/*
 * Declares the spinner view and its three styles. The style, the optional colour override,
 * hidesWhenStopped and the animating flag are the state that sizing, colouring and showing rely
 * on.
 */
#pragma once
// A spinner: started or stopped; stopped spinners hide themselves unless told otherwise.
#include <optional>

#include "platform/ui/View.h"

namespace ui {

enum class ActivityIndicatorStyle { WhiteLarge, White, Gray };

class ActivityIndicatorView : public View {
 public:
  explicit ActivityIndicatorView(ActivityIndicatorStyle style = ActivityIndicatorStyle::White);

  ActivityIndicatorStyle style() const { return style_; }
  void setStyle(ActivityIndicatorStyle style);
  gfx::Color color() const;
  // nullopt drops the override so the style's colour is used again. The view is marked for redraw
  // either way.
  void setColor(std::optional<gfx::Color> color) { color_ = color; setNeedsDisplay(); }
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool hides);

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }

  gfx::Size sizeThatFits(gfx::Size size) const override;
  // The intrinsic size equals sizeThatFits, so it depends only on the style.
  gfx::Size intrinsicContentSize() const override { return sizeThatFits({}); }
  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
  std::string debugDetails() const override { return animating_ ? "animating" : "stopped"; }

 private:
  ActivityIndicatorStyle style_;
  std::optional<gfx::Color> color_;
  bool hidesWhenStopped_ = true;
  bool animating_ = false;
};

}  // namespace ui
