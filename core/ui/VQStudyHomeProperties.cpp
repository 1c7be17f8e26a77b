/*
 * Maps the server's study tile keys onto VQStudyHomeCellModel, so "name" fills title and
 * "ios_schemes" fills appURL.
 */
#include "core/ui/VQStudyHomeProperties.h"

const base::KeyTable<VQStudyHomeCellModel>& VQStudyHomeCellModel::keyTable() {
  // A function-local static, built once on the first call and shared by every later mapping.
  static const base::KeyTable<VQStudyHomeCellModel> table{
      {"twoicon", &VQStudyHomeCellModel::icon},
      {"name", &VQStudyHomeCellModel::title},
      {"code", &VQStudyHomeCellModel::code},
      {"ios", &VQStudyHomeCellModel::downloadURL},
      {"ios_schemes", &VQStudyHomeCellModel::appURL},
      {"noread", &VQStudyHomeCellModel::showUnreadIcon},
      {"ca", &VQStudyHomeCellModel::ca},
      {"type", &VQStudyHomeCellModel::type},
  };
  return table;
}
