#pragma once
// The scanner's camera view: a clear square in the middle with a light outline, the surround dimmed
// by four half-transparent black panes. The square is worked out each time the view draws (first
// display, a change of size, a rotation) and handed to the delegate. The outline is a layer of its
// own over the view's content, so a camera picture put in under it (at the bottom of the subviews)
// leaves the outline and the panes showing over the picture.
#include <memory>

#include "media/VQQRScannerViewDelegate.h"
#include "platform/gfx/Color.h"
#include "platform/ui/View.h"

class VQQRScannerView : public ui::View {
 public:
  static constexpr double kMargin = 50;
  static constexpr double kDownShift = 15;

  // The clear square, in this view's coordinates, of the last drawing.
  const gfx::Rect& innerViewRect() const { return innerViewRect_; }
  std::weak_ptr<VQQRScannerViewDelegate> delegate;

  // The outline (the platform's shape layer): clear fill, light grey 1 pt solid stroke at 0.5.
  struct Overlay {
    gfx::Rect path;
    gfx::Color strokeColor = gfx::Color::lightGrayColor();
    double lineWidth = 1;
    double opacity = 0.5;
  };
  const Overlay& overlay() const { return overlay_; }
  // The layer that strokes the outline.
  const std::shared_ptr<ui::View>& overlayView() const { return overlayView_; }
  // The four dimming panes in the order top, left, right, bottom.
  const std::vector<std::shared_ptr<ui::View>>& dimmingViews() const { return dimming_; }
  int drawCount() const { return drawCount_; }

  // The square for bounds of the given size (the drawing rule, apart from the view).
  static gfx::Rect innerRectForBounds(const gfx::Rect& bounds);

  // Draws again now (the scanner calls it before a rotation).
  void redraw();

  VQQRScannerView();

  void layoutSubviews() override;

 private:
  gfx::Rect innerViewRect_;
  gfx::Rect drawnBounds_{0, 0, -1, -1};
  Overlay overlay_;
  std::shared_ptr<ui::View> overlayView_;
  std::vector<std::shared_ptr<ui::View>> dimming_;
  int drawCount_ = 0;
};
