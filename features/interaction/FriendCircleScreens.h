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

class VQFriendCircleLikedPeopleViewController : public VQBaseViewController {
 public:
  static constexpr const char* kStoryboard = "VQFriendCircle";
  static constexpr const char* kIdentifier = "VQFriendCircleLikedPeopleViewController";
  std::string mid;
  void viewDidLoad() override;
};

class VQFriendCircleLocationMapViewController : public VQBaseViewController {
 public:
  static constexpr const char* kStoryboard = "VQFriendCircle";
  static constexpr const char* kIdentifier = "VQFriendCircleLocationMapViewController";
  std::string longitude;
  std::string latitude;
  std::string locationName;
  void viewDidLoad() override;
};

// The place picker the composer pushes; it hands back the place's name, longitude and latitude as
// texts ("不显示位置" gives empty texts).
class VQFriendCircleLocationViewController : public VQBaseViewController {
 public:
  static constexpr const char* kStoryboard = "VQFriendCircle";
  static constexpr const char* kIdentifier = "VQFriendCircleLocationViewController";
  std::function<void(const std::string& place, const std::string& longitude, const std::string& latitude)>
      superViewRefreshDataBlock;
  void viewDidLoad() override;
};

void registerFriendCircleScreens();
