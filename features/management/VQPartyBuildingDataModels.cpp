#include "features/management/VQPartyBuildingDataModels.h"

const base::KeyTable<VQPartyBuildingDataCellModel>& VQPartyBuildingDataCellModel::keyTable() {
  using M = VQPartyBuildingDataCellModel;
  static const base::KeyTable<M> table{
      {"id", &M::tID},   {"name", &M::username}, {"rank", &M::rank},
      {"unit", &M::unit}, {"credit", &M::score},  {"credit_type", &M::scoreUnit},
  };
  return table;
}

const base::KeyTable<VQPartyBuildingDataPersonScoreModel>& VQPartyBuildingDataPersonScoreModel::keyTable() {
  using M = VQPartyBuildingDataPersonScoreModel;
  static const base::KeyTable<M> table{
      {"name", &M::username},       {"rank", &M::rank},        {"unit", &M::unit},
      {"branch", &M::branch},       {"credit", &M::score},     {"credit_type", &M::scoreUnit},
      {"credit_name", &M::scoreName},
  };
  return table;
}

const base::KeyTable<VQUnitActivitiesStatisticsCellModel>& VQUnitActivitiesStatisticsCellModel::keyTable() {
  using M = VQUnitActivitiesStatisticsCellModel;
  static const base::KeyTable<M> table{
      {"type_id", &M::formId},
      {"type_name", &M::formName},
      {"act_num", &M::formCount},
      {"jj_num", &M::leaderAttendCount},
  };
  return table;
}

const base::KeyTable<VQUnitActivitiesStatisticsUnitModel>& VQUnitActivitiesStatisticsUnitModel::keyTable() {
  using M = VQUnitActivitiesStatisticsUnitModel;
  static const base::KeyTable<M> table{
      {"id", &M::unitId},
      {"name", &M::unitName},
      {"data", &M::activityList},
  };
  return table;
}
