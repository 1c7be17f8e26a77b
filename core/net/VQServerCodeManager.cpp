/*
 * Narrows parsed replies to dictionaries, giving back one shared empty dictionary for any other
 * body, so callers can tell the two apart by address.
 */
#include "core/net/VQServerCodeManager.h"

#include "platform/base/ProcessReset.h"

VQServerCodeManager& VQServerCodeManager::sharedInstance() {
  static VQServerCodeManager* manager = [] {
    auto* made = new VQServerCodeManager();  // lives for the process
    base::registerReset(base::ResetStage::Client, [made] {
      // A reset destroys and rebuilds the object in place, so a reference taken before the reset
      // still points at a live manager.
      made->~VQServerCodeManager();
      new (made) VQServerCodeManager();
    });
    return made;
  }();
  return *manager;
}

const base::Value* VQServerCodeManager::formatJSONRespone(const base::Value& body) const {
  return body.is_object() ? &body : nullptr;
}

const base::Value& VQServerCodeManager::emptyStandIn() {
  // This is allocated once and never freed, so its address stays fixed for standsForNoDictionary
  // to compare against.
  static const base::Value* const empty = new base::Value(base::Value::object());  // never changed
  return *empty;
}

const base::Value& VQServerCodeManager::validSuccess(const base::Value& body) const {
  const base::Value* dictionary = formatJSONRespone(body);
  return dictionary ? *dictionary : emptyStandIn();
}

bool VQServerCodeManager::standsForNoDictionary(const base::Value& reply) const { return &reply == &emptyStandIn(); }
