/*
 * Builds a full-screen overlay: a dimming view and a white rounded panel that starts just below
 * the screen. `show` copies `expenses` into the large label, adds the overlay to the key window,
 * springs the panel's layer to the middle and fades the dimming in. `hidden`, reached from the
 * close button, moves the panel above the top and removes the overlay once that move stops.
 * `isShowing` is cleared only when the spring stops.
 */
#include "features/management/VQShowPartyMembershipDuesView.h"

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQColorToImage.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

using Self = VQShowPartyMembershipDuesView;

std::shared_ptr<VQShowPartyMembershipDuesView> VQShowPartyMembershipDuesView::loadFromNib() {
  auto panel = std::make_shared<VQShowPartyMembershipDuesView>();
  panel->build();
  return panel;
}

void VQShowPartyMembershipDuesView::build() {
  const gfx::Rect screen = ui::Screen::main().bounds();
  setFrame(screen);
  setBackgroundColor(gfx::Color::clearColor());
  dimmingView = std::make_shared<ui::View>(screen);
  dimmingView->setBackgroundColor(gfx::Color::white(0, 0.5));
  // The dimming is half-transparent black at alpha 0, so `show` can fade it in over
  // `kDimDuration`.
  dimmingView->setAlpha(0);
  addSubview(dimmingView);

  const double width = screen.width() - 60;
  // The panel is inset 30 at each side, and its top sits at the screen height, so it begins just
  // out of view.
  bgView = std::make_shared<ui::View>(gfx::Rect{30, screen.height(), width, kPanelHeight});
  bgView->setBackgroundColor(gfx::Color::whiteColor());
  bgView->layer().cornerRadius = 5;
  bgView->setClipsToBounds(true);
  addSubview(bgView);

  auto caption = std::make_shared<ui::Label>(gfx::Rect{0, 20, width, 24});
  caption->setText("每月应缴党费");
  caption->setTextColor(VQColor::color666());
  caption->setTextAlignment(gfx::TextAlignment::Center);
  bgView->addSubview(caption);

  expensesLabel = std::make_shared<ui::Label>(gfx::Rect{0, 56, width, 40});
  expensesLabel->setFont(gfx::Font::boldSystemFont(26));
  expensesLabel->setTextColor(VQColor::themeColor());
  expensesLabel->setTextAlignment(gfx::TextAlignment::Center);
  bgView->addSubview(expensesLabel);

  closeButton = ui::Button::make();
  // The button spans the panel less 30 at each side. Its top is at 190 - 65 = 125 and its bottom
  // at 170, leaving 20 below it.
  closeButton->setFrame({30, kPanelHeight - 65, width - 60, 45});
  closeButton->setTitle(std::string(kCloseTitle));
  closeButton->setTitleColor(gfx::Color::whiteColor());
  closeButton->layer().cornerRadius = 5;
  closeButton->setClipsToBounds(true);
  closeButton->setBackgroundImage(VQColorToImage::createImageWithColor(VQColor::themeColor()));
  closeButton->setBackgroundImage(VQColorToImage::createImageWithColor(VQColor::buttonHighLightColor()),
                                  ui::ControlStateHighlighted);
  closeButton->addAction(ui::ControlEventTouchUpInside,
                         guarded<Self>([](Self& self, ui::Control&) { self.deleteButtonClick(); }));
  bgView->addSubview(closeButton);
}

void VQShowPartyMembershipDuesView::show() {
  if (isShowing) return;
  isShowing = true;
  expensesLabel->setText(expenses);
  const gfx::Rect screen = ui::Screen::main().bounds();
  setFrame(screen);
  if (auto window = ui::Application::shared().keyWindow()) window->addSubview(shared_from_this());
  // The panel rests in the middle of the screen; its layer springs there from where it shows now
  // (below the screen the first time), overshoots and settles. Until then a further show is ignored.
  const double fromY = bgView->layer().presentationNumber("position.y", bgView->center().y);
  const double restY = bounds().height() / 2;
  // The model position is set to the end value before the animation is added, so the panel stays
  // at rest when the spring ends.
  bgView->setCenter({bgView->center().x, restY});
  auto spring = ui::SpringAnimation::withBounciness("position.y", fromY, restY, kBounciness);
  // The bool passed on stop is ignored, so `isShowing` clears whenever `didStop` runs.
  spring->didStop = guarded<Self>([](Self& self, bool) { self.isShowing = false; });
  bgView->layer().addAnimation(spring, "positionAnimation");
  ui::View::animate(kDimDuration, guarded<Self>([](Self& self) { self.dimmingView->setAlpha(1); }));
}

void VQShowPartyMembershipDuesView::hidden() {
  // The panel's layer goes up from where it shows now (a spring-in may still be under way) until it
  // lies its own height above the top edge; then the view leaves the window.
  const double fromY = bgView->layer().presentationNumber("position.y", bgView->center().y);
  // The centre goes to minus the panel height. With a height of 190 the centre is at -190, so the
  // panel spans -285 to -95, wholly above the top edge.
  const double awayY = -bgView->bounds().height();
  // Removing the spring by its key leaves only the hide animation on `position.y`. `fromY` was
  // read before this, so the move starts where the panel was drawn.
  bgView->layer().removeAnimationForKey("positionAnimation");
  bgView->setCenter({bgView->center().x, awayY});
  auto away = ui::BasicAnimation::make("position.y", fromY, awayY, kHideDuration);
  // The overlay leaves its superview only when the 0.55 s move stops, after the 0.3 s fade-out has
  // played.
  away->didStop = guarded<Self>([](Self& self, bool) { self.removeFromSuperview(); });
  bgView->layer().addAnimation(away, "offscreenAnimation");
  ui::View::animate(kDimDuration, guarded<Self>([](Self& self) { self.dimmingView->setAlpha(0); }));
}
