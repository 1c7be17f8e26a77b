/*
 * Pairs each key of the "data" object in the branch-detail reply with the string field it fills,
 * so `base::modelFromDictionary` can build a `VQOrganizationalStructureInfoDetailModel`. Some keys
 * differ from their fields: "dept_name" fills `superUnitName` and "id" fills `branchID`. The four
 * measured heights have no key, so they keep their default of 0 until the header cell measures
 * them.
 */
#include "features/organization/VQOrganizationalStructureInfoDetailModel.h"

const base::KeyTable<VQOrganizationalStructureInfoDetailModel>& VQOrganizationalStructureInfoDetailModel::keyTable() {
  using M = VQOrganizationalStructureInfoDetailModel;
  // A function-local static, so the table is built on the first call and every later call returns
  // the same table; C++ makes that first initialisation thread-safe.
  static const base::KeyTable<M> table{{"branch_name", &M::branchName},
                                       {"dept_name", &M::superUnitName},
                                       {"contact", &M::branchTelNum},
                                       {"secretary", &M::secretaryName},
                                       {"position_date", &M::secretaryWorkTime},
                                       {"birthday_year", &M::secretaryBirthday},
                                       {"admin_duty", &M::secretaryJob},
                                       {"dept_member", &M::unitPersonNum},
                                       {"party_member", &M::partyMemberNum},
                                       {"pre_member", &M::pre_member},
                                       {"develop_member", &M::develop_member},
                                       {"active_member", &M::active_member},
                                       {"less_college", &M::less_college},
                                       {"college", &M::college},
                                       {"over_college", &M::over_college},
                                       {"less_threefive", &M::less_threefive},
                                       {"threefive_fifty", &M::threefive_fifty},
                                       {"fifty_sixty", &M::fifty_sixty},
                                       {"over_sixty", &M::over_sixty},
                                       {"qrcode_url", &M::qrcode_url},
                                       {"qrcode_time", &M::qrcode_time},
                                       {"id", &M::branchID}};
  return table;
}
