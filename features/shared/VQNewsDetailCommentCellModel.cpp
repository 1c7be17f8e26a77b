/*
 * Toggles a comment's like state and binds the comment keys of a reply, building the shared models
 * a comment list holds.
 */
#include "features/shared/VQNewsDetailCommentCellModel.h"

#include "features/shared/VQCountText.h"
#include "platform/base/Value.h"

void VQNewsDetailCommentCellModel::toggleLikedState() {
  const std::string mark = isLiked.value_or("");
  if (mark != "1" && mark != "0") return;
  isLiked = mark == "1" ? "0" : "1";
  // The step's sign comes from the old mark, read before isLiked was rewritten: "1" steps down by
  // one.
  likeCount = VQCountText::stepped(likeCount, mark == "1" ? -1 : 1);
}

const base::KeyTable<VQNewsDetailCommentCellModel>& VQNewsDetailCommentCellModel::keyTable() {
  using M = VQNewsDetailCommentCellModel;
  // "gender" is not bound: no reply carries it, only a locally added comment sets it.
  static const base::KeyTable<M> table{
      {"id", &M::commentId},
      {"uid", &M::userId},
      {"name", &M::name},
      {"favicon", &M::avatar},
      {"time", &M::time},
      {"comment", &M::content},
      {"special", &M::type},
      {"cmt_praise_stauts", &M::isLiked},
      {"praises", &M::likeCount},
      {"re_cmt", &M::replayDic},
  };
  return table;
}

std::vector<std::shared_ptr<VQNewsDetailCommentCellModel>> VQNewsDetailCommentCellModel::modelsFromArray(
    const base::Value& array) {
  std::vector<std::shared_ptr<VQNewsDetailCommentCellModel>> models;
  // Each parsed value is moved into a new shared model rather than copied.
  for (auto& model : base::modelsFromArray<VQNewsDetailCommentCellModel>(array)) {
    models.push_back(std::make_shared<VQNewsDetailCommentCellModel>(std::move(model)));
  }
  return models;
}
