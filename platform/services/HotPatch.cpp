/*
 * Holds the hot-patch settings the client passes in (application key, public key, user data) and
 * counts sync calls. Each setter and sync records its call name in the shared ServiceJournal. The
 * single shared instance is rebuilt in place when the process's services are reset.
 */
#include "platform/services/HotPatch.h"

#include "platform/base/ProcessReset.h"
#include "platform/services/ServiceJournal.h"

namespace services {

HotPatch& HotPatch::shared() {
  // The object is made once on first use and never freed; the reset registered below runs its
  // destructor and constructor at the same address.
  static HotPatch* service = [] {
    auto* made = new HotPatch();  // lives for the process
    // Back to a newly made one, in place: references to it stay good.
    base::registerReset(base::ResetStage::Services, [made] {
      made->~HotPatch();
      new (made) HotPatch();
    });
    return made;
  }();
  return *service;
}

void HotPatch::start(const std::string& appKey) {
  appKey_ = appKey;
  ServiceJournal::shared().record("HotPatch.start");
}

void HotPatch::setPublicKey(const std::string& pemPublicKey) {
  publicKey_ = pemPublicKey;
  ServiceJournal::shared().record("HotPatch.setPublicKey");
}

void HotPatch::setUserData(const base::Value& userData) {
  // Anything other than an object, including null, leaves an empty object rather than the value
  // passed in.
  userData_ = userData.is_object() ? userData : base::Value::object();
  ServiceJournal::shared().record("HotPatch.setUserData");
}

void HotPatch::sync() {
  // Only counts the request; nothing else changes.
  ++syncCount_;
  ServiceJournal::shared().record("HotPatch.sync");
}

}  // namespace services
