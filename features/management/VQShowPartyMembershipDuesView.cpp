#include "features/management/VQShowPartyMembershipDuesView.h"

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQColorToImage.h"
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
  dimmingView->setAlpha(0);
  addSubview(dimmingView);

  const double width = screen.width() - 60;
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
  ui::View::animateWithSpring(
      0.5, 0, 0.6, 0, {}, guarded<Self>([](Self& self) {
        gfx::Rect frame = self.bgView->frame();
        frame.origin.y = (self.bounds().height() - frame.height()) / 2;
        self.bgView->setFrame(frame);
      }),
      guarded<Self>([](Self& self, bool) { self.isShowing = false; }));
  ui::View::animate(kDimDuration, guarded<Self>([](Self& self) { self.dimmingView->setAlpha(1); }));
}

void VQShowPartyMembershipDuesView::hidden() {
  ui::View::animate(kHideDuration, guarded<Self>([](Self& self) {
                      gfx::Rect frame = self.bgView->frame();
                      frame.origin.y = -frame.height();
                      self.bgView->setFrame(frame);
                    }),
                    guarded<Self>([](Self& self, bool) { self.removeFromSuperview(); }));
  ui::View::animate(kDimDuration, guarded<Self>([](Self& self) { self.dimmingView->setAlpha(0); }));
}
