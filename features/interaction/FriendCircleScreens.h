#pragma once
// The screens of the friend circle that the feed opens; those still to be completed are stand-ins:
// each holds the properties its opener sets and shows its title. Storyboard "VQFriendCircle",
// identifiers equal to the class names.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "features/interaction/VQChannelCompactGridModel.h"
#include "features/interaction/VQFriendCirclePostDetailViewController.h"
#include "features/interaction/VQFriendCircleRecentMessageViewController.h"
#include "features/interaction/VQFriendCircleTimeLineViewController.h"
#include "features/interaction/VQFriendCircleUserModel.h"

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

class VQFriendCirclePublishPostViewController : public VQBaseViewController {
 public:
  static constexpr const char* kStoryboard = "VQFriendCircle";
  static constexpr const char* kIdentifier = "VQFriendCirclePublishPostViewController";
  std::vector<VQChannelCompactGridModel> tagArray;
  int64_t maxSelectedTagNum = 0;
  // Run after a publish when the composer closes, with the category it published in.
  std::function<void(const std::optional<std::string>&)> superViewRefreshDataBlock;
  void viewDidLoad() override;
};

class VQFriendCirclePublishSolutionViewController : public VQBaseViewController {
 public:
  static constexpr const char* kStoryboard = "VQFriendCircle";
  static constexpr const char* kIdentifier = "VQFriendCirclePublishSolutionViewController";
  int solutionType = 0;  // 0 first solution, 1 supplement
  std::string mid;
  std::string typeId;
  void viewDidLoad() override;
};

void registerFriendCircleScreens();
