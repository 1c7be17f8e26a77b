/*
 * Builds and runs the overlay explaining why the fingerprint switch stays off: a dimmed view the
 * size of the screen holding a rounded white card with the explanation and one button. show puts
 * the overlay on the key window and grows the card in, and hidden takes it off again. The button
 * only reaches the delegate through understandSetting, so dismissing is left to the delegate.
 * Every layout sizes the overlay to the main screen again and centres the card.
 */
#include "features/personal/VQTouchIDSettingView.h"

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

// The card's size drives the layout inside it: the text is inset 20 points on each side (270 - 40
// = 230 wide), and the button's top is at 160 - 54 = 106, so it ends at 146, 14 points above the
// card's bottom.
constexpr double kCardWidth = 270;
constexpr double kCardHeight = 160;

}  // namespace

std::shared_ptr<VQTouchIDSettingView> VQTouchIDSettingView::initWithDelegate(
    std::weak_ptr<VQTouchIDSettingViewDelegate> delegate) {
  auto view = std::make_shared<VQTouchIDSettingView>();
  view->delegate_ = std::move(delegate);
  // Black at 40% opacity dims the screen behind the card.
  view->setBackgroundColor(gfx::Color::white(0, 0.4));

  view->contentView = std::make_shared<ui::View>(gfx::Rect{0, 0, kCardWidth, kCardHeight});
  view->contentView->setBackgroundColor(gfx::Color::whiteColor());
  view->contentView->layer().cornerRadius = 8;
  view->contentView->layer().borderWidth = 0.5;
  view->contentView->layer().borderColor = gfx::Color::white(0.7, 1);
  // Clips the text and button to the 8-point rounded corners.
  view->contentView->layer().masksToBounds = true;
  view->addSubview(view->contentView);

  auto text = std::make_shared<ui::Label>(gfx::Rect{20, 20, kCardWidth - 40, 80});
  text->setText(kExplanation);
  // Zero lines lets the explanation wrap over as many lines as its 80-point height holds.
  text->setNumberOfLines(0);
  text->setFont(VQFont::describeFont());
  text->setTextColor(VQColor::color333());
  view->contentView->addSubview(text);

  view->doneButton = ui::Button::make();
  view->doneButton->setFrame({20, kCardHeight - 54, kCardWidth - 40, 40});
  view->doneButton->setTitle(kDoneTitle);
  view->doneButton->setTitleColor(VQColor::themeColor());
  view->doneButton->addAction(ui::ControlEventTouchUpInside, view->guarded<VQTouchIDSettingView>(
                                                                 [](VQTouchIDSettingView& self, ui::Control&) {
                                                                   self.understandSetting();
                                                                 }));
  view->contentView->addSubview(view->doneButton);
  return view;
}

void VQTouchIDSettingView::layoutSubviews() {
  ui::View::layoutSubviews();
  // The overlay follows the main screen's bounds on every layout, and the card is then centred in
  // them.
  setFrame(ui::Screen::main().bounds());
  contentView->setCenter({bounds().width() / 2, bounds().height() / 2});
}

void VQTouchIDSettingView::show() {
  auto window = ui::Window::keyWindow();
  // Without a key window nothing is added and the overlay stays off screen.
  if (!window) return;
  setFrame(ui::Screen::main().bounds());
  window->addSubview(sharedThis<VQTouchIDSettingView>());
  // The card starts at a thousandth of its size so the animation grows it to full size over 0.35
  // s.
  contentView->setTransform(gfx::AffineTransform::makeScale(0.001, 0.001));
  ui::View::animate(0.35, [card = contentView] { card->setTransform(gfx::AffineTransform::identity()); });
}

void VQTouchIDSettingView::hidden() { removeFromSuperview(); }

void VQTouchIDSettingView::understandSetting() {
  // The delegate is held weakly; once it is gone a tap does nothing and the overlay stays up.
  if (auto delegate = delegate_.lock()) delegate->understandSettingView(*this);
}
