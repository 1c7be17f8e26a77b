#include "features/interaction/VQInteractionViewController.h"

#include "features/interaction/VQFriendCircleHomeViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

void VQInteractionViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("互动");
  auto entry = std::make_shared<ui::Button>();
  entry->setFrame({15, 20, view()->bounds().width() - 30, 44});
  entry->setTitle(std::string("党员视角"));
  entry->setTitleColor(gfx::Color::white(0.2, 1));
  entry->setBackgroundColor(gfx::Color::whiteColor());
  entry->addAction(ui::ControlEventTouchUpInside,
                   [open = bind(&VQInteractionViewController::openFriendCircle)](ui::Control&) { open(); });
  view()->addSubview(entry);
}

void VQInteractionViewController::openFriendCircle() {
  auto home = ui::Storyboard::instantiate(VQFriendCircleHomeViewController::kStoryboard,
                                          VQFriendCircleHomeViewController::kIdentifier);
  if (!home) return;
  home->setHidesBottomBarWhenPushed(true);
  if (auto navigation = navigationController()) navigation->pushViewController(home, true);
}
