#include "core/net/VQServerCodeManager.h"

#include "platform/base/ProcessReset.h"

VQServerCodeManager& VQServerCodeManager::sharedInstance() {
  static VQServerCodeManager* manager = [] {
    auto* made = new VQServerCodeManager();  // lives for the process
    base::registerReset(base::ResetStage::Client, [made] {
      made->~VQServerCodeManager();
      new (made) VQServerCodeManager();
    });
    return made;
  }();
  return *manager;
}

std::optional<base::Value> VQServerCodeManager::formatJSONRespone(const std::optional<base::Value>& body) const {
  if (body && body->is_object()) return body;
  return std::nullopt;
}

VQServerCodeManager::ReplyBlock VQServerCodeManager::validSuccess(const std::optional<base::Value>& body) const {
  base::Value dictionary = formatJSONRespone(body).value_or(base::Value::object());
  return [dictionary = std::move(dictionary)](const std::shared_ptr<net::HttpTask>&, const base::Value&) {
    return dictionary;
  };
}
