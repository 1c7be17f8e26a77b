// The activity forms' replies: the lists a form starts from ("types" with "members" or "units"),
// and a draft's "data" filled into the form against those lists.
#include "features/activity/VQActivityIssueModelBase.h"
#include "features/activity/VQPartyBranchActivityIssueModel.h"
#include "features/activity/VQPartyDepartmentActivityIssueModel.h"
#include "fuzz/AreaReplies.h"

namespace fuzz {

namespace {

// The start reply's list under `key`, as the forms keep it: an array, or the empty one.
base::Value listOf(const base::Value& reply, const char* key) {
  const base::Value& list = memberOrNull(reply, key);
  return list.is_array() ? list : base::Value::array();
}

}  // namespace

void feedActivityReply(const Reply& reply) {
  mapIntoModels<VQActivityTypeBranchModel, VQPartyBranchActivityIssueActivityTypeModel,
                VQPartyBranchActivityIssueMemberModel, VQPartyDepartmentActivityIssueActivityTypeModel>(reply);
  const base::Value types = listOf(reply.body, "types");
  const base::Value members = listOf(reply.body, "members");
  const base::Value units = listOf(reply.body, "units");
  for (const auto& type : types) (void)branchActivityTypeFrom(type);
  (void)branchMembersFrom(members);

  const base::Value& draft = orNull(reply.data);
  (void)draftText(draft, "title");
  (void)draftPhotos(draft);
  VQPartyBranchActivityIssueModel branch;
  branch.applyActivityDetailJSON(draft, members, types);
  (void)branch.parameters();
  (void)branch.requestParameters();
  (void)branch.validIssueInfo();
  VQPartyDepartmentActivityIssueModel department;
  department.applyActivityDetailJSON(draft, units, types);
  (void)department.parameters();
}

}  // namespace fuzz
