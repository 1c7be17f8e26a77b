/*
 * Builds the row model for a comment the current user just sent. It takes the signed-in user's
 * profile, the current minute as its time, no likes and the typed text, and for a reply the name
 * and text of the quoted row on screen. The layout cache is filled before the model is returned,
 * so the row can be measured at once.
 */
#include "features/shared/VQNewComment.h"

#include "core/login/VQUserHelper.h"
#include "core/ui/text/NSDateCategory.h"
#include "features/shared/VQNewsDetailCommentTableViewCell.h"
#include "platform/base/Date.h"

namespace VQNewComment {

std::shared_ptr<VQNewsDetailCommentCellModel> make(
    const std::string& text, const std::string& replyToCommentId,
    const std::vector<std::shared_ptr<VQNewsDetailCommentCellModel>>& rowsOnScreen) {
  auto model = std::make_shared<VQNewsDetailCommentCellModel>();
  // With no current user, the identity fields stay empty.
  if (const auto& user = VQUserHelper::sharedInstance().currentUser()) {
    model->userId = user->userID;
    model->avatar = user->userAvatar;
    model->name = user->userName;
    model->gender = user->gender;
    model->type = user->userType;
  }
  model->time = NSDateCategory::minuteDescription(base::Date::now());
  model->isLiked = "0";
  model->likeCount = "0";
  model->content = text;
  if (!replyToCommentId.empty()) {
    VQReplayCommentModel quote;
    for (const auto& row : rowsOnScreen) {
      // The first row whose id matches is quoted; with no match, the reply carries an empty quote.
      if (row->commentId.value_or("") == replyToCommentId) {
        quote.replayUserName = row->name;
        quote.replayCommentContent = row->content;
        break;
      }
    }
    model->replayDic = quote;
  }
  VQNewsDetailCommentTableViewCell::configCellData(model);
  return model;
}

}  // namespace VQNewComment
