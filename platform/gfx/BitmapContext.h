#pragma once
// A DrawingContext that paints into a bitmap through Cairo. The canvas is `size` points at `scale`
// pixels per point (pixel size rounded up), transparent at first (white when opaque).
// Text is laid out by TextMetrics and drawn with the system's CJK font, emoji with the colour emoji
// font, each glyph scaled down when it is wider than the advance the metrics give it.
// Cairo is opened the first time a context is made (CairoLibrary.h): the file the environment
// variable LUMORA_CAIRO_LIBRARY names, else "libcairo.so.2". When it cannot be used, or the bitmap
// cannot be made, every drawing does nothing, the image is the blank canvas and failure() says why.
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/DrawingContext.h"

namespace gfx {

inline constexpr const char* kCairoLibraryVariable = "LUMORA_CAIRO_LIBRARY";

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
  // Why nothing is drawn on this context (Cairo cannot be used, or no bitmap of its size could be
  // made); empty when it draws.
  const std::string& failure() const;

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
  void beginTransparencyLayer() override;
  void endTransparencyLayer(const std::optional<Shadow>& shadow = std::nullopt) override;

  // The code points that no font of the system could draw, in the order they were met (each drawn
  // as the font's missing-glyph box); a screen that shows them is drawn wrong.
  const std::vector<char32_t>& missingGlyphs() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gfx
