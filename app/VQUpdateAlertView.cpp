/*
 * Lays out the update alert in code and registers that layout as a nib factory, so loading the nib
 * yields a built, screen-sized alert. build creates the dimming view, the card and its children,
 * keeps the two sizing constraints itself and points the weak outlets at them; awakeFromNib then
 * styles the card and the text. showWithContent sets the text and the constraint constants, puts
 * the view in a new window and animates it in, while layoutSubviews turns those constants and the
 * mode into frames. hidden slides the card up and, once that ends, removes the view from its
 * window and from the list that keeps it alive.
 */
#include "app/VQUpdateAlertView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/base/Bundle.h"
#include "platform/base/Strings.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace {

// Card geometry (the nib's layout): the card leaves 30 points on each side, the notes 18 more.
constexpr double kCardInset = 30;
constexpr double kTextInset = 18;
// The notes start 24 points below the card's top; the buttons start 14 points plus the 1-point
// line below the notes, and the card ends 10 points below the last button row.
constexpr double kTextTop = 24;
constexpr double kButtonHeight = 44;
constexpr double kButtonInset = 10;
constexpr double kGap = 14;
constexpr double kLineHeight = 1;

// Alerts being shown. The alert and its window keep each other alive while it is up (the window
// holds the view, the view its window); this list is where that life is anchored for the process,
// so nothing of it is ever unreachable.
std::vector<std::shared_ptr<VQUpdateAlertView>>& shownAlerts() {
  // Allocated once and never deleted, so the list is not destroyed at process exit.
  static auto* alerts = new std::vector<std::shared_ptr<VQUpdateAlertView>>;
  return *alerts;
}

constexpr double kBasicDuration = ui::BasicAnimation::kEngineDefaultDuration;

}  // namespace

VQUpdateAlertView::VQUpdateAlertView(const gfx::Rect& frame) : View(frame) {}

std::shared_ptr<VQUpdateAlertView> VQUpdateAlertView::loadFromNib() {
  if (!ui::Nib::exists(kNibName)) {
    ui::Nib::registerNib(kNibName, [] {
      auto alert = std::make_shared<VQUpdateAlertView>(ui::Screen::main().bounds());
      alert->build();
      return std::vector<std::shared_ptr<ui::View>>{alert};
    });
  }
  return ui::Nib::last<VQUpdateAlertView>(kNibName);
}

void VQUpdateAlertView::build() {
  // The button targets and the constraint holders need the alert's own shared pointer; this works
  // because the nib factory makes the alert with make_shared before it calls build.
  auto self = sharedThis<VQUpdateAlertView>();

  auto dimming = std::make_shared<ui::View>(bounds());
  dimming->setBackgroundColor(gfx::Color::blackColor());
  dimming->setAlpha(0);
  dimming->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  // Added first, so the card added next lies above it; it starts transparent and reaches 0.5 only
  // in showWithContent.
  addSubview(dimming);
  dimmingView = dimming;

  auto card = std::make_shared<ui::View>();
  card->setBackgroundColor(gfx::Color::whiteColor());
  addSubview(card);
  bgView = card;

  auto topLine = std::make_shared<ui::ImageView>();
  topLine->setBackgroundColor(gfx::Color::rgb255(231, 30, 30));
  card->addSubview(topLine);
  topLineImageView = topLine;

  auto text = std::make_shared<ui::TextView>();
  text->setEditable(false);
  card->addSubview(text);
  contentTextView = text;

  auto bottomLine = std::make_shared<ui::ImageView>();
  bottomLine->setBackgroundColor(gfx::Color::rgb255(221, 221, 221));
  card->addSubview(bottomLine);
  bottomLineImageView = bottomLine;

  auto cancel = ui::Button::make();
  cancel->setTitle("取消");
  cancel->setTitleColor(gfx::Color::white(0.4, 1));
  cancel->addTarget<VQUpdateAlertView>(self, &VQUpdateAlertView::cancelAction, ui::ControlEventTouchUpInside);
  card->addSubview(cancel);
  cancelButton_ = cancel;

  auto update = ui::Button::make();
  update->setTitle("更新");
  update->setTitleColor(gfx::Color::rgb255(231, 30, 30));
  update->addTarget<VQUpdateAlertView>(self, &VQUpdateAlertView::updateAction, ui::ControlEventTouchUpInside);
  card->addSubview(update);
  updateButton_ = update;

  // Both constants start at 0; showWithContent sets them before the first layout, and
  // layoutSubviews reads them back through these members.
  textHeightConstraint_ = ui::LayoutConstraint::make(text, ui::LayoutAttribute::Height, 0);
  textHeightConstraint_->setHolder(self);
  contentTextViewHeight = textHeightConstraint_;
  buttonWidthConstraint_ = ui::LayoutConstraint::make(update, ui::LayoutAttribute::Width, 0);
  buttonWidthConstraint_->setHolder(self);
  updateButtonWidth = buttonWidthConstraint_;
}

