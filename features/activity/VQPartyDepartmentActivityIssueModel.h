#pragma once
// The department activity form's data: one choice of a server list (a committee or an activity
// form), and the form itself, written out as the parameters of "Publish/UnitActPublish" and of the
// draft save, and filled from a draft.
#include <optional>
#include <string>

#include "features/activity/VQActivityIssueModelBase.h"
#include "platform/base/ModelMapping.h"
#include "platform/base/Value.h"

struct VQPartyDepartmentActivityIssueActivityTypeModel {
  std::string name;
  std::string vqid;

  static const base::KeyTable<VQPartyDepartmentActivityIssueActivityTypeModel>& keyTable();
};

struct VQPartyDepartmentActivityIssueModel : VQActivityIssueModelBase {
  static constexpr size_t kTitleLimit = 30;

  std::optional<std::string> abstract;
  std::optional<VQPartyDepartmentActivityIssueActivityTypeModel> activityType;
  std::optional<VQPartyDepartmentActivityIssueActivityTypeModel> branchType;
  // The chosen key work task (at most one), as the task tree holds it; null when never set.
  base::Value workTaskArray;

  // Every field under its request key: the form and the committee as their ids, the task as the
  // first task's id (the empty text without one), texts never entered as null.
  base::Value parameters() const;
  // Fills the form from a draft's "data", finding its committee among `units` and its form among
  // `types` (the lists of "Publish/BeforeUnitPublish").
  void applyActivityDetailJSON(const base::Value& draft, const base::Value& units, const base::Value& types);
};
