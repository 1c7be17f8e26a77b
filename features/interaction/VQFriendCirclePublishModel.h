#pragma once
// One friend-circle post while it is composed, and the body of "Moments/Create". Every field goes
// out, under its wire name; a field without a value goes out as a null entry, which the form
// encoding sends as the bare field name. The tags go out as their ids joined by ",".
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/interaction/VQChannelCompactGridModel.h"
#include "platform/base/Value.h"

struct VQFriendCirclePublishModel {
  std::optional<std::string> token;
  std::optional<std::string> type;
  std::optional<std::string> content;   // trimmed; absent when nothing was typed
  std::optional<std::string> img_type;  // "1" pictures, "2" short video, "3" long video
  std::optional<std::string> img;       // stored paths joined by ";"
  std::optional<std::string> video;
  std::optional<std::string> videoThumb;
  std::optional<std::string> location;
  std::optional<std::string> longitude;
  std::optional<std::string> latitude;
  std::optional<std::string> anon;
  std::vector<VQChannelCompactGridModel> tagArray;

  // Property name → wire name, for the fields whose names differ or that the server knows by name;
  // a field not listed goes out under its own name.
  static const std::vector<std::pair<const char*, const char*>>& keyPaths();
  // The ids of the tags joined by "," ("" for none).
  static std::string tagsText(const std::vector<VQChannelCompactGridModel>& tags);
  base::Value parameters() const;
};
