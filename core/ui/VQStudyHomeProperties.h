#pragma once
// What the study category homes offer the screens that open them without seeing the study feature
// (the news list's header buttons open the materials home, VQScreenNames::kStudyDataHome): the tile
// they show. Such an opener fills only the request path and the title.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/ModelMapping.h"

// A study tile as the server describes it.
struct VQStudyHomeCellModel {
  std::optional<std::string> icon;         // "twoicon": the tile picture's address
  std::optional<std::string> title;        // "name": becomes the title of the screen the tile opens
  int64_t code = 0;                        // "code": what a tap opens
  std::optional<std::string> downloadURL;  // "ios"
  std::optional<std::string> appURL;       // "ios_schemes"
  bool showUnreadIcon = false;             // "noread"
  std::optional<std::string> ca;           // "ca": request path of the tile's category list
  std::optional<std::string> type;         // "type": carried as sent

  bool operator==(const VQStudyHomeCellModel&) const = default;
  static const base::KeyTable<VQStudyHomeCellModel>& keyTable();
};

class VQStudyHomeProperties {
 public:
  virtual ~VQStudyHomeProperties() = default;

  VQStudyHomeCellModel model;  // set by the opener before the screen's view loads
};
