/*
 * Maps the keys of the points screen's response onto the fields of the user model and its task
 * model. The row sizes of a task have no key in its table.
 */
#include "features/management/VQIntegralManagementModels.h"

const base::KeyTable<VQIntegralManagementTableViewCellModel>& VQIntegralManagementTableViewCellModel::keyTable() {
  using M = VQIntegralManagementTableViewCellModel;
  // Built once on the first call as a function-local static, and returned by reference after that.
  static const base::KeyTable<M> table{
      {"icon", &M::taskIcon},      {"title", &M::taskName},
      {"instruction", &M::taskDescription}, {"over", &M::isTaskCompleted},
      {"describe", &M::taskCompleteStatusDescription}, {"score", &M::percentage},
  };
  return table;
}

const base::KeyTable<VQIntegralManagementViewModel>& VQIntegralManagementViewModel::keyTable() {
  using M = VQIntegralManagementViewModel;
  // "level_arr" feeds the list of thresholds and "credit_detail" the list of tasks; keys not
  // listed here are not mapped.
  static const base::KeyTable<M> table{
      {"favicon", &M::avatar},
      {"name", &M::name},
      {"level", &M::level},
      {"gain", &M::scores},
      {"full", &M::fullMarks},
      {"level_arr", &M::integralLevelArray},
      {"words", &M::words},
      {"all", &M::maxAvailableIntegral},
      {"haved_credit", &M::currentAvailableIntegral},
      {"credit_detail", &M::taskArray},
  };
  return table;
}
