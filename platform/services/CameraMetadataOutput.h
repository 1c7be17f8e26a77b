#pragma once
// The capture output that reads machine-readable codes in the camera's frames and hands them to its
// delegate on the main queue, only those of the types it was told to recognise.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/CameraTypes.h"

namespace services {

class CameraSession;

class CameraMetadataOutput : public std::enable_shared_from_this<CameraMetadataOutput> {
 public:
  using Delegate = std::function<void(const std::vector<CameraMetadataObject>& objects)>;

  // Every type the phone's reader offers, in the platform's order.
  static const std::vector<std::string>& supportedTypes();

  // Empty until the output belongs to a session that has a camera input, as on the platform.
  std::vector<std::string> availableMetadataObjectTypes() const;
  const std::vector<std::string>& metadataObjectTypes() const { return types_; }
  // The platform refuses a type that is not available: false, and the earlier list stays.
  bool setMetadataObjectTypes(std::vector<std::string> types);

  // Called on the main queue with the codes of one frame, in the reader's order. The delegate is
  // the screen's business to hold weakly.
  void setMetadataObjectsDelegate(Delegate delegate) { delegate_ = std::move(delegate); }

  // From the session: the recognised codes of a frame go to the delegate on a later turn of the
  // main queue, unless the session has stopped (or dropped this output) by then.
  void frameArrived(const std::shared_ptr<CameraSession>& session, const std::vector<CameraMetadataObject>& codes);
  void setSession(const std::shared_ptr<CameraSession>& session) { session_ = session; }

 private:
  std::weak_ptr<CameraSession> session_;
  std::vector<std::string> types_;
  Delegate delegate_;
};

}  // namespace services
