/*
 * Binds the reply keys of the assessment records to their fields: an applicant by "id" and "name",
 * its details also by "mobile", "branch_id" and "branch_name", while the three choice names have
 * no key.
 */
#include "features/management/VQPartyMemberAssessmentModels.h"

const base::KeyTable<VQPartyMemberAssessmentModel>& VQPartyMemberAssessmentModel::keyTable() {
  using M = VQPartyMemberAssessmentModel;
  static const base::KeyTable<M> table{{"id", &M::staffId}, {"name", &M::staffName}};
  return table;
}

const base::KeyTable<VQPartyMemberAssessmentDetailModel>& VQPartyMemberAssessmentDetailModel::keyTable() {
  using M = VQPartyMemberAssessmentDetailModel;
  static const base::KeyTable<M> table{
      {"id", &M::staffId},         {"name", &M::staffName},          {"mobile", &M::phoneNum},
      {"branch_id", &M::branchId}, {"branch_name", &M::branchName},
  };
  return table;
}
