#pragma once
// "我的评论", opened from the me page: the channels of the items the user commented on.
#include "features/personal/VQMyChannelHostViewController.h"

class VQMyCommentViewController : public VQMyChannelHostViewController {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQMyCommentViewController";

  VQMyCommentViewController() : VQMyChannelHostViewController({"我的评论", "Personal/BeforeMyCmtList", "VQMyCommentListViewController", true}) {}
};
