#pragma once
// "我的赞", opened from the me page: the channels of the items the user liked.
#include "features/personal/VQMyChannelHostViewController.h"

class VQMyLikeViewController : public VQMyChannelHostViewController {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQMyLikeViewController";

  VQMyLikeViewController() : VQMyChannelHostViewController({"我的赞", "Personal/BeforeMyPraiseList", "VQMyLikeListViewController", false}) {}
};
