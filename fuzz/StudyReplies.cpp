// The study screens' replies: categories, lists of data and videos, experiences, questionnaires
// and their answers.
#include "features/study/VQStudyModels.h"
#include "fuzz/AreaReplies.h"

namespace fuzz {

void feedStudyReply(const Reply& reply) {
  mapIntoModels<VQAnswerCellModel, VQAnswerInfoModel, VQQuestionnaireCellModel, VQStudyCategoryModel,
                VQStudyCheckExperienceListModel, VQStudyDataCellModel, VQStudyReplyModel, VQStudyVideoCellModel>(reply);
}

}  // namespace fuzz
