#pragma once
// Turns whatever a reply parsed to into the reply dictionary the screens read: a dictionary stays as
// it is, anything else (an array, a text, a number, null, no body) becomes an empty dictionary. It
// never fails, so every parsed reply reaches the success callback. Replies are looked at where they
// lie, never copied: a copy costs a walk of the whole reply per check.
#include "platform/base/Value.h"

class VQServerCodeManager {
 public:
  static VQServerCodeManager& sharedInstance();

  // The body itself when it is a dictionary, else a shared empty dictionary; the reference lives as
  // long as the body does.
  const base::Value& validSuccess(const base::Value& body) const;
  // The body when it is a dictionary, else none.
  const base::Value* formatJSONRespone(const base::Value& body) const;
  // YES when the reply dictionary is the empty one validSuccess gave for a body that was no
  // dictionary (a list, an empty body), where an empty dictionary the server sent is NO: a screen
  // that must tell an unreadable reply from a refusal asks it of the reply its callback received,
  // not of a copy.
  bool standsForNoDictionary(const base::Value& reply) const;

 private:
  VQServerCodeManager() = default;
  static const base::Value& emptyStandIn();
};
