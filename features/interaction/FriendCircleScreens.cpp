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

void VQFriendCirclePostDetailViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  showTitle(*this, "详情", mid);
}

void registerFriendCircleScreens() {
  registerStandIn<VQFriendCirclePostDetailViewController>();
  registerStandIn<VQFriendCircleLikedPeopleViewController>();
  registerStandIn<VQFriendCircleLocationMapViewController>();
  registerStandIn<VQFriendCircleLocationViewController>();
  ui::Storyboard::registerScreen<VQFriendCirclePublishPostViewController>(VQFriendCirclePublishPostViewController::kStoryboard,
                                                                         VQFriendCirclePublishPostViewController::kIdentifier);
  ui::Storyboard::registerScreen<VQFriendCirclePublishSolutionViewController>(
      VQFriendCirclePublishSolutionViewController::kStoryboard, VQFriendCirclePublishSolutionViewController::kIdentifier);
  registerStandIn<VQFriendCircleAcceptListViewController>();
  registerStandIn<VQFriendCircleTimeLineViewController>();
  registerStandIn<VQFriendCircleRecentMessageViewController>();
}
