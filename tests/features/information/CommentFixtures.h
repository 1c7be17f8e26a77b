#pragma once
// Comment rows as the detail pages' comment lists send them.
#include <string>

#include "platform/base/Value.h"

namespace comment_fixtures {

// Comments c<from> .. c<from+count-1>, none liked.
inline base::Value comments(int from, int count) {
  base::Value list = base::Value::array();
  for (int n = from; n < from + count; ++n) {
    list.push_back({{"id", "c" + std::to_string(n)}, {"uid", "u" + std::to_string(n)}, {"name", "评论人" + std::to_string(n)},
                    {"comment", "评论内容" + std::to_string(n)}, {"praises", "0"}, {"cmt_praise_stauts", "0"}});
  }
  return list;
}

}  // namespace comment_fixtures
