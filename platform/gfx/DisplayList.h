#pragma once
// A DrawingContext that keeps every call made on it, in order, and plays them again on another
// context: a view tree is drawn into one on the main thread (cheap: the calls are kept, nothing is
// painted), and the list is played into a bitmap on a worker. Everything it keeps is copied or
// immutable (paths, texts, shared pictures), so the list may be played on any thread once made.
#include <functional>
#include <vector>

#include "platform/gfx/DrawingContext.h"

namespace gfx {

class DisplayList : public DrawingContext {
 public:
  // Makes the same calls on the target, in the order they were made here.
  void replay(DrawingContext& target) const;
  size_t size() const { return calls_.size(); }

  void saveState() override;
  void restoreState() override;
  const GraphicsState& state() const override { return state_; }
  void concatTransform(const AffineTransform& t) override;
  void setFillColor(const Color& c) override;
  void setStrokeColor(const Color& c) override;
  void setLineWidth(double w) override;
  void setLineCap(LineCap cap) override;
  void setLineJoin(LineJoin join) override;
  void setLineDash(double phase, std::vector<double> lengths) override;
  void setAlpha(double alpha) override;
  void setBlendMode(BlendMode mode) override;
  void fillRect(const Rect& r) override;
  void strokeRect(const Rect& r) override;
  void clearRect(const Rect& r) override;
  void fillPath(const Path& path, bool evenOdd = false) override;
  void strokePath(const Path& path) override;
  void clipToRect(const Rect& r) override;
  void clipToPath(const Path& path) override;
  void drawImage(const ImagePtr& image, const Rect& r) override;
  void drawText(const AttributedString& text, const Rect& r, TextAlignment alignment = TextAlignment::Left,
                int maxLines = 0) override;
  using DrawingContext::drawText;
  void beginTransparencyLayer() override;
  void endTransparencyLayer(const std::optional<Shadow>& shadow = std::nullopt) override;

 private:
  void keep(std::function<void(DrawingContext&)> call) { calls_.push_back(std::move(call)); }

  // The state as the calls so far left it, for drawing code that reads it (a view's alpha).
  GraphicsState state_;
  std::vector<GraphicsState> saved_;
  std::vector<std::function<void(DrawingContext&)>> calls_;
};

}  // namespace gfx
