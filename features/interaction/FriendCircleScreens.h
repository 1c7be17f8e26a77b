#pragma once
// The screens of the friend circle that the feed opens, as their own issues will complete them:
// each holds the properties its opener sets and shows its title. Storyboard "VQFriendCircle",
// identifiers equal to the class names.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "features/interaction/VQChannelCompactGridModel.h"
#include "features/interaction/VQFriendCirclePublishPostViewController.h"
#include "features/interaction/VQFriendCirclePublishSolutionViewController.h"
#include "features/interaction/VQFriendCircleAcceptListViewController.h"
#include "features/interaction/VQFriendCircleLikedPeopleViewController.h"
#include "features/interaction/VQFriendCircleLocationMapViewController.h"
#include "features/interaction/VQFriendCircleLocationViewController.h"
#include "features/interaction/VQFriendCircleRecentMessageViewController.h"
#include "features/interaction/VQFriendCircleTimeLineViewController.h"
#include "features/interaction/VQFriendCircleUserModel.h"

class VQFriendCirclePostDetailViewController : public VQBaseViewController {
 public:
  static constexpr const char* kStoryboard = "VQFriendCircle";
  static constexpr const char* kIdentifier = "VQFriendCirclePostDetailViewController";
  std::string mid;
  bool isAutoScrollToCommentList = false;
  void viewDidLoad() override;
};

void registerFriendCircleScreens();
