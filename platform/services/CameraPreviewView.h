#pragma once
// The camera's picture on screen (the platform's preview layer): shows the last frame its session
// captured, fitted by its video gravity. The connection's video orientation is kept for the screens
// to read; the frames given to the stand-in are already upright.
#include <memory>

#include "platform/gfx/Image.h"
#include "platform/services/CameraTypes.h"
#include "platform/ui/View.h"

namespace services {

class CameraSession;

enum class CameraVideoGravity { ResizeAspect, ResizeAspectFill, Resize };

class CameraPreviewView : public ui::View {
 public:
  static std::shared_ptr<CameraPreviewView> make(const std::shared_ptr<CameraSession>& session);

  std::shared_ptr<CameraSession> session() const { return session_.lock(); }
  CameraVideoGravity videoGravity() const { return gravity_; }
  void setVideoGravity(CameraVideoGravity gravity);

  // The preview's connection: it can always turn the picture.
  bool supportsVideoOrientation() const { return true; }
  CameraVideoOrientation videoOrientation() const { return orientation_; }
  void setVideoOrientation(CameraVideoOrientation orientation);

  // The frame shown now (none before the first one).
  gfx::ImagePtr currentFrame() const;
  // Frames shown since the preview was made.
  int framesShown() const { return framesShown_; }

  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
  std::string debugDetails() const override;

 private:
  void attach(const std::shared_ptr<CameraSession>& session);

  std::weak_ptr<CameraSession> session_;
  CameraVideoGravity gravity_ = CameraVideoGravity::ResizeAspect;
  CameraVideoOrientation orientation_ = CameraVideoOrientation::Portrait;
  int framesShown_ = 0;
};

}  // namespace services
