/*
 * Draws the camera-switch icon from the button's bounds alone, so it scales with the button's
 * size. Each shape is filled and stroked in the colours of the current state. The drawing order
 * puts the right-side arrow behind the body and the left-side arrow in front of it. Each touch
 * phase asks for a repaint, so the highlighted colours are picked up.
 */
#include "media/VQCameraSwitchButton.h"

#include "platform/gfx/DrawingContext.h"
#include "platform/gfx/Path.h"

namespace {

// An arrow along the x axis: a triangular head whose tip is at `tip`, and a rectangular tail behind
// it; `direction` +1 points right (tail running left), -1 points left.
gfx::Path arrow(gfx::Point tip, double headWidth, double headHeight, double tailLength, double tailThickness,
                double direction) {
  // `base` is where the head meets the tail. With direction -1 it lies headWidth to the right of
  // the tip, and the tail continues right from there.
  const double base = tip.x - direction * headWidth;
  const double tailEnd = base - direction * tailLength;
  gfx::Path path;
  path.moveTo(tip)
      .lineTo({base, tip.y - headHeight / 2})
      .lineTo({base, tip.y - tailThickness / 2})
      .lineTo({tailEnd, tip.y - tailThickness / 2})
      .lineTo({tailEnd, tip.y + tailThickness / 2})
      .lineTo({base, tip.y + tailThickness / 2})
      .lineTo({base, tip.y + headHeight / 2})
      .close();
  return path;
}

}  // namespace

VQCameraSwitchButton::VQCameraSwitchButton() : ui::Button(ui::ButtonType::Custom) {}

void VQCameraSwitchButton::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  const bool highlighted = isHighlighted();
  const gfx::Color edge = highlighted ? edgeHighlightedColor : edgeColor;
  const gfx::Color fill = highlighted ? fillHighlightedColor : fillColor;
  const double W = bounds().size.width;
  const double H = bounds().size.height;
  const gfx::Point centre{W / 2, H / 2};
  // Example for a 100 × 100 button: the body is 40 × 24, centred at (50, 50). The side margin is
  // 30, the head 9 wide and 12 high, and the tail 21 long and 7.2 thick.
  const double c = 0.4 * W;  // camera body width
  const double k = 0.6 * c;  // camera body height

  const double side = (W - c) / 2;
  const double headWidth = 0.3 * side;
  const double headHeight = k / 2;
  const double tailLength = 0.7 * side;
  const double tailThickness = 0.6 * headHeight;
  // The right-side arrow points left. For 100 × 100 its tip is at (58, 64.4) and its tail reaches
  // x = 88.
  const gfx::Path rightArrow =
      arrow({W / 2 + 0.2 * c, H / 2 + 0.6 * k}, headWidth, headHeight, tailLength, tailThickness, -1);
  // The left-side arrow points right, with its tip at (42, 60.8) and its tail running from x = 33
  // back to 12.
  const gfx::Path leftArrow =
      arrow({W / 2 - 0.2 * c, H / 2 + 0.45 * k}, headWidth, headHeight, tailLength, tailThickness, +1);

  const gfx::Rect bodyRect{centre.x - c / 2, centre.y - k / 2, c, k};
  // The corner radius is tiny (0.5 for a body 40 wide), so the body reads as a sharp rectangle
  // softened by the round joins.
  const gfx::Path body = gfx::Path::roundedRect(bodyRect, c / 80);
  const double outer = 0.8 * k;
  const double inner = 0.7 * outer;
  const gfx::Path outerLens = gfx::Path::ellipse({centre.x - outer / 2, centre.y - outer / 2, outer, outer});
  const gfx::Path innerLens = gfx::Path::ellipse({centre.x - inner / 2, centre.y - inner / 2, inner, inner});

  // A trapezoid standing on the body's top edge: for 100 × 100 it is 32 wide at its base and 4.08
  // high, and its top is 4.48 narrower on each side.
  const double flashBase = 0.8 * c;
  const double flashInset = 0.14 * flashBase;
  const double flashHeight = 0.17 * k;
  const double top = bodyRect.y();
  gfx::Path flash;
  flash.moveTo({centre.x - flashBase / 2, top})
      .lineTo({centre.x - flashBase / 2 + flashInset, top - flashHeight})
      .lineTo({centre.x + flashBase / 2 - flashInset, top - flashHeight})
      .lineTo({centre.x + flashBase / 2, top})
      .close();

  auto paint = [&](const gfx::Path& path) {
    context.setFillColor(fill);
    context.fillPath(path);
    context.setStrokeColor(edge);
    context.setLineWidth(2);
    context.strokePath(path);
  };
  // Saving and restoring the state keeps the round caps and joins and the colours set here out of
  // later drawing in the same context.
  context.saveState();
  context.setLineCap(gfx::LineCap::Round);
  context.setLineJoin(gfx::LineJoin::Round);
  paint(rightArrow);
  paint(body);
  // The outer disc is filled with the edge colour and the smaller inner disc with the fill colour,
  // which leaves a ring.
  context.setFillColor(edge);
  context.fillPath(outerLens);
  context.setFillColor(fill);
  context.fillPath(innerLens);
  paint(flash);
  paint(leftArrow);
  context.restoreState();
}

// The base handling runs first, so isHighlighted() already reflects the touch when draw runs.
void VQCameraSwitchButton::touchesBegan(const ui::Touch& touch) {
  ui::Button::touchesBegan(touch);
  setNeedsDisplay();
}

void VQCameraSwitchButton::touchesMoved(const ui::Touch& touch) {
  ui::Button::touchesMoved(touch);
  setNeedsDisplay();
}

void VQCameraSwitchButton::touchesEnded(const ui::Touch& touch) {
  ui::Button::touchesEnded(touch);
  setNeedsDisplay();
}

void VQCameraSwitchButton::touchesCancelled(const ui::Touch& touch) {
  ui::Button::touchesCancelled(touch);
  setNeedsDisplay();
}
