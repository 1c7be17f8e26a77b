#include "media/VQQRScannerView.h"

#include <algorithm>

#include "platform/gfx/DrawingContext.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Screen.h"

gfx::Rect VQQRScannerView::innerRectForBounds(const gfx::Rect& bounds) {
  gfx::Rect r(bounds.x() + kMargin, bounds.y() + kMargin, bounds.size.width - 2 * kMargin,
              bounds.size.height - 2 * kMargin);
  const double m = std::min(r.size.width, r.size.height);
  if (r.size.width != m) {
    // Wider than tall: the square sits 50 further right.
    r.origin.x += kMargin;
    r.size.width = m;
  } else if (r.size.height != m) {
    // Taller than wide: a little above the middle.
    r.origin.y += (bounds.size.height - m) / 2 - bounds.size.height / 6;
    r.size.height = m;
  }
  r.origin.y += kDownShift;
  return r;
}

void VQQRScannerView::layoutSubviews() {
  ui::View::layoutSubviews();
  // The platform draws the view when it first shows and whenever its size changes.
  if (bounds() != drawnBounds_) redraw();
}

void VQQRScannerView::redraw() {
  drawnBounds_ = bounds();
  ++drawCount_;
  setNeedsDisplay();
  innerViewRect_ = innerRectForBounds(bounds());
  if (auto d = delegate.lock()) d->loadView(innerViewRect_);
  overlay_.path = innerViewRect_;

  // A redraw replaces the earlier panes rather than stacking more of them.
  for (const auto& pane : dimming_) pane->removeFromSuperview();
  dimming_.clear();
  const gfx::Rect screen = ui::Screen::main().bounds();
  const double W = screen.size.width;
  const double H = screen.size.height;
  const gfx::Rect& r = innerViewRect_;
  const gfx::Rect panes[] = {
      {0, 0, W, r.y()},
      {0, r.y(), kMargin, H},
      {W - kMargin, r.y(), kMargin, H},
      {kMargin, r.y() + r.size.height, W - 2 * kMargin, H - r.y() - r.size.height},
  };
  for (const gfx::Rect& frame : panes) {
    auto pane = std::make_shared<ui::View>(frame);
    pane->setBackgroundColor(gfx::Color::blackColor());
    pane->setAlpha(0.5);
    pane->setUserInteractionEnabled(false);
    addSubview(pane);
    dimming_.push_back(pane);
  }
}

void VQQRScannerView::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  if (overlay_.path.size.isEmpty()) return;
  context.saveState();
  context.setAlpha(overlay_.opacity);
  context.setStrokeColor(overlay_.strokeColor);
  context.setLineWidth(overlay_.lineWidth);
  context.strokePath(gfx::Path::rect(overlay_.path));
  context.restoreState();
}
