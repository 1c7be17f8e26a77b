#pragma once
// The points screen's data ("User/CreditInfo"'s "data"): the user's points and level, the points at
// which each level begins, the day's limit sentence and the tasks that earn points. A task carries
// the sizes its row is laid out with, computed once after mapping.
#include <optional>
#include <string>
#include <vector>

#include "platform/base/ModelMapping.h"

struct VQIntegralManagementTableViewCellModel {
  std::string taskIcon;                       // "icon"
  std::string taskName;                       // "title"
  std::string taskDescription;                // "instruction"
  std::string isTaskCompleted;                // "over": "1" completed
  std::string taskCompleteStatusDescription;  // "describe"
  std::string percentage;                     // "score"
  // Local, never sent.
  double taskNameHeight = 0;
  double taskDescriptionHeight = 0;
  double cellHeight = 0;
  double percentageLabelWidth = 0;

  bool completed() const { return isTaskCompleted == "1"; }
  static const base::KeyTable<VQIntegralManagementTableViewCellModel>& keyTable();
};

struct VQIntegralManagementViewModel {
  std::string avatar;                          // "favicon"
  std::string name;                            // "name"
  std::string level;                           // "level", counted from 1
  std::string scores;                          // "gain"
  std::string fullMarks;                       // "full"
  std::vector<std::string> integralLevelArray;  // "level_arr": entry i is where level i + 1 begins
  std::string words;                           // "words", with "[all]" and "[haved]"
  std::string maxAvailableIntegral;            // "all"
  std::string currentAvailableIntegral;        // "haved_credit"
  std::vector<VQIntegralManagementTableViewCellModel> taskArray;  // "credit_detail"

  static const base::KeyTable<VQIntegralManagementViewModel>& keyTable();
};
