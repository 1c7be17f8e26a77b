#include "platform/ui/Renderer.h"

#include "platform/base/Background.h"
#include "platform/gfx/BitmapContext.h"
#include "platform/gfx/DisplayList.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace ui {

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
  context.translate(-(b.x() + b.width() / 2), -(b.y() + b.height() / 2));
  context.setAlpha(context.state().alpha * view.alpha());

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
  for (auto& sub : std::vector(view.subviews())) drawView(context, *sub);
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
  context.restoreState();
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
