/*
 * Defines the tables that pair the server's JSON keys with the study models' fields, one per
 * model. Each table is a function-local static, built on the first call and shared afterwards. The
 * category model's operator== compares through its table, so two categories are equal exactly when
 * the mapped fields are. Fields a table leaves out, such as the experience rows' laid-out heights,
 * take no part in that mapping.
 */
#include "features/study/VQStudyModels.h"

const base::KeyTable<VQStudyCategoryModel>& VQStudyCategoryModel::keyTable() {
  // The category's "type" is what the list sends as "type_id", and its "ca" is the list's request
  // path.
  static const base::KeyTable<VQStudyCategoryModel> table{
      {"ca", &VQStudyCategoryModel::ca},
      {"name", &VQStudyCategoryModel::title},
      {"type", &VQStudyCategoryModel::type},
  };
  return table;
}

const base::KeyTable<VQStudyDataCellModel>& VQStudyDataCellModel::keyTable() {
  static const base::KeyTable<VQStudyDataCellModel> table{
      {"ca", &VQStudyDataCellModel::ca},
      {"id", &VQStudyDataCellModel::dataID},
      {"name", &VQStudyDataCellModel::title},
      {"unit", &VQStudyDataCellModel::origin},
      {"study_time", &VQStudyDataCellModel::studyTime},
  };
  return table;
}

const base::KeyTable<VQStudyVideoCellModel>& VQStudyVideoCellModel::keyTable() {
  static const base::KeyTable<VQStudyVideoCellModel> table{
      {"ca", &VQStudyVideoCellModel::ca},         {"id", &VQStudyVideoCellModel::newsID},
      {"name", &VQStudyVideoCellModel::title},    {"unit", &VQStudyVideoCellModel::origin},
      {"img", &VQStudyVideoCellModel::cover},     {"date", &VQStudyVideoCellModel::date},
  };
  return table;
}

const base::KeyTable<VQStudyReplyModel>& VQStudyReplyModel::keyTable() {
  static const base::KeyTable<VQStudyReplyModel> table{
      {"name", &VQStudyReplyModel::replayUserName},
      {"comment", &VQStudyReplyModel::replayCommentContent},
  };
  return table;
}

const base::KeyTable<VQStudyCheckExperienceListModel>& VQStudyCheckExperienceListModel::keyTable() {
  using M = VQStudyCheckExperienceListModel;
  // "re_cmt" fills a nested reply model, not a string. The height and layout fields are absent
  // here, so they keep their defaults until layout.
  static const base::KeyTable<M> table{
      {"id", &M::commentId},  {"uid", &M::userId},         {"name", &M::name},
      {"favicon", &M::avatar}, {"time", &M::time},         {"content", &M::content},
      {"special", &M::type},   {"re_cmt", &M::replayDic},
  };
  return table;
}

const base::KeyTable<VQAnswerInfoModel>& VQAnswerInfoModel::keyTable() {
  using M = VQAnswerInfoModel;
  static const base::KeyTable<M> table{
      {"total", &M::numberOfQuestions},   {"percent", &M::accuracy},
      {"total_question", &M::daTiZongShu}, {"right", &M::daTiZhengQueShu},
      {"quiz_num", &M::numberOfTodayQuestions}, {"quiz_limit", &M::dailyLimit},
  };
  return table;
}

const base::KeyTable<VQAnswerCellModel>& VQAnswerCellModel::keyTable() {
  static const base::KeyTable<VQAnswerCellModel> table{
      {"id", &VQAnswerCellModel::tID},
      {"title", &VQAnswerCellModel::title},
  };
  return table;
}

const base::KeyTable<VQQuestionnaireCellModel>& VQQuestionnaireCellModel::keyTable() {
  using M = VQQuestionnaireCellModel;
  static const base::KeyTable<M> table{
      {"id", &M::qID},         {"title", &M::title},           {"unit", &M::name},
      {"isjoined", &M::isJoin}, {"joinnum", &M::numberOfPerson}, {"day_remain", &M::numberOfDate},
  };
  return table;
}
