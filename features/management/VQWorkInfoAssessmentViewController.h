#pragma once
// The work-information approvals ("VQWorkInfoAssessmentViewController" of the storyboard "Manager"),
// opened by the hub with its title: two fixed channels (activities and members' own posts) as tags
// above a horizontally paging area, one pending list per channel. A channel's list is placed, and
// asks for its first page, only when its tag is first selected.
#include <memory>
#include <vector>

#include "features/shared/VQChannelModel.h"
#include "widgets/VQChannelHostViewController.h"

class VQWorkInfoAssessmentListViewController;

class VQWorkInfoAssessmentViewController : public VQChannelHostViewController {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kIdentifier = "VQWorkInfoAssessmentViewController";

  std::vector<VQChannelModel> channelArray;

  std::shared_ptr<VQWorkInfoAssessmentListViewController> listAt(size_t index) const;

  void viewDidLoad() override;
};
