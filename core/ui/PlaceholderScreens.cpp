/*
 * Builds the placeholder tab screens. A base screen shows its title in a centred grey label.
 * registerPlaceholderScreen adds that screen and a navigation wrapper to the storyboard registry
 * and makes the wrapper the storyboard's initial screen.
 */
#include "core/ui/PlaceholderScreens.h"

#include "core/ui/VQBaseNavigationController.h"
#include "core/ui/theme/VQColor.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"

VQPlaceholderViewController::VQPlaceholderViewController(std::string title) { setTitle(std::move(title)); }

void VQPlaceholderViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  // The label spans the full width, 30 points tall, and is then centred on the view's middle.
  auto label = std::make_shared<ui::Label>(gfx::Rect{0, 0, view()->bounds().width(), 30});
  label->setCenter({view()->bounds().width() / 2, view()->bounds().height() / 2});
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setTextColor(VQColor::color666());
  label->setText(title());
  // Flexible width and both vertical margins keep the label full-width and vertically centred when
  // the bounds change later.
  label->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin |
                             ui::AutoresizingFlexibleBottomMargin);
  view()->addSubview(label);
}

void registerPlaceholderScreen(const std::string& storyboard, const std::string& identifier, const std::string& title) {
  ui::Storyboard::registerScreen(storyboard, identifier,
                                 [title] { return std::make_shared<VQPlaceholderViewController>(title); });
  // The identifier "X" gives the navigation screen "XNavigation".
  const std::string navigationIdentifier = identifier + "Navigation";
  // The root is looked up when the wrapper is built, not now, so a real screen registered later
  // under the same identifier becomes the root.
  ui::Storyboard::registerScreen(storyboard, navigationIdentifier, [storyboard, identifier] {
    return ui::NavigationController::withRoot<VQBaseNavigationController>(
        ui::Storyboard::instantiate(storyboard, identifier));
  });
  ui::Storyboard::setInitialScreen(storyboard, navigationIdentifier);
}
