/*
 * Drives recording from the main run loop. openSession builds a CameraSession on the default
 * camera and a preview view over it. prepare checks that there is an input and permission, and
 * startRunning starts the camera only after a successful prepare. record opens a segment in the
 * RecordSession and starts a 30 Hz timer whose appendFrame hands the camera's current picture to
 * the session. pause stops the timer and ends the segment, passing the completion on to the
 * session.
 */
#include "platform/services/VideoRecorder.h"

#include "platform/base/RunLoop.h"
#include "platform/base/Timer.h"
#include "platform/services/Camera.h"
#include "platform/services/CameraDevice.h"
#include "platform/services/CameraPreviewView.h"
#include "platform/services/CameraSession.h"
#include "platform/services/RecordSession.h"
#include "platform/services/ServiceJournal.h"

namespace services {

std::shared_ptr<VideoRecorder> VideoRecorder::make() { return std::make_shared<VideoRecorder>(); }

// Stops the frame timer first so that no frame is appended during teardown, then stops the camera,
// then removes the preview from its view.
VideoRecorder::~VideoRecorder() {
  if (frameTimer_) frameTimer_->invalidate();
  if (captureSession_) captureSession_->stopRunning();
  if (previewLayer_) previewLayer_->removeFromSuperview();
}

std::string VideoRecorder::bestCaptureSessionPresetCompatibleWithAllDevices() {
  // With no camera, the lowest preset is reported.
  if (Camera::shared().devices().empty()) return CapturePreset::Low;
  return CapturePreset::P1280x720;
}

void VideoRecorder::setPreviewView(const std::shared_ptr<ui::View>& view) {
  previewView_ = view;
  if (!view) {
    if (previewLayer_) previewLayer_->removeFromSuperview();
    return;
  }
  if (previewLayer_) {
    // Index 0 puts the camera picture beneath the view's other subviews.
    view->insertSubview(previewLayer_, 0);
    previewViewFrameChanged();
  }
}

void VideoRecorder::previewViewFrameChanged() {
  auto view = previewView_.lock();
  if (view && previewLayer_) previewLayer_->setFrame(view->bounds());
}

void VideoRecorder::openSession() {
  // Calling this again keeps the existing capture session and preview.
  if (captureSession_) return;
  captureSession_ = std::make_shared<CameraSession>();
  // No input is added when the default device gives none, which prepare then reports as no camera.
  if (auto input = CameraDeviceInput::make(Camera::shared().defaultDevice())) captureSession_->addInput(input);
  previewLayer_ = CameraPreviewView::make(captureSession_);
  previewLayer_->setVideoGravity(CameraVideoGravity::ResizeAspectFill);
  setPreviewView(previewView_.lock());
}

bool VideoRecorder::prepare(std::optional<base::Error>* error) {
  openSession();
  std::optional<base::Error> failure;
  if (captureSession_->inputs().empty()) {
    failure = base::Error(kErrorDomain, kErrorNoCamera, "无法使用相机");
  } else if (Camera::shared().authorizationStatus() == CameraAuthorizationStatus::Denied ||
             Camera::shared().authorizationStatus() == CameraAuthorizationStatus::Restricted) {
    failure = base::Error(kErrorDomain, kErrorNotAuthorized, "没有使用相机的权限");
  }
  // A failed prepare also blocks startRunning until a later prepare succeeds.
  prepared_ = !failure;
  if (error) *error = failure;
  return prepared_;
}

void VideoRecorder::startRunning() {
  openSession();
  if (prepared_) captureSession_->startRunning();
}

void VideoRecorder::stopRunning() {
  if (captureSession_) captureSession_->stopRunning();
}

bool VideoRecorder::isRunning() const { return captureSession_ && captureSession_->isRunning(); }

void VideoRecorder::setSession(std::shared_ptr<RecordSession> session) {
  // While recording, the old session's segment is ended and a new one begins in the new session,
  // so frames keep flowing without a pause.
  if (recording_ && session_) session_->endSegment();
  session_ = std::move(session);
  if (recording_ && session_) {
    session_->beginSegment(videoConfiguration.size, videoConfiguration.bitrate, kFrameRate);
  }
}

gfx::ImagePtr VideoRecorder::cameraPicture() const {
  if (captureSession_ && captureSession_->isRunning() && captureSession_->currentFrame()) {
    return captureSession_->currentFrame();
  }
  // A 64×48 black picture stands in until the running camera has a frame.
  static const gfx::ImagePtr black = gfx::Image::filled(64, 48, gfx::Color::blackColor());
  return black;
}

void VideoRecorder::record() {
  if (recording_ || !session_) return;
  ServiceJournal::shared().record("VideoRecorder.record");
  recording_ = true;
  session_->beginSegment(videoConfiguration.size, videoConfiguration.bitrate, kFrameRate);
  std::weak_ptr<VideoRecorder> weak = weak_from_this();
  frameTimer_ = base::Timer::scheduled(1.0 / kFrameRate, true, [weak](base::Timer&) {
    if (auto self = weak.lock()) self->appendFrame();
  }, base::RunLoopMode::Common);
}

void VideoRecorder::appendFrame() {
  if (!recording_ || !session_) return;
  // A local copy is kept because the delegate may replace session_ during its call, and the limit
  // check must still refer to the session that got the frame.
  auto session = session_;
  session->appendFrame(cameraPicture());
  auto keep = shared_from_this();
  if (auto d = delegate.lock()) d->recorderDidAppendVideoFrame(*this, *session);
  // Compared in whole frames so that 240 frames at 30 per second end exactly at 8 s.
  const bool full = maxRecordDuration > 0 &&
                    session->duration() * kFrameRate + 1e-6 >= maxRecordDuration * kFrameRate;
  // Stops only if the delegate neither paused nor switched sessions in the meantime.
  if (full && recording_ && session_ == session) {
    pause();
    if (auto d = delegate.lock()) d->recorderDidCompleteSession(*this, *session);
  }
}

void VideoRecorder::pause(std::function<void()> completion) {
  recording_ = false;
  if (frameTimer_) frameTimer_->invalidate();
  frameTimer_.reset();
  // The session answers once its segments are written, this one's or an earlier one's.
  if (session_) return session_->endSegment(std::move(completion));
  // Without a session, the completion is still posted, so it runs on a later turn of the main
  // queue.
  base::RunLoop::main().post([completion = std::move(completion)] {
    if (completion) completion();
  });
}

}  // namespace services
