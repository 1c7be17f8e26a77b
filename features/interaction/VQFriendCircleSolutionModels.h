#pragma once
// The value models of a solution as the solution replies send them: the author with the like and
// comment counts (the reply's top-level "author"), one entry of the solution (the first answer or a
// supplement, an element of "data") and one comment. Every wire field is kept as the server's text;
// a key the object lacks leaves its field absent.
#include <optional>
#include <string>
#include <vector>

#include "features/interaction/VQFriendCirclePostModel.h"
#include "platform/base/ModelMapping.h"

struct VQFriendCircleSolutionDetailHeaderViewModel {
  std::optional<std::string> userId;            // "uid"
  std::optional<std::string> username;          // "name"
  std::optional<std::string> avatar;            // "favicon"
  std::optional<std::string> branch;            // "branch"
  std::optional<std::string> unit;              // "unit"
  std::optional<std::string> numberOfPraises;   // "praises": decimal text
  std::optional<std::string> numberOfComments;  // "comments": decimal text

  static const base::KeyTable<VQFriendCircleSolutionDetailHeaderViewModel>& keyTable();
};

struct VQFriendCircleSolutionDetailCellModel {
  std::vector<VQFriendCircleWebImageModel> imageList;  // "img"
  std::optional<std::string> content;                  // "content"
  std::optional<std::string> mid;                      // "mid"
  std::optional<std::string> sid;                      // "sid"
  std::optional<std::string> time;                     // "time": shown as sent
  std::optional<std::string> uid;                      // "uid"

  static const base::KeyTable<VQFriendCircleSolutionDetailCellModel>& keyTable();
};

struct VQFriendCircleSolutionDetailCommentCellModel {
  std::optional<std::string> commentId;  // "id": also the paging cursor
  std::optional<std::string> userId;     // "uid"
  std::optional<std::string> re_userId;  // "re_uid": empty for a plain comment
  std::optional<std::string> uname;      // "uname"
  std::optional<std::string> re_uname;   // "re_uname"
  std::optional<std::string> content;    // "content": with emoticon codes
  std::optional<std::string> time;       // "time": shown as sent

  static const base::KeyTable<VQFriendCircleSolutionDetailCommentCellModel>& keyTable();
};
