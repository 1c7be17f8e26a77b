#pragma once
// What a branch's home page offers the screens that open it without seeing its feature: the branch
// to show and the block told of the user's follow changes there. The page (storyboard
// "Information", identifier "VQUnitHomeViewController") derives from this.
#include <functional>
#include <string>

class VQBranchHomeProperties {
 public:
  virtual ~VQBranchHomeProperties() = default;

  std::string branchID;
  // Told the branch's new follow state after each successful follow or unfollow made there.
  std::function<void(bool subscribed)> branchSubscribeStatus;
};
