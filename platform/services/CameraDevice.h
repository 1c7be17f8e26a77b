#pragma once
// One camera of the simulated phone (the back or the front one), and the input a capture session
// takes from it. Cameras are made by Camera (the phone's set of cameras).
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/services/CameraTypes.h"

namespace services {

class CameraDevice {
 public:
  CameraDevice(CameraPosition position, std::string uniqueID);

  CameraPosition position() const { return position_; }
  const std::string& uniqueID() const { return uniqueID_; }
  // False once the phone no longer has this camera (Camera::setCameras without it).
  bool isConnected() const { return connected_; }
  void setConnected(bool connected) { connected_ = connected; }

  // The default video camera (the back one when there is one), if the phone has a camera.
  static std::shared_ptr<CameraDevice> defaultVideoDevice();

 private:
  CameraPosition position_;
  std::string uniqueID_;
  bool connected_ = true;
};

class CameraDeviceInput {
 public:
  static constexpr const char* kErrorDomain = "lumora.camera";
  static constexpr int64_t kDeviceNotAvailable = -11814;

  // An input of the camera; none (and the error, when asked for) for a missing or gone camera.
  static std::shared_ptr<CameraDeviceInput> make(const std::shared_ptr<CameraDevice>& device,
                                                 std::optional<base::Error>* error = nullptr);

  const std::shared_ptr<CameraDevice>& device() const { return device_; }

  explicit CameraDeviceInput(std::shared_ptr<CameraDevice> device) : device_(std::move(device)) {}

 private:
  std::shared_ptr<CameraDevice> device_;
};

}  // namespace services
