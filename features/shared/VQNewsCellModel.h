#pragma once
// One news or activity row as the server sends it in every list of news-like items. The read mark
// is never sent: a list that keeps read marks stores them itself.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/ModelMapping.h"

struct VQNewsCellModel {
  std::optional<std::string> newsID;       // "id"
  std::optional<std::string> cover;        // "img": cover picture URL
  std::optional<std::string> title;        // "title"
  std::optional<std::string> date;         // "date": display text, shown as sent
  std::optional<std::string> origin;       // "origin": publisher, shown when branch is empty
  std::optional<std::string> url;          // "outurl": non-empty opens a plain web page
  bool isRead = false;                     // never read from JSON
  bool isTop = false;                      // "stick"
  int64_t numberOfComments = 0;            // "comments_count", number or numeric text
  int64_t type = 0;                        // "type": 1 news, 2 activity
  std::optional<std::string> checkStatus;  // "pass": "0" under review, "1" passed, "2" rejected
  std::optional<std::string> branch;       // "type_name": shown instead of origin when non-empty
  std::optional<std::string> branchColor;  // "type_color": six hex digits, no "#"

  static const base::KeyTable<VQNewsCellModel>& keyTable();
  bool operator==(const VQNewsCellModel& other) const { return keyTable().equal(*this, other); }
};
