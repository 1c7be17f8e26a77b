/*
 * Filters each frame's codes down to the types the client asked for and posts them to the delegate
 * on the main run loop. The available types depend on the session the output was added to, which
 * the output holds weakly. Setting types therefore fails until that session has a camera input. A
 * posted batch is checked against the session and output state again when the task runs.
 */
#include "platform/services/CameraMetadataOutput.h"

#include <algorithm>

#include "platform/base/RunLoop.h"
#include "platform/services/CameraSession.h"

namespace services {

const std::vector<std::string>& CameraMetadataOutput::supportedTypes() {
  // A function-local static, so the list is built once and the returned reference stays valid.
  static const std::vector<std::string> types = {
      CameraMetadataType::UPCE,         CameraMetadataType::Code39,     CameraMetadataType::Code39Mod43,
      CameraMetadataType::EAN13,        CameraMetadataType::EAN8,       CameraMetadataType::Code93,
      CameraMetadataType::Code128,      CameraMetadataType::PDF417,     CameraMetadataType::QRCode,
      CameraMetadataType::Aztec,        CameraMetadataType::Interleaved2of5, CameraMetadataType::ITF14,
      CameraMetadataType::DataMatrix,   CameraMetadataType::Codabar,    CameraMetadataType::GS1DataBar,
  };
  return types;
}

std::vector<std::string> CameraMetadataOutput::availableMetadataObjectTypes() const {
  const auto session = session_.lock();
  if (!session || session->inputs().empty()) return {};
  return supportedTypes();
}

// All or nothing: one unavailable type rejects the whole list. For example, asking for QRCode
// before the session has an input gives false and keeps the old list. An empty list always
// succeeds and stops all delivery.
bool CameraMetadataOutput::setMetadataObjectTypes(std::vector<std::string> types) {
  const auto available = availableMetadataObjectTypes();
  for (const auto& type : types) {
    if (std::find(available.begin(), available.end(), type) == available.end()) return false;
  }
  types_ = std::move(types);
  return true;
}

void CameraMetadataOutput::frameArrived(const std::shared_ptr<CameraSession>& session,
                                        const std::vector<CameraMetadataObject>& codes) {
  std::vector<CameraMetadataObject> recognised;
  for (const auto& code : codes) {
    if (std::find(types_.begin(), types_.end(), code.type) != types_.end()) recognised.push_back(code);
  }
  // Nothing is posted for a frame with no wanted codes, or when there is no delegate.
  if (recognised.empty() || !delegate_) return;
  // Weak captures, so a queued delivery keeps neither the session nor the output alive and skips
  // ones destroyed before it runs.
  std::weak_ptr<CameraSession> weakSession = session;
  std::weak_ptr<CameraMetadataOutput> weakSelf = weak_from_this();
  base::RunLoop::main().post([weakSelf, weakSession, recognised = std::move(recognised)] {
    const auto self = weakSelf.lock();
    const auto session = weakSession.lock();
    // A stopped session delivers nothing more, even for frames read before it stopped.
    if (!self || !session || !session->isRunning() || !session->hasOutput(self.get()) || !self->delegate_) return;
    const Delegate delegate = self->delegate_;  // the delegate may replace itself while it runs
    delegate(recognised);
  });
}

}  // namespace services
