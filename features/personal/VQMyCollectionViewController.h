#pragma once
// "我的收藏", opened from the me page: the channels of the items the user collected.
#include "features/personal/VQMyChannelHostViewController.h"

class VQMyCollectionViewController : public VQMyChannelHostViewController {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQMyCollectionViewController";

  VQMyCollectionViewController() : VQMyChannelHostViewController({"我的收藏", "Personal/BeforeMyCollList", "VQMyCollectionListViewController", false}) {}
};
