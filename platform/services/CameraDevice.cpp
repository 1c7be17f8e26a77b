/*
 * Builds camera objects and their session inputs. The default video camera is whatever Camera's
 * phone-wide set picks at the time of the call, so it follows Camera::setCameras.
 */
#include "platform/services/CameraDevice.h"

#include "platform/services/Camera.h"

namespace services {

CameraDevice::CameraDevice(CameraPosition position, std::string uniqueID)
    : position_(position), uniqueID_(std::move(uniqueID)) {}

std::shared_ptr<CameraDevice> CameraDevice::defaultVideoDevice() { return Camera::shared().defaultDevice(); }

std::shared_ptr<CameraDeviceInput> CameraDeviceInput::make(const std::shared_ptr<CameraDevice>& device,
                                                           std::optional<base::Error>* error) {
  // An input is made only for an existing, still connected camera. Otherwise the error goes into
  // the caller's slot when one was given, and the result is null.
  if (device && device->isConnected()) return std::make_shared<CameraDeviceInput>(device);
  if (error) *error = base::Error(kErrorDomain, kDeviceNotAvailable, "Cannot use the camera");
  return nullptr;
}

}  // namespace services
