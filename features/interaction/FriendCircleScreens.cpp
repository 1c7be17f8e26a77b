#include "features/interaction/FriendCircleScreens.h"

#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"

namespace {

void showTitle(VQBaseViewController& screen, const std::string& title, const std::string& detail) {
  screen.setTitle(title);
  auto label = std::make_shared<ui::Label>(gfx::Rect{0, 0, screen.view()->bounds().width(), 30});
  label->setCenter({screen.view()->bounds().width() / 2, screen.view()->bounds().height() / 2});
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setText(detail);
  screen.view()->addSubview(label);
}

template <class T>
void registerStandIn() {
  ui::Storyboard::registerScreen<T>(T::kStoryboard, T::kIdentifier);
}

}  // namespace

void VQFriendCircleLikedPeopleViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  showTitle(*this, "关注的人", mid);
}

void VQFriendCircleLocationMapViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  showTitle(*this, "位置", locationName);
}

void VQFriendCircleLocationViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  showTitle(*this, "所在位置", "");
}

void VQFriendCirclePublishPostViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  showTitle(*this, "发布", "");
}

void VQFriendCirclePublishSolutionViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  showTitle(*this, "解决方案", mid);
}

void registerFriendCircleScreens() {
  ui::Storyboard::registerScreen<VQFriendCirclePostDetailViewController>(
      VQFriendCirclePostDetailViewController::kStoryboard, VQFriendCirclePostDetailViewController::kIdentifier);
  registerStandIn<VQFriendCircleLikedPeopleViewController>();
  registerStandIn<VQFriendCircleLocationMapViewController>();
  registerStandIn<VQFriendCircleLocationViewController>();
  registerStandIn<VQFriendCirclePublishPostViewController>();
  registerStandIn<VQFriendCirclePublishSolutionViewController>();
  registerStandIn<VQFriendCircleTimeLineViewController>();
  registerStandIn<VQFriendCircleRecentMessageViewController>();
}
