// The organisation screens' replies: the home's info, tabs, rankings, statistics and rows, the
// structure's levels and details, and a unit's home.
#include "features/organization/VQOrganizationHomeModels.h"
#include "features/organization/VQOrganizationalStructureInfoDetailModel.h"
#include "features/organization/VQOrganizationalStructureModels.h"
#include "features/organization/VQUnitHomeInfoModel.h"
#include "fuzz/AreaReplies.h"

namespace fuzz {

void feedOrganizationReply(const Reply& reply) {
  mapIntoModels<VQOrganizationHomeBranchRankingCellModel, VQOrganizationHomeInfoModel,
                VQOrganizationHomeLeaderCellModel, VQOrganizationHomeMenuItemModel, VQOrganizationHomePersonCellModel,
                VQOrganizationHomePersonalRankingCellModel, VQOrganizationHomeStatisticAnalysisChartModel,
                VQOrganizationHomeStatisticAnalysisModel, VQOrganizationHomeUnitCellModel,
                VQOrganizationalStructureInfoDetailModel, VQOrganizationalStructureDetailModel,
                VQOrganizationalStructureInfoModel, VQOrganizationalStructureLeaderModel,
                VQOrganizationalStructureMemberModel, VQOrganizationalStructureSubprojectModel, VQUnitHomeInfoModel>(reply);
  // Each menu item found anywhere in the reply is asked for its ranking flag and type value, as
  // the organisation home does when choosing a tab.
  forEachModel<VQOrganizationHomeMenuItemModel>(reply, [](const VQOrganizationHomeMenuItemModel& tab) {
    (void)tab.isRankingMenu();
    (void)tab.typeValue();
    // The second-level entries are read too, so a nested menu list in the reply reaches the same
    // type reading.
    for (const auto& entry : tab.secondLevelMenuArray) (void)entry.typeValue();
  });
}

}  // namespace fuzz
