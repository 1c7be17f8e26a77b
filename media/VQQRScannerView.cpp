#include "media/VQQRScannerView.h"

#include <algorithm>

#include "platform/gfx/DrawingContext.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Screen.h"

namespace {

// The outline's layer (the platform's shape layer): strokes the scanner view's overlay, in the
// scanner view's coordinates, and takes no touches.
class ScanSquareOutlineView : public ui::View {
 public:
  ScanSquareOutlineView() {
    setUserInteractionEnabled(false);
    setOpaque(false);
  }

  void setOverlay(const VQQRScannerView::Overlay& overlay) {
    overlay_ = overlay;
    setNeedsDisplay();
  }

  void draw(gfx::DrawingContext& context, const gfx::Rect&) override {
    if (overlay_.path.size.isEmpty()) return;
    context.saveState();
    context.setAlpha(overlay_.opacity);
    context.setStrokeColor(overlay_.strokeColor);
    context.setLineWidth(overlay_.lineWidth);
    context.strokePath(gfx::Path::rect(overlay_.path));
    context.restoreState();
  }

 private:
  VQQRScannerView::Overlay overlay_;
};

}  // namespace

VQQRScannerView::VQQRScannerView() {
  // Made once with the view; the panes, added at each drawing, lie over it.
  overlayView_ = std::make_shared<ScanSquareOutlineView>();
  addSubview(overlayView_);
}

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
  overlayView_->setFrame(bounds());
  std::static_pointer_cast<ScanSquareOutlineView>(overlayView_)->setOverlay(overlay_);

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
