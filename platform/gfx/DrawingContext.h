#pragma once
// The drawing interface that `drawRect:`-style code, image helpers and the console's screenshots use.
// Two implementations: BitmapContext (pixels through Cairo) and RecordingContext (a list of the
// operations, for tests). Coordinates are points with the origin at the top left.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Path.h"
#include "platform/gfx/TextMetrics.h"

namespace gfx {

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };
// How new paint combines with what is there (the platform's blend modes that the client uses).
enum class BlendMode { Normal, Copy, Clear, SourceIn, SourceAtop, DestinationIn, DestinationOut };

// A hard-edged shadow: the shape of what casts it, moved by the offset and filled with the colour.
struct Shadow {
  Size offset;
  Color color = Color::blackColor();
};

// The graphics state that save/restore keep.
struct GraphicsState {
  AffineTransform transform;
  Color fillColor = Color::blackColor();
  Color strokeColor = Color::blackColor();
  double lineWidth = 1;
  LineCap lineCap = LineCap::Butt;
  LineJoin lineJoin = LineJoin::Miter;
  std::vector<double> lineDash;  // empty: solid
  double lineDashPhase = 0;
  double alpha = 1;
  BlendMode blendMode = BlendMode::Normal;
};

class DrawingContext {
 public:
  virtual ~DrawingContext() = default;

  virtual void saveState() = 0;
  virtual void restoreState() = 0;
  virtual const GraphicsState& state() const = 0;

  virtual void concatTransform(const AffineTransform& t) = 0;
  void translate(double dx, double dy) { concatTransform(AffineTransform::makeTranslation(dx, dy)); }
  void scale(double sx, double sy) { concatTransform(AffineTransform::makeScale(sx, sy)); }
  void rotate(double angle) { concatTransform(AffineTransform::makeRotation(angle)); }

  virtual void setFillColor(const Color& c) = 0;
  virtual void setStrokeColor(const Color& c) = 0;
  virtual void setLineWidth(double w) = 0;
  virtual void setLineCap(LineCap cap) = 0;
  virtual void setLineJoin(LineJoin join) = 0;
  virtual void setLineDash(double phase, std::vector<double> lengths) = 0;
  virtual void setAlpha(double alpha) = 0;
  virtual void setBlendMode(BlendMode mode) = 0;

  virtual void fillRect(const Rect& r) = 0;
  virtual void strokeRect(const Rect& r) = 0;
  // Makes the rectangle transparent (whatever the blend mode).
  virtual void clearRect(const Rect& r) = 0;
  virtual void fillPath(const Path& path, bool evenOdd = false) = 0;
  virtual void strokePath(const Path& path) = 0;
  void strokeLine(Point from, Point to) { strokePath(Path().moveTo(from).lineTo(to)); }
  void fillEllipse(const Rect& r) { fillPath(Path::ellipse(r)); }
  void strokeEllipse(const Rect& r) { strokePath(Path::ellipse(r)); }

  // Narrows the clip (kept by save/restore).
  virtual void clipToRect(const Rect& r) = 0;
  virtual void clipToPath(const Path& path) = 0;

  // Draws the image shown upright (its orientation applied) scaled into the rectangle.
  virtual void drawImage(const ImagePtr& image, const Rect& r) = 0;
  // Lays out the text with TextMetrics within the rectangle's width (and height, when > 0) and
  // draws it from the rectangle's top, each line placed by the alignment. Runs without a font or
  // colour use `font` and black.
  virtual void drawText(const AttributedString& text, const Rect& r, TextAlignment alignment = TextAlignment::Left,
                        int maxLines = 0) = 0;
  // Everything drawn between the two calls is composited as one picture when the layer ends. With
  // a shadow, that picture's own shape (its drawn pixels, not its bounds) casts it beneath it, so a
  // label without a background shadows its glyphs. Layers nest; each begin needs its end.
  virtual void beginTransparencyLayer() = 0;
  virtual void endTransparencyLayer(const std::optional<Shadow>& shadow = std::nullopt) = 0;

  // One plain text from a point (the top left of its first line), no width limit.
  void drawText(std::string_view utf8, Point at, const Font& font, const Color& color);
};

}  // namespace gfx
