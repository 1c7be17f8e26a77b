#pragma once
// One of the user's comments as "我的评论" lists it: the commented item (id, cover, title, date,
// kind) and the comment, with the row sizes measured once when its page arrives.
#include <optional>
#include <string>

#include "platform/base/ModelMapping.h"

struct VQMyCommentModel {
  std::optional<std::string> newsID;            // "id": the commented item, paging key
  std::optional<std::string> comment;           // "content"
  std::optional<std::string> cover;             // "img"
  std::optional<std::string> title;             // "title": empty, the row does not open
  std::optional<std::string> date;              // "date", shown as sent
  std::optional<std::string> origin;            // never sent
  std::optional<std::string> numberOfComments;  // never sent
  std::optional<std::string> type;              // "type": "1" news, "2" activity

  double myCommentLabelHeight = 0;
  double dateLabelWidth = 0;
  double commentNumLabelWidth = 0;
  double cellHeight = 0;

  static const base::KeyTable<VQMyCommentModel>& keyTable();
};