void VQUpdateAlertView::awakeFromNib() {
  View::awakeFromNib();
  if (auto card = bgView.lock()) {
    card->layer().cornerRadius = 5;
    card->layer().masksToBounds = true;
  }
  if (auto text = contentTextView.lock()) {
    text->setTextColor(gfx::Color::rgba(0.2, 0.2, 0.2, 1));
    text->setFont(gfx::Font::systemFont(15));
    text->setTextAlignment(gfx::TextAlignment::Center);
  }
}

void VQUpdateAlertView::layoutSubviews() {
  View::layoutSubviews();
  auto card = bgView.lock();
  auto text = contentTextView.lock();
  auto cancel = cancelButton_.lock();
  auto update = updateButton_.lock();
  if (!card || !text || !cancel || !update) return;
  const double width = bounds().size.width;
  const double cardWidth = width - 2 * kCardInset;
  const double textHeight = textHeightConstraint_->constant();
  const double buttonWidth = buttonWidthConstraint_->constant();
  // Example: with a width of 375 the card is 315 wide, and with a text height of 57 buttonsTop is
  // 24 + 57 + 14 + 1 = 96, so the card is 96 + 44 + 10 = 150 high, or 204 when forced.
  const double buttonsTop = kTextTop + textHeight + kGap + kLineHeight;
  // Forced: the update button spans the card, and the cancel button gets a row of its own below it.
  const double cancelTop = mustUpdate_ ? buttonsTop + kButtonHeight + kButtonInset : buttonsTop;
  const double cardHeight = cancelTop + kButtonHeight + kButtonInset;

  card->setBounds({0, 0, cardWidth, cardHeight});
  // While hiding, the card is not recentred, so a layout pass during the slide-out does not pull
  // it back onto the screen.
  if (!hiding_) card->setCenter({bounds().size.width / 2, bounds().size.height / 2});
  if (auto top = topLineImageView.lock()) top->setFrame({0, 0, cardWidth, 3});
  text->setFrame({kTextInset, kTextTop, cardWidth - 2 * kTextInset, textHeight});
  if (auto bottom = bottomLineImageView.lock()) bottom->setFrame({0, buttonsTop - kLineHeight, cardWidth, kLineHeight});
  if (mustUpdate_)
    cancel->setFrame({kButtonInset, cancelTop, cardWidth - 2 * kButtonInset, kButtonHeight});
  else
    cancel->setFrame({kButtonInset, buttonsTop, (width - 80) / 2, kButtonHeight});
  // The update button is right-aligned 10 points from the card's edge: when not forced at a width
  // of 375 it is 147.5 wide at x 157.5, beside the cancel button at x 10; when forced it is 295
  // wide and spans the card from x 10.
  update->setFrame({cardWidth - kButtonInset - buttonWidth, buttonsTop, buttonWidth, kButtonHeight});
}

