// The interaction screens' replies: the home's modules, the friend circle (posts, their details,
// likes, comments, messages, solutions), mutual help and the channel grids.
#include "features/interaction/VQChannelCompactGridModel.h"
#include "features/interaction/VQFriendCircleAcceptListCellModel.h"
#include "features/interaction/VQFriendCircleCellModel.h"
#include "features/interaction/VQFriendCircleLikedPeopleModel.h"
#include "features/interaction/VQFriendCircleMessageRealmModel.h"
#include "features/interaction/VQFriendCircleMessageTableViewCellModel.h"
#include "features/interaction/VQFriendCirclePostDetailModel.h"
#include "features/interaction/VQFriendCirclePostModel.h"
#include "features/interaction/VQFriendCirclePublishSolutionCells.h"
#include "features/interaction/VQFriendCircleSolutionModels.h"
#include "features/interaction/VQFriendCircleTimeLineTableViewCellModel.h"
#include "features/interaction/VQInteractionHomeCellModel.h"
#include "features/interaction/VQMutuallyCellModel.h"
#include "features/interaction/VQMutuallyDetailHeaderViewModel.h"
#include "features/shared/VQCountText.h"
#include "fuzz/AreaReplies.h"

namespace fuzz {

// Runs the interaction screens' models and the readers their screens apply over one reply; every
// result is discarded, since only the reading itself is exercised.
void feedInteractionReply(const Reply& reply) {
  mapIntoModels<VQChannelCompactGridModel, VQFriendCircleAcceptListCellModel, VQFriendCircleCellModel,
                VQFriendCircleLikedPeopleModel, VQFriendCircleMessageTableViewCellModel,
                VQFriendCirclePostDetailCommentModel, VQFriendCirclePostDetailLikeModel, VQFriendCirclePostDetailModel,
                VQFriendCircleCellCommentModel, VQFriendCircleCellLikeModel, VQFriendCirclePostModel,
                VQFriendCircleWebImageModel, VQFriendCircleMySolutionTableViewCellModel,
                VQFriendCircleSolutionDetailCellModel, VQFriendCircleSolutionDetailCommentCellModel,
                VQFriendCircleSolutionDetailHeaderViewModel, VQFriendCircleTimeLineTableViewCellModel,
                VQInteractionHomeCellModel, VQMutuallyCellModel, VQMutuallyDetailHeaderViewModel>(reply);
  // A reply without "data" reads as null here, so the post list reader gets an empty value rather
  // than no pointer.
  const base::Value& data = orNull(reply.data);
  // Each post the list reader keeps is asked whether it is a video post, as the timeline does when
  // choosing its cell.
  for (const auto& post : friendCirclePostsFromArray(data)) (void)post->isVideoPost();
  // Detail models are looked for in the body, the data and each member of a dictionary data, like
  // the other forEachModel calls below.
  forEachModel<VQFriendCirclePostDetailModel>(reply, [](const VQFriendCirclePostDetailModel& detail) {
    (void)detail.isVideoType();
  });
  forEachModel<VQFriendCircleTimeLineTableViewCellModel>(
      reply, [](const VQFriendCircleTimeLineTableViewCellModel& row) { (void)row.usesImageCell(); });
  // Both counters of a solution header go through the same count text with a step of 1, as the
  // header shows them.
  forEachModel<VQFriendCircleSolutionDetailHeaderViewModel>(
      reply, [](const VQFriendCircleSolutionDetailHeaderViewModel& header) {
        (void)VQCountText::stepped(header.numberOfPraises, 1);
        (void)VQCountText::stepped(header.numberOfComments, 1);
      });
  // Received messages become records and come back as rows.
  forEachModel<VQFriendCircleMessageTableViewCellModel>(reply, [](const VQFriendCircleMessageTableViewCellModel& m) {
    (void)VQFriendCircleMessageRealmModel::initWithJSONModel(m).getMessageConfigModel();
  });
}

}  // namespace fuzz
