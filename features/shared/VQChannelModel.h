#pragma once
// A server-given category that carries its own list request: id, display name, the list's request
// path and the type that request sends. Screens also build fixed local categories with it.
#include <optional>
#include <string>

#include "platform/base/ModelMapping.h"

struct VQChannelModel {
  std::optional<std::string> cId;    // "id"
  std::optional<std::string> title;  // "name"
  std::optional<std::string> ca;     // "ca": request path relative to the API base
  std::optional<std::string> type;   // "type": sent as "type" by the list request
  bool isSelected = false;           // "isSelected": a single-choice list's local mark

  static const base::KeyTable<VQChannelModel>& keyTable();
  bool operator==(const VQChannelModel& other) const { return keyTable().equal(*this, other); }
};
