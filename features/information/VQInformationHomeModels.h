#pragma once
// The header content a channel list's reply may carry: banner pictures and shortcut buttons.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/ModelMapping.h"

struct VQInformationHomeBannerModel {
  std::optional<std::string> bannerID;  // "id": the detail page's id
  std::optional<std::string> image;     // "img": picture URL
  std::optional<std::string> title;     // "title": caption
  int64_t type = 0;                     // "type": the detail page's kind
  std::optional<std::string> url;       // "outurl": non-empty opens a web page

  static const base::KeyTable<VQInformationHomeBannerModel>& keyTable();
  bool operator==(const VQInformationHomeBannerModel& other) const { return keyTable().equal(*this, other); }
};

struct VQInformationHomeButtonModel {
  std::optional<std::string> ca;     // "ca": request path handed to the study-material home
  std::optional<std::string> image;  // "img": button picture URL
  std::optional<std::string> title;  // "title"
  std::optional<std::string> type;   // "type_id"

  static const base::KeyTable<VQInformationHomeButtonModel>& keyTable();
  bool operator==(const VQInformationHomeButtonModel& other) const { return keyTable().equal(*this, other); }
};

// One channel of the information tab.
struct VQInformationTagModel {
  std::optional<std::string> ca;     // "ca": request path of the channel list
  std::optional<std::string> type;   // "type": sent as "type" by the channel list
  std::optional<std::string> tagID;  // "id"
  std::optional<std::string> title;  // "name"

  static const base::KeyTable<VQInformationTagModel>& keyTable();
  bool operator==(const VQInformationTagModel& other) const { return keyTable().equal(*this, other); }
};
