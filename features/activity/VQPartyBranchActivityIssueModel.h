#pragma once
// The branch activity form's data: the activity types and their party groups, the branch's members
// (all read from "Publish/BeforeBranchPublish") and the form itself, written out as the parameters of
// "Publish/BranchActPublish" and of the draft save, checked before it goes, and filled from a draft.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/activity/VQActivityIssueModelBase.h"
#include "platform/base/ModelMapping.h"
#include "platform/base/Value.h"

struct VQActivityTypeBranchModel {
  std::string branchId;
  std::string branchName;

  static const base::KeyTable<VQActivityTypeBranchModel>& keyTable();
  bool operator==(const VQActivityTypeBranchModel& other) const { return base::modelsEqual(*this, other); }
};

struct VQPartyBranchActivityIssueMemberModel {
  std::string memberId;
  std::string nickname;
  std::string group_id;
  std::string committee_id;

  static const base::KeyTable<VQPartyBranchActivityIssueMemberModel>& keyTable();
  bool operator==(const VQPartyBranchActivityIssueMemberModel& other) const { return base::modelsEqual(*this, other); }
};

struct VQPartyBranchActivityIssueActivityTypeModel {
  std::string name;
  std::string vqid;
  std::vector<VQActivityTypeBranchModel> activityTypeBranchArray;
  std::string type_flag;  // the member field that holds a member's group, and the groups' request key
  std::string list_name;  // what the type's groups are called

  static const base::KeyTable<VQPartyBranchActivityIssueActivityTypeModel>& keyTable();
};

struct VQPartyBranchActivityIssueModel : VQActivityIssueModelBase {
  std::optional<std::string> address;
  std::optional<std::string> compere;
  std::optional<VQPartyBranchActivityIssueActivityTypeModel> activityType;
  std::vector<VQActivityTypeBranchModel> activityTypeBranch;
  std::vector<VQPartyBranchActivityIssueMemberModel> dueMembers;
  std::vector<VQPartyBranchActivityIssueMemberModel> actualMembers;
  int64_t issueDueCount = 0;
  int64_t issueActualCount = 0;

  static constexpr size_t kAddressLimit = 100;
  static constexpr size_t kCompereLimit = 50;

  // Every field under its request key: texts never entered as null, the type as its id, groups and
  // members as their ids joined by ",", the photo ids as one text.
  base::Value parameters() const;
  // The request parameters as sent: the groups moved under the key the chosen type's `type_flag`
  // names, when it names one (and "branchIdString" dropped).
  base::Value requestParameters() const;
  // The first failed check's message, or none.
  std::optional<std::string> validIssueInfo() const;
  // Fills the form from a draft's "data", finding its type among `types` and its members among
  // `members` (the lists of the start request); ids found nowhere are dropped.
  void applyActivityDetailJSON(const base::Value& draft, const base::Value& members, const base::Value& types);
};

// A type model from one dictionary of the start request's "types".
VQPartyBranchActivityIssueActivityTypeModel branchActivityTypeFrom(const base::Value& dictionary);
// Member models from dictionaries of the start request's "members".
std::vector<VQPartyBranchActivityIssueMemberModel> branchMembersFrom(const base::Value& dictionaries);
