#include "fuzz/ReplyRoad.h"

#include "core/login/VQUserModel.h"
#include "core/net/VQServerCodeManager.h"
#include "core/net/VQUploadFileModel.h"
#include "features/information/VQActivityDetailLikeCellModel.h"
#include "features/shared/VQChannelModel.h"
#include "features/shared/VQFileDownloadTableViewCellModel.h"
#include "features/information/VQInformationHomeModels.h"
#include "features/information/VQInformationSearchSectionModel.h"
#include "features/shared/VQNewsCellModel.h"
#include "features/information/VQNewsCellRealm.h"
#include "features/shared/VQNewsDetailBasicModel.h"
#include "features/shared/VQNewsDetailCommentCellModel.h"
#include "features/shared/VQReplayCommentModel.h"
#include "platform/base/ModelMapping.h"
#include "platform/net/JsonResponseSerializer.h"

namespace fuzz {

namespace {

// What a screen does with a model: map it, write it back and compare it with itself.
template <base::KeyedModel M>
void mapEveryWay(const base::Value& value) {
  if (auto model = base::modelFromDictionary<M>(value)) {
    const base::Value written = base::modelToDictionary(*model);
    (void)base::modelsEqual(*model, *model);
    (void)base::modelFromDictionary<M>(written);
  }
  const auto models = base::modelsFromArray<M>(value);
  (void)base::modelsToArray(models);
}

template <base::KeyedModel... Models>
void mapIntoAll(const base::Value& value) {
  (mapEveryWay<Models>(value), ...);
}

void mapIntoEveryModel(const base::Value& value) {
  mapIntoAll<VQUploadFileModel, VQUserModel, VQReplayCommentModel, VQBannerImageModel, VQNewsDetailBasicModel,
             VQNewsCellModel, VQChannelModel, VQFileDownloadTableViewCellModel, VQActivityDetailLikeCellModel,
             VQNewsDetailCommentCellModel, VQInformationHomeBannerModel, VQInformationHomeButtonModel,
             VQInformationTagModel, VQInformationSearchSectionModel>(value);
}

}  // namespace

void feedReply(std::string_view bytes) {
  net::HttpResponse response;
  response.url = "http://fuzz.invalid/v3_1/any";
  response.statusCode = 200;
  response.headers.emplace_back("content-type", "application/json");
  base::Value body;
  if (net::JsonResponseSerializer().parse(response, std::string(bytes), body)) return;
  const base::Value& reply = VQServerCodeManager::sharedInstance().validSuccess(body);
  (void)base::intValue(reply, "code");
  (void)base::stringValue(reply, "msg");
  mapIntoEveryModel(reply);
  // Screens read their models from "data": a dictionary, a list, or a dictionary holding lists.
  const base::Value* data = base::member(reply, "data");
  if (!data) return;
  mapIntoEveryModel(*data);
  // News rows go on into the store's records.
  for (const auto& news : base::modelsFromArray<VQNewsCellModel>(*data)) (void)VQNewsCellRealm::withJSONModel(news);
  if (data->is_object()) {
    for (const auto& member : *data) mapIntoEveryModel(member);
  }
}

}  // namespace fuzz
