#pragma once
// One notice of the notice lists (an element of "data" of the list at the notice tool's path).
// The last row's id is the next page's "last_id".
#include <cstdint>
#include <string>

#include "platform/base/ModelMapping.h"

struct VQNoticeBoardCellModel {
  std::string ca;           // "ca": carried
  std::string noticeID;     // "id"
  std::string icon;         // "twoicon": the row icon's address
  std::string title;        // "title"
  std::string intro;        // "type_name": shown under the title; the detail's title
  std::string timeStamp;    // "time": whole seconds since 1970 as decimal text
  bool isRead = false;      // "browsed": a number or text taken by its truth value
  int64_t type = 0;         // "type": 1 and 2 pick the marker's colour
  std::string publisherId;  // "createby"

  static const base::KeyTable<VQNoticeBoardCellModel>& keyTable();
  bool operator==(const VQNoticeBoardCellModel& other) const { return keyTable().equal(*this, other); }
};
