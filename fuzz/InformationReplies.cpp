// The information screens' replies: the home's banners, buttons and tags, the search sections, the
// likes of an activity, and the news rows that go on into the store's records.
#include "features/information/VQActivityDetailLikeCellModel.h"
#include "features/information/VQInformationHomeModels.h"
#include "features/information/VQInformationSearchSectionModel.h"
#include "features/information/VQNewsCellRealm.h"
#include "features/shared/VQNewsCellModel.h"
#include "fuzz/AreaReplies.h"

namespace fuzz {

void feedInformationReply(const Reply& reply) {
  mapIntoModels<VQActivityDetailLikeCellModel, VQInformationHomeBannerModel, VQInformationHomeButtonModel,
                VQInformationTagModel, VQInformationSearchSectionModel>(reply);
  (void)VQInformationSearchSectionModel::modelsInheritingTitles(orNull(reply.data));
  forEachModel<VQNewsCellModel>(reply, [](const VQNewsCellModel& news) { (void)VQNewsCellRealm::withJSONModel(news); });
}

}  // namespace fuzz
