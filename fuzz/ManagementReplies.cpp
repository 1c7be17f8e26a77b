// The management screens' replies: the home's entries, notices, reading situations, points,
// assessments, the party-building data lists and their period menus, and the activity statistics.
#include "features/management/VQBigDataListViewController.h"
#include "features/management/VQIntegralManagementModels.h"
#include "features/management/VQManagerHomeCellModel.h"
#include "features/management/VQNoticeBoardCellModel.h"
#include "features/management/VQPartyBuildingDataModels.h"
#include "features/management/VQPartyMemberAssessmentModels.h"
#include "features/management/VQReadingSituationCellModel.h"
#include "features/management/VQReadingSituationCellV311Model.h"
#include "features/management/VQUnitActivitiesStatisticsLeaderAttendViewController.h"
#include "fuzz/AreaReplies.h"

namespace fuzz {

void feedManagementReply(const Reply& reply) {
  mapIntoModels<VQIntegralManagementTableViewCellModel, VQIntegralManagementViewModel, VQManagerHomeCellModel,
                VQNoticeBoardCellModel, VQPartyBuildingDataCellModel, VQPartyBuildingDataPersonScoreModel,
                VQUnitActivitiesStatisticsCellModel, VQUnitActivitiesStatisticsUnitModel,
                VQPartyMemberAssessmentDetailModel, VQPartyMemberAssessmentModel, VQReadingSituationCellModel,
                VQReadingSituationCellV311Model, VQLeaderAttendCountViewLeaderDataModel>(reply);
  // The menus of the data lists: the years, then the periods a list opens on.
  const base::Value& data = orNull(reply.data);
  if (!data.is_array()) return;
  for (const auto& menu : data) {
    for (int month : {1, 11}) (void)VQBigDataListViewController::defaultPeriodIndex(menu, month);
  }
}

}  // namespace fuzz
