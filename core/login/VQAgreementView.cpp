/*
 * A full-screen user agreement overlay: a dimming view and a white panel holding a title, a web
 * view with the agreement page, and an agree button. make() builds the views and then runs
 * awakeFromNib, which parks the panel above the screen through a bottom constraint. show() adds
 * the view to the key window, springs the panel to the centre and fades the dimming in, and only
 * when the spring stops requests the page; hidden() slides the panel off the top and removes the
 * view. The delegate hears the agree tap and the end of hiding; web view callbacks drive the
 * spinner.
 */
#include "core/login/VQAgreementView.h"

#include <cmath>

#include "core/net/VQNetworkConst.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

constexpr double kPanelMargin = 20;
constexpr double kPanelHeightRatio = 0.72;
constexpr double kPanelCornerRadius = 5;
constexpr double kPanelBottomRatio = 1.13;
constexpr double kOffscreenRatio = -0.87;
constexpr double kDimmedOpacity = 0.5;
constexpr double kTitleHeight = 44;
constexpr double kButtonAreaHeight = 60;
constexpr const char* kFailedText = "协议获取失败";

}  // namespace

// build must come before awakeFromNib, which dereferences the constraint and reads the views build
// stores; both run after make_shared because build calls shared_from_this.
std::shared_ptr<VQAgreementView> VQAgreementView::make() {
  auto view = std::make_shared<VQAgreementView>();
  view->build();
  view->awakeFromNib();
  return view;
}

VQAgreementView::VQAgreementView() : ui::View(ui::Screen::main().bounds()) {}
VQAgreementView::~VQAgreementView() = default;

std::string VQAgreementView::agreementURL() { return VQNetworkConst::getGeneralURL() + "/download/rule.php"; }

void VQAgreementView::build() {
  const gfx::Rect bounds = this->bounds();

  auto dimming = std::make_shared<ui::View>(bounds);
  dimming->setBackgroundColor(gfx::Color::blackColor());
  dimming->setAlpha(0);
  dimming->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  addSubview(dimming);
  dimmingView_ = dimming;

  // On a 375 × 667 screen the panel is 335 wide and round(480.24) = 480 tall.
  const double panelWidth = bounds.width() - 2 * kPanelMargin;
  const double panelHeight = std::round(bounds.height() * kPanelHeightRatio);
  auto panel = std::make_shared<ui::View>(gfx::Rect{kPanelMargin, 0, panelWidth, panelHeight});
  panel->setBackgroundColor(gfx::Color::whiteColor());
  addSubview(panel);
  bgView_ = panel;

  auto title = std::make_shared<ui::Label>(gfx::Rect{0, 0, panelWidth, kTitleHeight});
  title->setText("用户协议");
  title->setFont(gfx::Font::boldSystemFont(17));
  title->setTextColor(VQColor::color333());
  title->setTextAlignment(gfx::TextAlignment::Center);
  panel->addSubview(title);

  auto topLine = std::make_shared<ui::ImageView>(nullptr);
  topLine->setFrame({0, kTitleHeight, panelWidth, 1});
  topLine->setBackgroundColor(VQColor::themeColor());
  panel->addSubview(topLine);
  topLineImageView_ = topLine;

  const double webTop = kTitleHeight + 10;
  // The web view fills the space between the title (44 plus a 10 gap) and the 60-point button area
  // less a 10 gap: 480 − 54 − 60 − 10 = 356 for a 480 panel.
  const double webHeight = panelHeight - webTop - kButtonAreaHeight - 10;
  auto web = std::make_shared<ui::WebView>(gfx::Rect{10, webTop, panelWidth - 20, webHeight});
  panel->addSubview(web);
  contentWebView_ = web;

  auto activity = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::Gray);
  activity->setCenter(web->center());
  panel->addSubview(activity);
  loadActivity_ = activity;

  auto bottomLine = std::make_shared<ui::ImageView>(nullptr);
  bottomLine->setFrame({0, panelHeight - kButtonAreaHeight, panelWidth, 1});
  bottomLine->setBackgroundColor(VQColor::borderColor());
  panel->addSubview(bottomLine);
  bottomLineImageView_ = bottomLine;

  auto agree = ui::Button::make();
  agree->setFrame({30, panelHeight - kButtonAreaHeight + 10, panelWidth - 60, kButtonAreaHeight - 20});
  agree->setTitle("同意");
  agree->setTitleColor(gfx::Color::whiteColor());
  agree->setBackgroundColor(VQColor::themeColor());
  agree->layer().cornerRadius = 4;
  agree->addAction(ui::ControlEventTouchUpInside,
                   guarded<VQAgreementView>([](VQAgreementView& self, ui::Control&) { self.agreeAgreement(); }));
  panel->addSubview(agree);
  agreeButton_ = agree;

  // The panel waits above the screen until show() springs it in.
  bgViewBottom_ = ui::LayoutConstraint::make(shared_from_this(), ui::LayoutAttribute::Bottom, ui::LayoutRelation::Equal,
                                             panel, ui::LayoutAttribute::Bottom, 1, 0);
  addConstraint(bgViewBottom_);
}

