/*
 * Holds the simulated camera's access decision, its devices and the capture sessions that are
 * running, and feeds pictures to those sessions. deliverPicture reads the codes in a picture and
 * passes the frame to every running session, or keeps it as pending when none runs. sessionStarted
 * registers a session and hands it the pending picture. Sessions are held weakly and must report
 * through sessionStarted and sessionStopped. A services reset rebuilds the camera in place with
 * both devices and no sessions.
 */
#include "platform/base/RunLoopTurns.h"
#include "platform/services/Camera.h"

#include <algorithm>

#include "platform/base/ProcessReset.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/QRCode.h"
#include "platform/services/CameraSession.h"

namespace services {
namespace {

// Code types with no platform metadata type give none, and readCodes drops those codes.
std::optional<std::string> metadataType(gfx::CodeType type) {
  switch (type) {
    case gfx::CodeType::QR: return CameraMetadataType::QRCode;
    // The platform reports UPC-A and book numbers as the EAN-13 codes they are printed as.
    case gfx::CodeType::EAN13:
    case gfx::CodeType::UPCA:
    case gfx::CodeType::ISBN13:
    case gfx::CodeType::ISBN10: return CameraMetadataType::EAN13;
    case gfx::CodeType::EAN8: return CameraMetadataType::EAN8;
    case gfx::CodeType::UPCE: return CameraMetadataType::UPCE;
    case gfx::CodeType::Code39: return CameraMetadataType::Code39;
    case gfx::CodeType::Code93: return CameraMetadataType::Code93;
    case gfx::CodeType::Code128: return CameraMetadataType::Code128;
    case gfx::CodeType::Interleaved2of5: return CameraMetadataType::Interleaved2of5;
    case gfx::CodeType::Codabar: return CameraMetadataType::Codabar;
    case gfx::CodeType::DataBar: return CameraMetadataType::GS1DataBar;
    case gfx::CodeType::PDF417: return CameraMetadataType::PDF417;
    case gfx::CodeType::Aztec: return CameraMetadataType::Aztec;
    case gfx::CodeType::Other: break;
  }
  return std::nullopt;
}

}  // namespace

Camera& Camera::shared() {
  static Camera* camera = [] {
    auto* made = new Camera();  // lives for the process
    // Back to a newly made one, in place: references to it stay good.
    base::registerReset(base::ResetStage::Services, [made] {
      made->~Camera();
      new (made) Camera();
    });
    return made;
  }();
  return *camera;
}

// A new camera has both a back and a front device.
Camera::Camera() { setCameras(true, true); }

void Camera::requestAccess(std::function<void(bool granted)> reply) {
  // Only the first request decides, from grantsWhenAsked_. Later requests answer the stored status
  // without counting another ask.
  if (status_ == CameraAuthorizationStatus::NotDetermined) {
    ++timesAsked_;
    status_ = grantsWhenAsked_ ? CameraAuthorizationStatus::Authorized : CameraAuthorizationStatus::Denied;
  }
  const bool granted = status_ == CameraAuthorizationStatus::Authorized;
  // The reply always comes later on the main queue, even when the status was decided before.
  if (reply) base::RunLoop::main().post([reply = std::move(reply), granted] { reply(granted); });
}

void Camera::setCameras(bool back, bool front) {
  // Devices being replaced are marked disconnected first, so holders of the old devices can see
  // they are gone.
  for (const auto& device : devices_) device->setConnected(false);
  devices_.clear();
  if (back) devices_.push_back(std::make_shared<CameraDevice>(CameraPosition::Back, "camera.back"));
  if (front) devices_.push_back(std::make_shared<CameraDevice>(CameraPosition::Front, "camera.front"));
}

std::shared_ptr<CameraDevice> Camera::device(CameraPosition position) const {
  for (const auto& device : devices_) {
    if (device->position() == position) return device;
  }
  return nullptr;
}

std::shared_ptr<CameraDevice> Camera::defaultDevice() const {
  // The back camera is preferred; the front camera is used only when there is no back one.
  if (auto back = device(CameraPosition::Back)) return back;
  return device(CameraPosition::Front);
}

std::vector<CameraMetadataObject> Camera::readCodes(const gfx::Image& picture) {
  std::vector<CameraMetadataObject> objects;
  for (auto& code : gfx::QRCode::decode(picture)) {
    if (auto type = metadataType(code.type)) objects.push_back({*type, std::move(code.text), code.bounds});
  }
  return objects;
}

size_t Camera::deliverPicture(const gfx::ImagePtr& picture) {
  if (!picture) return 0;
  const auto sessions = runningSessions();
  // With no running session the picture is kept, replacing an earlier pending one, and 0 frames
  // count as delivered.
  if (sessions.empty()) {
    pending_ = picture;
    return 0;
  }
  pending_ = nullptr;
  const auto codes = readCodes(*picture);
  // Reading the codes is the camera's own work; what the app's outputs make of the frame is a turn
  // of the app's, as the delegates' calls on the main queue are on a phone.
  base::TimedTurn turn("a camera frame");
  // Every session gets the same picture and the same code list, read once.
  for (const auto& session : sessions) session->frameArrived(picture, codes);
  return sessions.size();
}

void Camera::sessionStarted(const std::shared_ptr<CameraSession>& session) {
  running_.push_back(session);
  // Only the first session to start after a picture was kept receives it; it is cleared before the
  // hand-off.
  if (pending_) {
    const gfx::ImagePtr picture = std::move(pending_);
    pending_ = nullptr;
    session->frameArrived(picture, readCodes(*picture));
  }
}

void Camera::sessionStopped(const CameraSession* session) {
  // Sessions that have expired are removed here as well as the one that stopped.
  std::erase_if(running_, [&](const std::weak_ptr<CameraSession>& weak) {
    const auto locked = weak.lock();
    return !locked || locked.get() == session;
  });
}

std::vector<std::shared_ptr<CameraSession>> Camera::runningSessions() const {
  std::vector<std::shared_ptr<CameraSession>> sessions;
  for (const auto& weak : running_) {
    // Registered sessions that have expired or are not running are skipped.
    if (auto session = weak.lock(); session && session->isRunning()) sessions.push_back(session);
  }
  return sessions;
}

size_t Camera::runningSessionCount() const { return runningSessions().size(); }

// Answers an error text for a missing file or one that is not a picture, and none once the picture
// has been given to the camera. The error_code overload keeps a failing file check from throwing.
std::optional<std::string> deliverCameraPictureFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return "no such file: " + path.string();
  const gfx::ImagePtr picture = gfx::Image::fromFile(path);
  if (!picture) return "not a picture: " + path.string();
  Camera::shared().deliverPicture(picture);
  return std::nullopt;
}

}  // namespace services
