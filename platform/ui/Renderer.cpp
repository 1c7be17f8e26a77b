#include "platform/ui/Renderer.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "platform/base/Background.h"
#include "platform/gfx/BitmapContext.h"
#include "platform/gfx/DisplayList.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Transitions.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

// Background, content, subviews and border of the view in its bounds' coordinates, at the
// context's alpha.
void drawLook(gfx::DrawingContext& context, View& view) {
  const gfx::Rect b = view.bounds();
  const Layer& layer = view.layer();
  const gfx::Path shape = layer.cornerRadius > 0 ? gfx::Path::roundedRect(b, layer.cornerRadius) : gfx::Path::rect(b);
  // A layer's shadow is cast by what the layer shows: its background when it has one, else its
  // content (a label's glyphs), so the whole view is drawn as one picture that casts it.
  const bool shadowed = layer.shadowOpacity > 0;
  if (shadowed) context.beginTransparencyLayer();
  if (const auto& background = view.backgroundColor(); background && background->alpha() > 0) {
    context.setFillColor(*background);
    context.fillPath(shape);
  }
  context.saveState();
  if (layer.masksToBounds) context.clipToPath(shape);
  view.draw(context, b);
  for (auto& sub : std::vector(view.subviews())) Renderer::drawView(context, *sub);
  context.restoreState();
  if (layer.borderWidth > 0) {
    context.setStrokeColor(layer.borderColor);
    context.setLineWidth(layer.borderWidth);
    const double inset = layer.borderWidth / 2;
    const gfx::Rect r = b.insetBy(inset, inset);
    context.strokePath(layer.cornerRadius > 0 ? gfx::Path::roundedRect(r, std::max(0.0, layer.cornerRadius - inset))
                                              : gfx::Path::rect(r));
  }
  if (shadowed) {
    const gfx::Color color = layer.shadowColor.value_or(gfx::Color::blackColor());
    context.endTransparencyLayer(gfx::Shadow{layer.shadowOffset, color.withAlpha(color.alpha() * layer.shadowOpacity)});
  }
}

// At most this many strips make up a flipped view, however tall it is drawn.
constexpr int kMaxFlipStrips = 120;

// A face of a flip, turned by the angle about the horizontal axis through its centre (the context's
// origin) and seen in perspective from twice the view's larger side away: the edge that comes
// towards the viewer is drawn wider, the one that goes away narrower, and the face's height shrinks
// to nothing when it is seen edge on. The face is drawn in horizontal strips, each a plain scaling
// of the face; where the context is not turned, the strips meet on whole points of the picture, so
// no seam shows between them.
// `face` draws the face in its bounds' coordinates and is told which of its rows (from the top of
// the bounds) the strip shows.
void drawTurned(gfx::DrawingContext& context, const gfx::Rect& bounds, double angle,
                const std::function<void(gfx::DrawingContext&, double, double)>& face) {
  const double w = bounds.width(), h = bounds.height();
  if (w <= 0 || h <= 0) return;
  const double eye = 2 * std::max(w, h), c = std::cos(angle), s = std::sin(angle);
  // A row at y from the centre shows at project(y), stretched across by across(y).
  auto across = [&](double y) { return eye / (eye + y * s); };
  auto project = [&](double y) { return y * c * across(y); };
  auto unproject = [&](double Y) { return Y * eye / (c * eye - Y * s); };
  const double top = project(-h / 2), bottom = project(h / 2);
  if (!(bottom - top > 1e-9)) return;  // edge on

  std::vector<double> cuts;
  const gfx::AffineTransform& t = context.state().transform;
  if (t.b == 0 && t.c == 0 && t.d > 0) {
    const double first = std::floor(t.d * top + t.ty), last = std::ceil(t.d * bottom + t.ty);
    const double step = std::max(1.0, std::ceil((last - first) / kMaxFlipStrips));
    for (double row = first; row < last; row += step) cuts.push_back(std::max(top, (row - t.ty) / t.d));
  } else {
    const int strips = std::clamp(int(std::ceil(bottom - top)), 1, kMaxFlipStrips);
    for (int i = 0; i < strips; ++i) cuts.push_back(top + (bottom - top) * i / strips);
  }
  cuts.push_back(bottom);

  const double reach = 2 * (w + h);
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double Y0 = cuts[i], Y1 = std::min(cuts[i + 1], bottom);
    if (Y1 <= Y0) continue;
    const double y0 = unproject(Y0), y1 = unproject(Y1);
    if (!(y1 > y0)) continue;
    const double stretch = (Y1 - Y0) / (y1 - y0);
    context.saveState();
    context.clipToRect({-reach, Y0, 2 * reach, Y1 - Y0});
    context.concatTransform({across((y0 + y1) / 2), 0, 0, stretch, 0, Y0 - stretch * y0});
    context.translate(-(bounds.x() + w / 2), -(bounds.y() + h / 2));
    face(context, y0 + h / 2, y1 + h / 2);
    context.restoreState();
  }
}

