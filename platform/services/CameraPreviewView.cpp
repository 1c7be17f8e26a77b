/*
 * Draws the latest frame of its capture session, scaled by the video gravity and centred. The view
 * installs itself as the session's frame observer, which counts frames and requests a redraw. When
 * drawing, it reads the frame back from the session, so it holds no picture of its own.
 */
#include "platform/services/CameraPreviewView.h"

#include <algorithm>

#include "platform/gfx/DrawingContext.h"
#include "platform/services/CameraSession.h"

namespace services {

std::shared_ptr<CameraPreviewView> CameraPreviewView::make(const std::shared_ptr<CameraSession>& session) {
  auto view = std::make_shared<CameraPreviewView>();
  view->attach(session);
  return view;
}

// Replaces any frame observer the session already had, so only the last preview attached to a
// session hears of its frames.
void CameraPreviewView::attach(const std::shared_ptr<CameraSession>& session) {
  session_ = session;
  if (!session) return;
  // The session keeps the observer, so the observer captures the view weakly rather than keeping
  // it alive.
  std::weak_ptr<CameraPreviewView> weakSelf = weakThis<CameraPreviewView>();
  session->setFrameObserver([weakSelf](const gfx::ImagePtr&) {
    if (auto self = weakSelf.lock()) {
      ++self->framesShown_;
      self->setNeedsDisplay();
    }
  });
}

void CameraPreviewView::setVideoGravity(CameraVideoGravity gravity) {
  gravity_ = gravity;
  setNeedsDisplay();
}

void CameraPreviewView::setVideoOrientation(CameraVideoOrientation orientation) {
  orientation_ = orientation;
  setNeedsDisplay();
}

gfx::ImagePtr CameraPreviewView::currentFrame() const {
  const auto s = session_.lock();
  return s ? s->currentFrame() : nullptr;
}

void CameraPreviewView::draw(gfx::DrawingContext& context, const gfx::Rect& rect) {
  const gfx::ImagePtr frame = currentFrame();
  if (!frame) return;
  const gfx::Size box = bounds().size;
  const gfx::Size size = frame->size();
  // A zero-size frame would divide by zero, and a zero-size box has nothing to show.
  if (size.isEmpty() || box.isEmpty()) return;
  // Example: a 400x300 frame in a 200x200 box gives sx 0.5 and sy about 0.667. ResizeAspect uses
  // 0.5 for both, giving 200x150 placed 25 down. ResizeAspectFill uses 0.667, giving about 267x200
  // with the overflow clipped. Resize keeps both and stretches.
  double sx = box.width / size.width;
  double sy = box.height / size.height;
  if (gravity_ == CameraVideoGravity::ResizeAspect) sx = sy = std::min(sx, sy);
  if (gravity_ == CameraVideoGravity::ResizeAspectFill) sx = sy = std::max(sx, sy);
  const double w = size.width * sx;
  const double h = size.height * sy;
  // State is saved so the clip that cuts off aspect-fill overflow ends with this draw.
  context.saveState();
  context.clipToRect({0, 0, box.width, box.height});
  context.drawImage(frame, {(box.width - w) / 2, (box.height - h) / 2, w, h});
  context.restoreState();
}

std::string CameraPreviewView::debugDetails() const {
  const gfx::ImagePtr frame = currentFrame();
  if (!frame) return "camera=no picture";
  return "camera=" + std::to_string(frame->pixelWidth()) + "x" + std::to_string(frame->pixelHeight()) + " picture";
}

}  // namespace services
