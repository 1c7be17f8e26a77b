#pragma once
// A DrawingContext that paints into a bitmap through Cairo. The canvas is `size` points at `scale`
// pixels per point (pixel size rounded up), transparent at first (white when opaque).
// Text is laid out by TextMetrics and drawn with the system's CJK font.
#include <memory>

#include "platform/gfx/DrawingContext.h"

namespace gfx {

class BitmapContext : public DrawingContext {
 public:
  BitmapContext(Size size, double scale = 1, bool opaque = false);
  ~BitmapContext() override;
  BitmapContext(const BitmapContext&) = delete;
  BitmapContext& operator=(const BitmapContext&) = delete;

  Size size() const;
  double scale() const;
  int pixelWidth() const;
  int pixelHeight() const;
  // A snapshot of the canvas as an upright image of the context's scale.
  ImagePtr makeImage() const;

  void saveState() override;
  void restoreState() override;
  const GraphicsState& state() const override;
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

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gfx