void VQAgreementView::awakeFromNib() {
  ui::View::awakeFromNib();
  if (auto panel = bgView()) {
    panel->layer().cornerRadius = kPanelCornerRadius;
    panel->setClipsToBounds(true);
  }
  // The constraint reads view.bottom = panel.bottom + constant, so 1.13 × height puts the panel's
  // bottom 0.13 × height above the top edge, about 87 points on a 667 screen; layoutIfNeeded
  // applies it at once.
  bgViewBottom_->setConstant(kPanelBottomRatio * bounds().height());
  layoutIfNeeded();
  if (auto web = contentWebView()) {
    web->layer().borderWidth = 0.5;
    web->layer().borderColor = VQColor::borderColor();
    // The view takes the web view's start, finish and failure callbacks below, which drive the
    // spinner.
    web->setDelegate(sharedThis<VQAgreementView>());
  }
}

void VQAgreementView::show() {
  auto window = ui::Application::shared().keyWindow();
  // Without a key window nothing is shown and no animation or page load starts.
  if (!window) return;
  window->addSubview(shared_from_this());
  setFrame(ui::Screen::main().bounds());
  auto panel = bgView();
  auto dimming = dimmingView();
  // From here the animations place the panel, not the set-up constraint.
  bgViewBottom_->setActive(false);

  const double centreY = bounds().height() / 2;
  // The model centre is set to the final y first, so the panel stays centred once the spring
  // animation is removed.
  panel->setCenter({panel->center().x, centreY});
  auto position = ui::SpringAnimation::withBounciness("position.y", kPanelStartY, centreY, 10);
  position->didStop = guarded<VQAgreementView>([](VQAgreementView& self, bool) { self.loadAgreementPage(); });
  panel->layer().addAnimation(position, "positionAnimation");

  // The scale spring starts stretched, 1.2 wide and 1.4 tall, and settles to normal size alongside
  // the position spring.
  auto scale = ui::SpringAnimation::withBounciness("transform.scale.xy", gfx::Point{1.2, 1.4}, gfx::Point{1, 1}, 20);
  panel->layer().addAnimation(scale, "scaleAnimation");

  // Starting from the presented opacity, falling back to the model alpha, keeps a fade already
  // under way from jumping; alpha is set to the end value first so it holds after the animation
  // ends.
  const double shownOpacity = dimming->layer().presentationNumber("opacity", dimming->alpha());
  auto opacity = ui::BasicAnimation::make("opacity", shownOpacity, kDimmedOpacity,
                                         ui::BasicAnimation::kEngineDefaultDuration);
  dimming->setAlpha(kDimmedOpacity);
  dimming->layer().addAnimation(opacity, "opacityAnimation");
}

void VQAgreementView::loadAgreementPage() {
  if (auto web = contentWebView()) web->loadRequest(agreementURL());
}

void VQAgreementView::hidden() {
  auto panel = bgView();
  auto dimming = dimmingView();

  const double shownOpacity = dimming->layer().presentationNumber("opacity", dimming->alpha());
  auto opacity = ui::BasicAnimation::make("opacity", shownOpacity, 0.0, ui::BasicAnimation::kEngineDefaultDuration);
  dimming->setAlpha(0);
  dimming->layer().addAnimation(opacity, "opacityAnimation");

  // For a 667 screen this is about −580, so a 480-tall panel centred there lies wholly above the
  // screen, from −820 to −340.
  const double offscreenY = kOffscreenRatio * bounds().height();
  // The slide starts where the panel shows now: a spring-in may still be under way.
  const double shownY = panel->layer().presentationNumber("position.y", panel->center().y);
  auto offscreen = ui::BasicAnimation::make("position.y", shownY, offscreenY, kSlideOutDuration);
  // Removal comes before the delegate is told, so the delegate sees a view already out of the
  // window.
  offscreen->didStop = guarded<VQAgreementView>([](VQAgreementView& self, bool) {
    self.removeFromSuperview();
    auto delegate = self.delegate();
    if (delegate && delegate->respondsToAgreementViewDidHidden()) delegate->agreementViewDidHidden(self);
  });
  panel->setCenter({panel->center().x, offscreenY});
  panel->layer().addAnimation(offscreen, "offscreenAnimation");
}

void VQAgreementView::agreeAgreement() {
  auto delegate = this->delegate();
  // Agreeing only informs a delegate that answers; the view neither hides nor removes itself here.
  if (delegate && delegate->respondsToConfirmAgreementView()) delegate->confirmAgreementView(*this);
}

void VQAgreementView::webViewDidStartLoad(ui::WebView&) {
  if (auto activity = loadActivity()) activity->startAnimating();
}

void VQAgreementView::webViewDidFinishLoad(ui::WebView&) {
  if (auto activity = loadActivity()) activity->stopAnimating();
}

// A failed load shows the error text and stops the spinner; the panel stays open.
void VQAgreementView::didFailLoadWithError(ui::WebView&, const base::Error&) {
  VQProgressHUD::showErrorWithStatus(kFailedText);
  if (auto activity = loadActivity()) activity->stopAnimating();
}
