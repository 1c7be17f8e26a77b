#pragma once
// A view that fills a path given in its own coordinates (the platform's shape layer): the path and
// the fill colour are its whole content. It takes no touches, so it can lie over a view as one of
// its drawing layers without catching the finger.
#include <optional>

#include "platform/gfx/Path.h"
#include "platform/ui/View.h"

namespace ui {

class ShapeView : public View {
 public:
  ShapeView();
  explicit ShapeView(const gfx::Rect& frame);

  const gfx::Path& path() const { return path_; }
  void setPath(gfx::Path path);
  // None fills nothing.
  const std::optional<gfx::Color>& fillColor() const { return fillColor_; }
  void setFillColor(std::optional<gfx::Color> color);

  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
  std::string debugDetails() const override;

 private:
  gfx::Path path_;
  std::optional<gfx::Color> fillColor_ = gfx::Color::blackColor();
};

}  // namespace ui
