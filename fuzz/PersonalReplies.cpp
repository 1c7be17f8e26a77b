// The personal centre's replies: the points and level of the me page, the user's own lists (news
// rows, comments, subscriptions).
#include <vector>

#include "features/personal/VQMeModels.h"
#include "features/personal/VQMyCommentModel.h"
#include "features/personal/VQMyNewsRows.h"
#include "features/personal/VQMySubscribeModel.h"
#include "features/shared/VQNewsCellModel.h"
#include "fuzz/AreaReplies.h"

namespace fuzz {

void feedPersonalReply(const Reply& reply) {
  mapIntoModels<VQScoresAndLevelModel, VQMyCommentModel, VQMySubscribeModel>(reply);
  forEachModel<VQScoresAndLevelModel>(reply, [](const VQScoresAndLevelModel& points) {
    (void)VQMePoints::barWidth(points.scores, points.fullMarks);
    (void)VQMePoints::levelBadgeName(points.level);
  });
  std::vector<VQNewsCellModel> rows;
  (void)VQMyNewsRows::appendPage(rows, orNull(reply.data));
  (void)VQMyNewsRows::lastRowID(rows);
}

}  // namespace fuzz
