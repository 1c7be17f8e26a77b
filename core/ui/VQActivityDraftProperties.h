#pragma once
// What the branch and the department activity forms offer the screens that reopen a saved draft in
// them without seeing their feature: the draft to load and the blocks told of its publish and of its
// saving again. The forms (VQScreenNames::kBranchActivityIssue and kDepartmentActivitiesIssue)
// derive from this.
#include <cstdint>
#include <functional>
#include <string>

class VQActivityDraftProperties {
 public:
  virtual ~VQActivityDraftProperties() = default;

  // Not empty: the form loads this draft and saves back into it.
  std::string draftId;
  // Handed back unchanged in both blocks.
  int64_t draftIndex = 0;
  // After a successful publish of the form.
  std::function<void(int64_t draftIndex)> publishCallback;
  // After a successful save of a form with a draft: its title, the saved cover's address, its time.
  std::function<void(const std::string& title, const std::string& cover, const std::string& date, int64_t draftIndex)>
      modifyDraftCallback;
};
