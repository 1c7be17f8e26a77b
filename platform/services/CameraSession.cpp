/*
 * Holds one capture session's inputs and metadata outputs, and registers the session with the
 * shared Camera while it runs so Camera can push pictures to it. Each accepted frame becomes the
 * current frame, goes to the frame observer, then goes with Camera's decoded codes to every
 * output.
 */
#include "platform/services/CameraSession.h"

#include <algorithm>

#include "platform/services/Camera.h"
#include "platform/services/CameraDevice.h"
#include "platform/services/CameraMetadataOutput.h"

namespace services {

// Tells Camera the session is gone even when stopRunning was never called.
CameraSession::~CameraSession() { Camera::shared().sessionStopped(this); }

bool CameraSession::canAddInput(const std::shared_ptr<CameraDeviceInput>& input) const {
  if (!input) return false;
  // Inputs are compared by camera, not by input object, so two inputs made from the same camera
  // count as duplicates.
  return std::none_of(inputs_.begin(), inputs_.end(),
                      [&](const auto& existing) { return existing->device() == input->device(); });
}

bool CameraSession::addInput(const std::shared_ptr<CameraDeviceInput>& input) {
  if (!canAddInput(input)) return false;
  inputs_.push_back(input);
  return true;
}

void CameraSession::removeInput(const std::shared_ptr<CameraDeviceInput>& input) {
  inputs_.erase(std::remove(inputs_.begin(), inputs_.end(), input), inputs_.end());
}

bool CameraSession::addOutput(const std::shared_ptr<CameraMetadataOutput>& output) {
  if (!output || hasOutput(output.get())) return false;
  outputs_.push_back(output);
  output->setSession(shared_from_this());
  return true;
}

bool CameraSession::hasOutput(const CameraMetadataOutput* output) const {
  return std::any_of(outputs_.begin(), outputs_.end(), [&](const auto& o) { return o.get() == output; });
}

void CameraSession::commitConfiguration() {
  // A commit without a matching begin leaves the nesting count at zero but is still counted as
  // committed.
  if (configuring_ > 0) --configuring_;
  ++committed_;
}

void CameraSession::startRunning() {
  // Repeated starts or stops are ignored, so Camera hears each change once.
  if (running_) return;
  running_ = true;
  Camera::shared().sessionStarted(shared_from_this());
}

void CameraSession::stopRunning() {
  if (!running_) return;
  running_ = false;
  Camera::shared().sessionStopped(this);
}

void CameraSession::frameArrived(const gfx::ImagePtr& frame, const std::vector<CameraMetadataObject>& codes) {
  // A stopped session, or one with no camera input, ignores the frame and keeps its previous
  // current frame.
  if (!running_ || inputs_.empty()) return;
  currentFrame_ = frame;
  if (frameObserver_) frameObserver_(frame);
  const auto self = shared_from_this();
  // Iterates over a copy, so a change to outputs_ during an output's call cannot invalidate the
  // loop.
  for (const auto& output : std::vector(outputs_)) output->frameArrived(self, codes);
}

}  // namespace services
