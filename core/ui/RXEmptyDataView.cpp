/*
 * Builds the placeholder's three shown states and moves it between shown and hidden. make adds the
 * view to its parent hidden, with its one-tap recogniser switched off. Each show method clears the
 * subviews, lays out new ones around the frame's centre, records the state, then animates to the
 * shown look through showAnimated, which enables the recogniser only for the failed-to-load state.
 * A tap runs the screen's retry block, then failedToLoadBlock with true, which swaps the retry
 * button for the spinner. The failed state's show animation calls the same block with false when
 * it ends.
 */
#include "core/ui/RXEmptyDataView.h"

#include "core/ui/theme/VQColor.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr double kAnimationDuration = 0.3;
constexpr const char* kDefaultEmptyText = "非常抱歉，还没有添加相关内容！";

// A picture 100 points high and as wide as asked, centred on the point and scaled to fit. Callers
// put their label 15 points below its maxY.
std::shared_ptr<ui::ImageView> makePicture(const char* name, double width, gfx::Point center) {
  auto picture = std::make_shared<ui::ImageView>(gfx::Rect{0, 0, width, 100});
  picture->setCenter(center);
  picture->setContentMode(ui::ContentMode::ScaleAspectFit);
  picture->setImageNamed(name);
  return picture;
}

std::shared_ptr<ui::Label> makeCentredLabel(const gfx::Rect& frame, const std::string& text, int lines) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setTextColor(VQColor::color666());
  label->setFont(gfx::Font::systemFont(16));
  label->setNumberOfLines(lines);
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setText(text);
  return label;
}

}  // namespace

std::shared_ptr<RXEmptyDataView> RXEmptyDataView::make(const gfx::Rect& frame, const std::shared_ptr<ui::View>& parent) {
  auto view = std::make_shared<RXEmptyDataView>(frame);
  view->parentView_ = parent;
  if (parent) parent->addSubview(view);
  view->configAttributesForHide();
  view->singleTapRecognizer_ = std::make_shared<ui::TapGestureRecognizer>();
  view->singleTapRecognizer_->setNumberOfTapsRequired(1);
  view->singleTapRecognizer_->addTarget(view, &RXEmptyDataView::handleSingleTapRecognizer);
  view->addGestureRecognizer(view->singleTapRecognizer_);
  view->singleTapRecognizer_->setEnabled(false);
  return view;
}

RXEmptyDataView::RXEmptyDataView(const gfx::Rect& frame) : ui::View(frame) {}

void RXEmptyDataView::showEmptyData() {
  removeAllSubviews();
  const gfx::Point c = anchor();
  const double w = frame().width();
  // With an anchor at y = 300 the picture spans 150 to 250, so the label starts at 265.
  auto picture = makePicture("icon_emptyData", w, {c.x, c.y - 100});
  addSubview(picture);
  const std::string text = emptyDescription.empty() ? kDefaultEmptyText : emptyDescription;
  addSubview(makeCentredLabel({0, picture->frame().maxY() + 15, w, 22}, text, 0));
  state_ = State::Empty;
  showAnimated(false);
}

