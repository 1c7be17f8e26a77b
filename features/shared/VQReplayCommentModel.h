#pragma once
// The comment that a reply quotes ("re_cmt" of a comment). An absent or empty name means no quote.
#include <optional>
#include <string>

#include "platform/base/ModelMapping.h"

struct VQReplayCommentModel {
  std::optional<std::string> replayUserName;
  std::optional<std::string> replayCommentContent;

  // True when there is a quote to show: a name that is present and not empty.
  bool hasQuote() const { return replayUserName && !replayUserName->empty(); }

  static const base::KeyTable<VQReplayCommentModel>& keyTable();
};
