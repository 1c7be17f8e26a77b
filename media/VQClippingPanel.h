#pragma once
// The crop rectangle over the fitted image: the grid view that dims and draws it, and a dot handle at
// each corner. The handles live in the panel's superview (so they can reach over the panel's edges)
// and resize the rectangle, freely or along the fixed ratio's diagonal; a drag that starts inside
// the rectangle moves it, kept within the panel.
#include <memory>

#include "media/VQImageCropClippingCircle.h"
#include "media/VQImageCropGridLayar.h"
#include "media/VQImageCropRatio.h"
#include "platform/ui/View.h"

namespace ui {
class GestureRecognizer;
}

class VQClippingPanel : public ui::View {
 public:
  static constexpr double kHandleSide = 75;
  static constexpr double kAnimationDuration = 0.2;
  enum HandleTag : int { kTopLeft = 0, kBottomLeft = 1, kTopRight = 2, kBottomRight = 3 };

  // A panel with the frame (in the superview's coordinates), added to the superview with its
  // handles, the rectangle covering it.
  static std::shared_ptr<VQClippingPanel> initWithSuperview(const std::shared_ptr<ui::View>& superview,
                                                           const gfx::Rect& frame);
  explicit VQClippingPanel(const gfx::Rect& frame);

  const std::shared_ptr<VQImageCropGridLayar>& gridLayer() const { return gridLayer_; }
  const std::shared_ptr<VQImageCropClippingCircle>& ltView() const { return ltView_; }
  const std::shared_ptr<VQImageCropClippingCircle>& lbView() const { return lbView_; }
  const std::shared_ptr<VQImageCropClippingCircle>& rtView() const { return rtView_; }
  const std::shared_ptr<VQImageCropClippingCircle>& rbView() const { return rbView_; }

  void setBgColor(const gfx::Color& color);
  void setGridColor(const gfx::Color& color);

  const gfx::Rect& clippingRect() const { return clippingRect_; }
  void setClippingRect(const gfx::Rect& rect);
  void setClippingRect(const gfx::Rect& rect, bool animated);

  const std::shared_ptr<VQImageCropRatio>& clippingRatio() const { return clippingRatio_; }
  // The same object again (none and none included) changes nothing; any other re-fits the
  // rectangle, centred and animated.
  void setClippingRatio(std::shared_ptr<VQImageCropRatio> ratio);
  void clippingRatioDidChange();

  // Redraws the panel and its grid.
  void setNeedsDisplay();
  // Leaves the superview together with the four handles.
  void removeFromSuperview();

  std::shared_ptr<VQImageCropClippingCircle> clippingCircleWithTag(int tag);
  void panCircleView(ui::GestureRecognizer& recognizer);
  void panGridView(ui::GestureRecognizer& recognizer);

 private:
  // The height per width the rectangle keeps, 0 for a free rectangle: none without a ratio, and
  // none for a ratio of 0 or less (a zero term, or terms of opposite signs), which makes no shape (a
  // rectangle of no or of negative height). The fitting and the corner drags both follow it.
  double keptRatio() const;
  void placeHandles(const gfx::Rect& rect);
  std::shared_ptr<VQImageCropClippingCircle>& handle(int tag);

  std::shared_ptr<VQImageCropGridLayar> gridLayer_;
  std::shared_ptr<VQImageCropClippingCircle> ltView_, lbView_, rtView_, rbView_;
  std::shared_ptr<VQImageCropRatio> clippingRatio_;
  gfx::Rect clippingRect_;
  // The pan on the panel: whether it began inside the rectangle, and the rectangle then.
  bool panBeganInside_ = false;
  gfx::Rect panStartRect_;
};