void RXEmptyDataView::showFailedToLoad() {
  removeAllSubviews();
  const gfx::Point c = anchor();
  const double w = frame().width();
  // Centred 160 points above the anchor, so the three pieces stack: picture from anchor − 210 to −
  // 110, label from − 95 to − 73, button from − 48 to − 8.
  auto picture = makePicture("load_faile", w, {c.x, c.y - 160});
  addSubview(picture);
  auto label = makeCentredLabel({0, picture->frame().maxY() + 15, w, 22}, "糟糕，内容不翼而飞了！", 1);
  addSubview(label);

  // Centred across the view's width: with w = 375 it starts at x = 107.5.
  auto button = std::make_shared<ui::Button>(ui::ButtonType::System,
                                             gfx::Rect{(w - 160) / 2, label->frame().maxY() + 25, 160, 40});
  // Disabled, so that a tap anywhere reaches the placeholder's own recogniser.
  button->setEnabled(false);
  button->setTitle("点击重新加载");
  button->setTitleColor(VQColor::color666());
  // The same colour for the disabled state, because the button always stays disabled.
  button->setTitleColor(VQColor::color666(), ui::ControlStateDisabled);
  button->titleLabel().setFont(gfx::Font::systemFont(16));
  button->layer().cornerRadius = 5;
  button->layer().borderWidth = 0.7;
  button->layer().borderColor = VQColor::color999();
  button->layer().masksToBounds = true;
  addSubview(button);

  auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::Gray);
  spinner->setTintColor(gfx::Color::rgba(0.56, 0.56, 0.58, 1));
  // Already spinning but invisible; loading is shown only by changing its alpha.
  spinner->setAlpha(0);
  spinner->setBounds({0, 0, 50, 50});
  spinner->setCenter(button->center());
  spinner->startAnimating();
  addSubview(spinner);

  auto fadeButton = base::whileAlive(button, [](ui::Button& shown, bool loading) { shown.setAlpha(loading ? 0 : 1); });
  auto fadeSpinner = base::whileAlive(spinner, [](ui::ActivityIndicatorView& shown, bool loading) {
    shown.setAlpha(loading ? 1 : 0);
  });
  // true hides the button and shows the spinner; false does the reverse.
  failedToLoadBlock = [fadeButton, fadeSpinner](bool loading) {
    fadeButton(loading);
    fadeSpinner(loading);
  };
  state_ = State::FailedToLoad;

  // Tap turns on with this state. When the show animation ends, the block is called with false so
  // the retry button is what shows.
  showAnimated(true, guarded<RXEmptyDataView>([](RXEmptyDataView& self, bool) {
    if (self.failedToLoadBlock) self.failedToLoadBlock(false);
  }));
}

void RXEmptyDataView::showNotHaveAuthorities() {
  removeAllSubviews();
  const double w = frame().width();
  auto label = std::make_shared<ui::Label>(gfx::Rect{0, 0, w, 60});
  label->setCenter(anchor());
  label->setTextColor(gfx::Color::white(0.5, 1));
  label->setFont(gfx::Font::systemFont(20));
  label->setNumberOfLines(0);
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setText("您没有访问权限");
  addSubview(label);
  state_ = State::NotHaveAuthorities;
  // No tap in this state: showAnimated switches the recogniser off.
  showAnimated(false);
}

void RXEmptyDataView::hide() {
  state_ = State::Hidden;
  // The state changes at once; the look fades over 0.3 s and the view goes behind the parent's
  // other subviews.
  ui::View::animate(kAnimationDuration, bind(&RXEmptyDataView::configAttributesForHide));
}

void RXEmptyDataView::showAnimated(bool tapEnabled, std::function<void(bool)> completion) {
  ui::View::animate(
      kAnimationDuration,
      guarded<RXEmptyDataView>([tapEnabled](RXEmptyDataView& self) {
        // Set inside the animation block, together with the shown look. The completion, if given,
        // runs when the animation ends.
        if (self.singleTapRecognizer_) self.singleTapRecognizer_->setEnabled(tapEnabled);
        self.configAttributesForShow();
      }),
      std::move(completion));
}

void RXEmptyDataView::configAttributesForShow() {
  setBackgroundColor(VQColor::backgroundColor());
  // Brought in front so it covers the parent's content. If the parent is gone, only the colour and
  // alpha change.
  if (auto parent = parentView()) parent->bringSubviewToFront(this);
  setAlpha(1);
}

void RXEmptyDataView::configAttributesForHide() {
  setBackgroundColor(gfx::Color::clearColor());
  // Sent to the back so the parent's content can take touches and show above it.
  if (auto parent = parentView()) parent->sendSubviewToBack(this);
  setAlpha(0);
}

void RXEmptyDataView::handleSingleTapRecognizer(ui::GestureRecognizer&) {
  // The screen's block first, then the loading look of whatever failed state shows after it: a retry
  // that fails at once has built a new one, and its button gives way to the indicator until its own
  // animation brings the button back.
  auto retry = singleTapRecognizerBlock;
  if (retry) retry();
  auto loading = failedToLoadBlock;
  if (loading) loading(true);
}

std::string RXEmptyDataView::debugDetails() const {
  switch (state_) {
    case State::Hidden: return "state=hidden";
    case State::Empty: return "state=empty";
    case State::FailedToLoad: return "state=failedToLoad";
    case State::NotHaveAuthorities: return "state=notHaveAuthorities";
  }
  // Reached only for a value outside the enum's four.
  return {};
}