void VQUpdateAlertView::showWithContent(const std::optional<std::string>& content, bool mustUpdate) {
  const gfx::Rect screen = ui::Screen::main().bounds();
  const double W = screen.size.width;
  const double H = screen.size.height;
  auto text = contentTextView.lock();
  if (!text) return;
  mustUpdate_ = mustUpdate;

  std::string notes = content.value_or("");
  // Empty or missing notes fall back to a default line built with the app's display name.
  if (notes.empty()) {
    const auto name = base::stringValue(base::Bundle::main().objectForInfoDictionaryKey("CFBundleDisplayName"));
    notes = base::format("下载最新版%@", name);
  }
  text->setText(notes);

  double height = 0;
  if (!text->text().empty()) {
    gfx::TextLayoutOptions options;
    options.maxWidth = W - 96;
    height = gfx::TextMetrics::boundingSize(text->text(), text->font(), options).height;
  }
  // Example: a measured height of 40.3 rounds up to 41, and adding 16 gives 57; the cap is H -
  // 230, which is 437 on a screen 667 points high.
  const double measured = std::ceil(static_cast<float>(height)) + 16;
  textHeightConstraint_->setConstant(std::min(measured, H - 110 - 120));
  buttonWidthConstraint_->setConstant(mustUpdate ? W - 80 : (W - 80) / 2);

  // A window of its own, one level above the alert level; the view and the window then hold each
  // other until hidden breaks the link.
  wd_ = ui::Window::make(screen);
  wd_->setWindowLevel(ui::Window::kLevelAlert + 1);
  wd_->makeKeyAndVisible();
  wd_->addSubview(shared_from_this());
  setFrame(screen);
  setNeedsLayout();
  layoutIfNeeded();
  shownAlerts().push_back(sharedThis<VQUpdateAlertView>());

  auto card = bgView.lock();
  auto dimming = dimmingView.lock();
  if (card) {
    auto position = ui::SpringAnimation::withBounciness("position.y", -300.0, center().y, 10);
    position->didStop = [](bool) {};
    card->layer().addAnimation(position, "positionAnimation");
    auto scale = ui::SpringAnimation::withBounciness("transform.scale.xy", gfx::Size{1.2, 1.4}, gfx::Size{1, 1}, 20);
    card->layer().addAnimation(scale, "scaleAnimation");
  }
  if (dimming) {
    // The model opacity is set to 0.5 first, so the layer stays at 0.5 when the animation from 0
    // to 0.5 ends.
    dimming->setAlpha(0.5);
    dimming->layer().addAnimation(ui::BasicAnimation::make("opacity", 0.0, 0.5, kBasicDuration), "opacityAnimation");
  }
}

void VQUpdateAlertView::hidden() {
  hiding_ = true;
  auto card = bgView.lock();
  auto dimming = dimmingView.lock();
  if (dimming) {
    dimming->setAlpha(0);
    dimming->layer().addAnimation(ui::BasicAnimation::make("opacity", 0.5, 0.0, kBasicDuration), "opacityAnimation");
  }
  auto leave = guarded<VQUpdateAlertView>([](VQUpdateAlertView& self) {
    // The window is copied before the view leaves it, so it stays alive to be hidden even after
    // wd_ is reset.
    auto window = self.wd_;
    self.removeFromSuperview();
    if (window) window->setHidden(true);
    self.wd_.reset();
    std::erase(shownAlerts(), self.sharedThis<VQUpdateAlertView>());
  });
  if (!card) {
    leave();
    return;
  }
  // Example: on a screen 667 points high the target center is about -580, above the top edge; the
  // model center is set to the same value so the card stays there once the animation ends.
  const double target = -0.87 * bounds().size.height;
  auto offscreen = ui::BasicAnimation::make("position.y", card->center().y, target, 0.55);
  offscreen->didStop = [leave](bool) { leave(); };
  card->setCenter({card->center().x, target});
  card->layer().addAnimation(offscreen, "offscreenAnimation");
}

void VQUpdateAlertView::cancelAction(ui::Control&) {
  if (clickCancelButton) clickCancelButton();
}

void VQUpdateAlertView::updateAction(ui::Control&) {
  if (clickUpdateButton) clickUpdateButton();
}
