#include "platform/services/HotPatch.h"

#include "platform/services/ServiceJournal.h"

namespace services {

HotPatch& HotPatch::shared() {
  static HotPatch* service = new HotPatch();  // lives for the process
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
  userData_ = userData.is_object() ? userData : base::Value::object();
  ServiceJournal::shared().record("HotPatch.setUserData");
}

void HotPatch::sync() {
  ++syncCount_;
  ServiceJournal::shared().record("HotPatch.sync");
}

}  // namespace services