// The rows of a picture from `top` to `bottom` (points from its top) and two pixels more on either
// side, as a picture of their own, placed where they lie in the rectangle the whole picture fills:
// a strip of a flip draws the rows it shows (clipped to them), not the whole picture.
void drawRows(gfx::DrawingContext& context, const gfx::Image& picture, const gfx::Rect& rect, double top,
              double bottom) {
  const int width = picture.pixelWidth(), height = picture.pixelHeight();
  if (width <= 0 || height <= 0 || rect.height() <= 0) return;
  const double pixelsPerPoint = height / rect.height();
  const int first = std::clamp(int(std::floor(top * pixelsPerPoint)) - 2, 0, height);
  const int last = std::clamp(int(std::ceil(bottom * pixelsPerPoint)) + 2, 0, height);
  if (last <= first) return;
  const std::span<const uint8_t> rgba = picture.rgba();
  const auto from = rgba.begin() + ptrdiff_t(first) * width * 4;
  auto rows = gfx::Image::make(width, last - first, std::vector<uint8_t>(from, from + ptrdiff_t(last - first) * width * 4),
                               picture.scale());
  context.drawImage(rows, {rect.x(), rect.y() + first / pixelsPerPoint, rect.width(), (last - first) / pixelsPerPoint});
}

}  // namespace

void Renderer::drawView(gfx::DrawingContext& context, View& view) {
  if (view.isHidden() || view.alpha() < 0.01) return;
  view.layoutIfNeeded();
  const gfx::Rect b = view.bounds();
  const Layer& layer = view.layer();
  context.saveState();
  context.translate(view.center().x, view.center().y);
  if (!view.transform().isIdentity()) context.concatTransform(view.transform());
  if (const Transform3D turned = layer.presentationTransform(); !turned.isIdentity()) {
    context.concatTransform(turned.affine());
  }
  context.setAlpha(context.state().alpha * view.alpha());
  if (const std::optional<FlipShown> flip = flipShownNow(view)) {
    drawTurned(context, b, flip->angle, [&](gfx::DrawingContext& turned, double top, double bottom) {
      if (flip->before) {
        drawRows(turned, *flip->before, b, top, bottom);
      } else {
        drawLook(turned, view);
      }
    });
  } else {
    context.translate(-(b.x() + b.width() / 2), -(b.y() + b.height() / 2));
    drawLook(context, view);
  }
  context.restoreState();
}

gfx::ImagePtr Renderer::renderLook(View& view, double scale) {
  const gfx::Rect b = view.bounds();
  gfx::BitmapContext context({b.width(), b.height()}, scale);
  context.translate(-b.x(), -b.y());
  view.layoutIfNeeded();
  drawLook(context, view);
  return context.makeImage();
}

namespace {

// The view at the origin of the picture: its placement in its superview undone.
void drawAtOrigin(gfx::DrawingContext& context, View& view) {
  const gfx::Rect b = view.bounds();
  const gfx::Point c = view.center();
  context.translate(b.width() / 2 - c.x, b.height() / 2 - c.y);
  Renderer::drawView(context, view);
}

}  // namespace

gfx::ImagePtr Renderer::render(View& view, double scale) {
  const gfx::Rect b = view.bounds();
  gfx::BitmapContext context({b.width(), b.height()}, scale);
  drawAtOrigin(context, view);
  return context.makeImage();
}

void Renderer::renderInBackground(View& view, double scale, bool opaque, std::function<void(gfx::ImagePtr)> completion) {
  auto drawing = std::make_shared<gfx::DisplayList>();
  drawAtOrigin(*drawing, view);
  auto picture = std::make_shared<gfx::ImagePtr>();
  base::runInBackground(
      [drawing, picture, size = view.bounds().size, scale, opaque] {
        gfx::BitmapContext context(size, scale, opaque);
        drawing->replay(context);
        *picture = context.makeImage();
      },
      [picture, completion = std::move(completion)] {
        if (completion) completion(std::move(*picture));
      });
}

gfx::ImagePtr Renderer::renderScreen(double scale) {
  const gfx::Rect screen = Screen::main().bounds();
  gfx::BitmapContext context(screen.size, scale > 0 ? scale : Screen::main().scale(), true);
  for (auto& window : Window::allWindows()) drawView(context, *window);
  return context.makeImage();
}

}  // namespace ui
