// The replies of what several features show: channels, news rows, a detail page's parts, comment
// threads, attachment lists, and the pickers' items.
#include "core/ui/VQSelectedItemModel.h"
#include "core/ui/VQStudyHomeProperties.h"
#include "features/shared/VQChannelModel.h"
#include "features/shared/VQFileDownloadTableViewCellModel.h"
#include "features/shared/VQNewsCellModel.h"
#include "features/shared/VQNewsDetailBasicModel.h"
#include "features/shared/VQNewsDetailCommentCellModel.h"
#include "features/shared/VQReplayCommentModel.h"
#include "fuzz/AreaReplies.h"

namespace fuzz {

void feedSharedReply(const Reply& reply) {
  mapIntoModels<VQChannelModel, VQFileDownloadTableViewCellModel, VQNewsCellModel, VQBannerImageModel,
                VQNewsDetailBasicModel, VQNewsDetailCommentCellModel, VQReplayCommentModel, VQSelectedItemModel,
                VQStudyHomeCellModel>(reply);
  const base::Value& list = orNull(reply.data);
  (void)VQFileDownloadTableViewCellModel::modelsFromArray(list);
  (void)VQNewsDetailCommentCellModel::modelsFromArray(list);
}

}  // namespace fuzz
