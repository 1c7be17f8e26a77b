/*
 * Builds the launch screen in code: a full-screen picture view held to the view's four edges and a
 * small rounded skip button pinned to the top right. The picture is decoded in the background
 * through the launch manager and fades in when the screen appears, while the button counts down
 * the manager's stored launch seconds. The countdown's end and a touch-down on the button both
 * lead to dismissAction, which lets the finish block run at most once.
 */
#include "app/VQLaunchViewController.h"

#include "app/VQLaunchManager.h"
#include "core/ui/RXCategory.h"
#include "core/ui/UIButton+RXTimer.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"

namespace {

using ui::LayoutAttribute;
using ui::LayoutConstraint;
using ui::LayoutRelation;

// Ties one edge of the item to the same edge of the other view with multiplier 1, offset by the
// constant; a negative constant moves a right edge inwards.
std::shared_ptr<LayoutConstraint> pin(const std::shared_ptr<ui::View>& item, LayoutAttribute attribute,
                                      const std::shared_ptr<ui::View>& to, double constant) {
  return LayoutConstraint::make(item, attribute, LayoutRelation::Equal, to, attribute, 1, constant);
}

}  // namespace

void VQLaunchViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  view()->setBackgroundColor(gfx::Color::whiteColor());
  setupBackgoundView();
  setupDidmassButton();
  // Keeps the skip button above the full-screen picture so the picture never covers its touches.
  view()->bringSubviewToFront(dismissButton.get());
}

void VQLaunchViewController::setupBackgoundView() {
  auto screenView = view();
  backgroundView = std::make_shared<ui::ImageView>(screenView->bounds());
  backgroundView->setContentMode(ui::ContentMode::ScaleAspectFill);
  backgroundView->setClipsToBounds(true);
  backgroundView->setAlpha(0);
  screenView->addSubview(backgroundView);
  screenView->addConstraints({pin(backgroundView, LayoutAttribute::Top, screenView, 0),
                              pin(backgroundView, LayoutAttribute::Right, screenView, 0),
                              pin(backgroundView, LayoutAttribute::Bottom, screenView, 0),
                              pin(backgroundView, LayoutAttribute::Left, screenView, 0)});
  // Until the picture is decoded the screen shows its background colour.
  VQLaunchManager::sharedInstance().loadLocalSaveImage(
      guarded<VQLaunchViewController>([](VQLaunchViewController& self, gfx::ImagePtr picture) {
        self.backgroundView->setImage(std::move(picture));
      }));
}

void VQLaunchViewController::setupDidmassButton() {
  auto screenView = view();
  dismissButton = std::make_shared<ui::Button>(ui::ButtonType::Custom, gfx::Rect{0, 0, 70, 30});
  dismissButton->setBackgroundColor(gfx::Color::white(0, 0.4));
  dismissButton->titleLabel().setFont(gfx::Font::systemFont(14));
  // The button is 30 points high, so a radius of 15 rounds both ends into a pill.
  dismissButton->layer().cornerRadius = RXCategory::height(*dismissButton) / 2;
  screenView->addSubview(dismissButton);
  screenView->addConstraints({pin(dismissButton, LayoutAttribute::Top, screenView, 28),
                              pin(dismissButton, LayoutAttribute::Right, screenView, -20),
                              LayoutConstraint::make(dismissButton, LayoutAttribute::Width, 70),
                              LayoutConstraint::make(dismissButton, LayoutAttribute::Height, 30)});

  // The countdown length is the stored value, never below 3 seconds; its end calls dismissAction
  // just as the touch-down below does.
  RXTimer::countDownWithSecond(
      dismissButton, VQLaunchManager::sharedInstance().localSaveLaunchTime(),
      guarded<VQLaunchViewController>([](VQLaunchViewController& self, bool) { self.dismissAction(); }));
  dismissButton->addAction(
      ui::ControlEventTouchDown,
      guarded<VQLaunchViewController>([](VQLaunchViewController& self, ui::Control&) { self.dismissAction(); }));
}

void VQLaunchViewController::viewDidAppear(bool animated) {
  VQBaseViewController::viewDidAppear(animated);
  // Reset on each appearance so the 2-second fade always starts from transparent.
  backgroundView->setAlpha(0);
  ui::View::animate(kFadeInDuration, base::whileAlive(backgroundView, [](ui::ImageView& picture) { picture.setAlpha(1); }));
}

void VQLaunchViewController::dismissAction() {
  // Without a block nothing is marked finished, so a later call, once start-up has set the block,
  // can still run it.
  if (finished_ || !didFinishedBlock) return;
  finished_ = true;
  // The block replaces the window's root, which may release this screen: run a copy.
  auto block = didFinishedBlock;
  block();
}
