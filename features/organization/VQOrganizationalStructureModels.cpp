/*
 * Pairs the keys of the organisation-structure reply with the fields of its records.
 * `VQOrganizationalStructureInfoModel`'s table maps four keys onto one organisation record and
 * three lists, whose elements are the leader, member and subordinate records mapped by the tables
 * above it. Each table is a function-local static, built on the first call and shared after that.
 * The `index` fields have no key, so they stay at 0 after mapping.
 */
#include "features/organization/VQOrganizationalStructureModels.h"

const base::KeyTable<VQOrganizationalStructureDetailModel>& VQOrganizationalStructureDetailModel::keyTable() {
  using M = VQOrganizationalStructureDetailModel;
  static const base::KeyTable<M> table{{"id", &M::organizationalID},
                                       {"name", &M::name},
                                       {"num", &M::numberOfMembers},
                                       {"qrcode_time", &M::qrCodeTime},
                                       {"qrcode_url", &M::qrCodeURL}};
  return table;
}

const base::KeyTable<VQOrganizationalStructureLeaderModel>& VQOrganizationalStructureLeaderModel::keyTable() {
  using M = VQOrganizationalStructureLeaderModel;
  // The post, the name and the user id of one leader.
  static const base::KeyTable<M> table{{"duty_name", &M::userType}, {"real_name", &M::userName}, {"uid", &M::userID}};
  return table;
}

const base::KeyTable<VQOrganizationalStructureMemberModel>& VQOrganizationalStructureMemberModel::keyTable() {
  using M = VQOrganizationalStructureMemberModel;
  // Only the name is read, and `index` keeps its default.
  static const base::KeyTable<M> table{{"real_name", &M::userName}};
  return table;
}

const base::KeyTable<VQOrganizationalStructureSubprojectModel>& VQOrganizationalStructureSubprojectModel::keyTable() {
  using M = VQOrganizationalStructureSubprojectModel;
  // A subordinate's "ca" later decides which screen opens it, and its "dept_id" is sent with that
  // screen's request.
  static const base::KeyTable<M> table{{"dept_name", &M::name}, {"ca", &M::ca}, {"dept_id", &M::dID}};
  return table;
}

const base::KeyTable<VQOrganizationalStructureInfoModel>& VQOrganizationalStructureInfoModel::keyTable() {
  using M = VQOrganizationalStructureInfoModel;
  // "dept_detail" is one record, and the other three keys are lists.
  static const base::KeyTable<M> table{{"dept_detail", &M::detail},
                                       {"dept_leader", &M::leaders},
                                       {"dept_users", &M::users},
                                       {"under_dept_list", &M::subprojects}};
  return table;
}
