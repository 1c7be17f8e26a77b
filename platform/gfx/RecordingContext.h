#pragma once
// A DrawingContext that draws nothing and keeps the list of drawing operations, each with the
// graphics state it was made in, so tests can read what a view's drawing code did.
#include <string>
#include <vector>

#include "platform/gfx/DrawingContext.h"

namespace gfx {

struct DrawOperation {
  enum class Kind { FillRect, StrokeRect, ClearRect, FillPath, StrokePath, ClipRect, ClipPath, DrawImage, DrawText,
                    BeginTransparencyLayer, EndTransparencyLayer };
  Kind kind = Kind::FillRect;
  GraphicsState state;  // as it was when the operation was made (transform, colours, line width...)
  Rect rect;            // rects, image and text rectangles (in the operation's own coordinates)
  Path path;            // paths
  bool evenOdd = false;
  ImagePtr image;
  AttributedString text;
  TextAlignment alignment = TextAlignment::Left;
  int maxLines = 0;
  std::optional<Shadow> shadow;  // the end of a transparency layer

  // The colour that paints: the fill colour for fills and text, the stroke colour for strokes.
  Color paintColor() const;
  // "fillRect {0, 0, 10, 10} #FF0000", for failure messages.
  std::string describe() const;
};

class RecordingContext : public DrawingContext {
 public:
  explicit RecordingContext(Size size = {}) : size_(size) {}

  Size size() const { return size_; }
  const std::vector<DrawOperation>& operations() const { return operations_; }
  std::vector<DrawOperation> operations(DrawOperation::Kind kind) const;
  // The plain texts drawn, in order.
  std::vector<std::string> texts() const;
  void clear() { operations_.clear(); }

  void saveState() override;
  void restoreState() override;
  const GraphicsState& state() const override { return state_; }
  void concatTransform(const AffineTransform& t) override;
  void setFillColor(const Color& c) override { state_.fillColor = c; }
  void setStrokeColor(const Color& c) override { state_.strokeColor = c; }
  void setLineWidth(double w) override { state_.lineWidth = w; }
  void setLineCap(LineCap cap) override { state_.lineCap = cap; }
  void setLineJoin(LineJoin join) override { state_.lineJoin = join; }
  void setLineDash(double phase, std::vector<double> lengths) override;
  void setAlpha(double alpha) override { state_.alpha = alpha; }
  void setBlendMode(BlendMode mode) override { state_.blendMode = mode; }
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
  DrawOperation& record(DrawOperation::Kind kind);

  Size size_;
  GraphicsState state_;
  std::vector<GraphicsState> saved_;
  std::vector<DrawOperation> operations_;
};

}  // namespace gfx
