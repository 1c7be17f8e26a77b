#pragma once
// The simulated phone's cameras: the video permission, which cameras the phone has, and what they
// see. The picture a test or the console gives is the frame every running capture session sees
// next; its codes are read with a real QR/bar-code reader. Used on the main thread.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/services/CameraDevice.h"
#include "platform/services/CameraTypes.h"

namespace services {

class CameraSession;

class Camera {
 public:
  static Camera& shared();

  // --- Permission. Not determined until the user is asked (or a test sets it).
  CameraAuthorizationStatus authorizationStatus() const { return status_; }
  void setAuthorizationStatus(CameraAuthorizationStatus status) { status_ = status; }
  // What the user answers when asked; granting by default.
  void setAnswerWhenAsked(bool grants) { grantsWhenAsked_ = grants; }
  // Asks the user only while the permission is not determined; the permission becomes authorised or
  // denied by the answer. The reply (whether authorised) comes on a later turn of the main queue.
  void requestAccess(std::function<void(bool granted)> reply);
  int timesAsked() const { return timesAsked_; }

  // --- Cameras. A phone has a back and a front camera unless a test says otherwise.
  void setCameras(bool back, bool front);
  const std::vector<std::shared_ptr<CameraDevice>>& devices() const { return devices_; }
  std::shared_ptr<CameraDevice> device(CameraPosition position) const;
  // The back camera, else the front one, else none.
  std::shared_ptr<CameraDevice> defaultDevice() const;

  // --- Frames. The picture is what the camera sees now: every running session shows it and reads
  // its codes. With no session running it is kept as the next frame and shown to the next session
  // that starts (replacing a picture kept earlier). Answers how many sessions saw it now.
  size_t deliverPicture(const gfx::ImagePtr& picture);
  bool hasPendingPicture() const { return pending_ != nullptr; }
  // The codes the reader finds in a picture, as the metadata output reports them (types it cannot
  // name left out).
  static std::vector<CameraMetadataObject> readCodes(const gfx::Image& picture);

  // From the sessions.
  void sessionStarted(const std::shared_ptr<CameraSession>& session);
  void sessionStopped(const CameraSession* session);
  size_t runningSessionCount() const;

 private:
  Camera();
  std::vector<std::shared_ptr<CameraSession>> runningSessions() const;

  CameraAuthorizationStatus status_ = CameraAuthorizationStatus::NotDetermined;
  bool grantsWhenAsked_ = true;
  int timesAsked_ = 0;
  std::vector<std::shared_ptr<CameraDevice>> devices_;
  std::vector<std::weak_ptr<CameraSession>> running_;
  gfx::ImagePtr pending_;
};

// The console's "scan FILE": the picture in the file becomes the camera's next frame (see
// Camera::deliverPicture). None when done, else the reason ("not a picture: ...").
std::optional<std::string> deliverCameraPictureFile(const std::filesystem::path& path);

}  // namespace services
