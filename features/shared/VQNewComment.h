#pragma once
// The row of a comment the current user just sent, shown before the server's list is read again:
// the user's name and avatar, "now" as its time, no likes, and the quoted comment when it replies to
// one of the rows on screen. Both detail pages add their new comments this way.
#include <memory>
#include <string>
#include <vector>

#include "features/shared/VQNewsDetailCommentCellModel.h"

namespace VQNewComment {

std::shared_ptr<VQNewsDetailCommentCellModel> make(
    const std::string& text, const std::string& replyToCommentId,
    const std::vector<std::shared_ptr<VQNewsDetailCommentCellModel>>& rowsOnScreen);

}  // namespace VQNewComment
