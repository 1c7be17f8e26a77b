#pragma once
// The records of the big-data statistics as the server sends them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/ModelMapping.h"

// One row of a ranking ("data").
struct VQPartyBuildingDataCellModel {
  std::optional<std::string> tID;        // "id"
  std::optional<std::string> username;   // "name"
  int64_t rank = 0;                      // "rank"
  std::optional<std::string> unit;       // "unit"
  std::optional<std::string> score;      // "credit"
  std::optional<std::string> scoreUnit;  // "credit_type"

  static const base::KeyTable<VQPartyBuildingDataCellModel>& keyTable();
};

// The user's own place in a ranking ("my").
struct VQPartyBuildingDataPersonScoreModel {
  std::optional<std::string> username;   // "name"
  int64_t rank = 0;                      // "rank"; 0: no place
  std::optional<std::string> unit;       // "unit"
  std::optional<std::string> branch;     // "branch"
  std::optional<std::string> score;      // "credit"
  std::optional<std::string> scoreUnit;  // "credit_type"
  std::optional<std::string> scoreName;  // "credit_name": the score's caption

  static const base::KeyTable<VQPartyBuildingDataPersonScoreModel>& keyTable();
};

// One kind of activity form held by a unit.
struct VQUnitActivitiesStatisticsCellModel {
  std::optional<std::string> formId;             // "type_id"
  std::optional<std::string> formName;           // "type_name"
  std::optional<std::string> formCount;          // "act_num": activities held
  std::optional<std::string> leaderAttendCount;  // "jj_num": leaders' participations

  static const base::KeyTable<VQUnitActivitiesStatisticsCellModel>& keyTable();
};

// One unit of the unit statistics ("result").
struct VQUnitActivitiesStatisticsUnitModel {
  std::optional<std::string> unitId;                              // "id"
  std::optional<std::string> unitName;                            // "name"
  std::vector<VQUnitActivitiesStatisticsCellModel> activityList;  // "data"

  static const base::KeyTable<VQUnitActivitiesStatisticsUnitModel>& keyTable();
};
