#pragma once
// One tool of the management hub, an element of "data" of "App/Manage". The hub opens the tool by
// its code and hands some tools the whole item (the notice board reads its path and unread count).
#include <cstdint>
#include <string>

#include "platform/base/ModelMapping.h"

struct VQManagerHomeCellModel {
  std::string icon;             // "twoicon": the icon's address
  std::string title;            // "name"
  int64_t code = 0;             // "code": a number or numeric text; written back as decimal text
  std::string downloadURL;      // "ios": carried only
  std::string appURL;           // "ios_schemes": carried only
  std::string ca;               // "ca": the tool's request path
  std::string type;             // "type": carried only
  int64_t numberOfUnread = 0;   // "unbrowsed": the notices' unread count for code 1011

  static const base::KeyTable<VQManagerHomeCellModel>& keyTable();
  bool operator==(const VQManagerHomeCellModel& other) const { return keyTable().equal(*this, other); }
};
