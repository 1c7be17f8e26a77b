#pragma once
// A text view that shows a grey placeholder text where its text would start while it is empty.
#include <string>

#include "platform/ui/TextView.h"

namespace ui {

class PlaceholderTextView : public TextView {
 public:
  PlaceholderTextView();
  explicit PlaceholderTextView(const gfx::Rect& frame);

  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string placeholder);
  const gfx::Color& placeholderColor() const { return placeholderColor_; }
  void setPlaceholderColor(const gfx::Color& color);
  // Whether the placeholder shows now (an empty text and a placeholder to show).
  bool isShowingPlaceholder() const { return !hasText() && !placeholder_.empty(); }

  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
  std::string debugDetails() const override;

 private:
  std::string placeholder_;
  gfx::Color placeholderColor_ = gfx::Color::lightGrayColor();
};

}  // namespace ui
