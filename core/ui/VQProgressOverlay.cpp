/*
 * Builds and runs the one overlay window: a centred rounded box holding a spinner, a determinate
 * ring, a mark or picture, and a wrapped label. show records the request's state, sets which of
 * those parts are visible, sizes the box through layoutHud and, given a duration, arms a
 * main-run-loop timer that calls dismiss. Every show and dismiss first cancels the previous timer,
 * so an old message's timer never hides a newer show. The window sits behind a process-lived
 * holder that the screens reset stage empties.
 */
#include "core/ui/VQProgressOverlay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/Clock.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Strings.h"
#include "platform/base/Timer.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

// For example, a four-character message stays 0.5 + 4 × 0.12 = 0.98 s, and any text of 25 UTF-16
// units or more stays 3.5 s.
constexpr double kMinimumDuration = 0.5;
constexpr double kPerCharacter = 0.12;
constexpr double kMaximumDuration = 3.5;
// The box is 12 points larger than its content on each side, and at least 100 × 100 when it has an
// indicator; text wraps at 200 points.
constexpr double kHudPadding = 12;
constexpr double kHudMinimumSide = 100;
constexpr double kTextMaxWidth = 200;
constexpr double kMarkSide = 28;

// The determinate ring of uploads: a circle stroked up to the fraction.
class ProgressRing : public ui::View {
 public:
  ProgressRing() : ui::View(gfx::Rect{0, 0, 36, 36}) { setBackgroundColor(std::nullopt); }
  void setProgress(float progress, const gfx::Color& color) {
    progress_ = std::clamp(progress, 0.0f, 1.0f);
    color_ = color;
    setNeedsDisplay();
  }
  void draw(gfx::DrawingContext& context, const gfx::Rect&) override {
    const gfx::Point middle{bounds().width() / 2, bounds().height() / 2};
    // Two points in from the edge, so the 2-point stroke stays inside the 36-point box: the radius
    // is 16.
    const double radius = bounds().width() / 2 - 2;
    context.setLineWidth(2);
    context.setStrokeColor(color_.withAlpha(0.3));
    context.strokeEllipse({middle.x - radius, middle.y - radius, 2 * radius, 2 * radius});
    context.setStrokeColor(color_);
    // The arc starts at the top and sweeps 2π times the fraction over the faint full-circle track,
    // so 0.25 draws a quarter of it.
    const double start = -std::numbers::pi / 2;
    context.strokePath(gfx::Path::arc(middle, radius, start, start + 2 * std::numbers::pi * progress_, true));
  }
  std::string debugDetails() const override { return "progress=" + std::to_string(progress_); }

 private:
  float progress_ = 0;
  gfx::Color color_ = gfx::Color::whiteColor();
};

// Called only for Success and Error; any kind that is not Success gets the error mark.
const char* markName(VQProgressOverlay::Kind kind) {
  return kind == VQProgressOverlay::Kind::Success ? "VQProgressHUD_success" : "VQProgressHUD_error";
}

}  // namespace

VQProgressOverlay& VQProgressOverlay::shared() {
  static auto* overlay = [] {
    // Holding the window through a shared_ptr lets the reset drop it while shared() keeps a place
    // for the next one.
    auto* holder = new std::shared_ptr<VQProgressOverlay>;  // lives for the process
    // Goes with the other windows; the next use makes a fresh one.
    base::registerReset(base::ResetStage::Screens, [holder] { holder->reset(); });
    return holder;
  }();
  // Empty on first use and after a reset.
  if (!*overlay) {
    *overlay = ui::Window::make<VQProgressOverlay>(ui::Screen::main().bounds());
    (*overlay)->build();
  }
  return **overlay;
}

VQProgressOverlay::VQProgressOverlay(const gfx::Rect& frame) : ui::Window(frame) {
  setWindowLevel(kLevel);
  setBackgroundColor(std::nullopt);
  setHidden(true);
}

VQProgressOverlay::~VQProgressOverlay() {
  if (dismissTimer_) dismissTimer_->invalidate();
}

double VQProgressOverlay::displayDurationForString(const std::string& text) {
  const double seconds = kMinimumDuration + kPerCharacter * static_cast<double>(base::utf16Length(text));
  return std::min(seconds, kMaximumDuration);
}

void VQProgressOverlay::build() {
  hud_ = std::make_shared<ui::View>(gfx::Rect{0, 0, kHudMinimumSide, kHudMinimumSide});
  hud_->layer().cornerRadius = 14;
  hud_->layer().masksToBounds = true;
  addSubview(hud_);

  spinner_ = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::WhiteLarge);
  spinner_->setHidesWhenStopped(true);
  hud_->addSubview(spinner_);
  ring_ = std::make_shared<ProgressRing>();
  hud_->addSubview(ring_);
  imageView_ = std::make_shared<ui::ImageView>(gfx::Rect{0, 0, kMarkSide, kMarkSide});
  imageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  hud_->addSubview(imageView_);
  label_ = std::make_shared<ui::Label>();
  label_->setNumberOfLines(0);
  label_->setFont(gfx::Font::systemFont(16));
  label_->setTextAlignment(gfx::TextAlignment::Center);
  hud_->addSubview(label_);
}

void VQProgressOverlay::setHudBackgroundColor(const gfx::Color& color) {
  hudBackground_ = color;
  if (hud_) hud_->setBackgroundColor(color);
}

void VQProgressOverlay::setHudForegroundColor(const gfx::Color& color) {
  hudForeground_ = color;
  if (label_) label_->setTextColor(color);
  if (spinner_) spinner_->setColor(color);
}

void VQProgressOverlay::show(Kind kind, const std::string& status, unsigned maskType, gfx::ImagePtr image,
                             float progress, std::optional<double> duration) {
  if (!hud_) build();
  // Cancelling first means the previous message's timer cannot hide this show. dismissTime_ is set
  // again only when this show has a duration.
  if (dismissTimer_) dismissTimer_->invalidate();
  dismissTimer_.reset();
  dismissTime_.reset();
  ++showCount_;

  kind_ = kind;
  status_ = status;
  // An empty text, such as a bare spinner's, leaves the last message as it was.
  if (!status.empty()) lastMessage_ = status;
  maskType_ = maskType;
  progress_ = progress;
  image_ = kind == Kind::Image ? std::move(image) : nullptr;

  // Mask type 1 lets every touch through to the screens below.
  setUserInteractionEnabled(maskType != MaskTypeNone);
  // Mask types 3 and 4 dim the screen with black at 0.5. Types 1 and 2 leave it clear, and 2 still
  // catches every touch.
  switch (maskType) {
    case MaskTypeBlack:
    case MaskTypeGradient:
      setBackgroundColor(gfx::Color::white(0, 0.5));
      break;
    default:
      setBackgroundColor(std::nullopt);
  }
  // Colours are applied again on each show because the setters may have run before the parts
  // existed.
  hud_->setBackgroundColor(hudBackground_);
  label_->setTextColor(hudForeground_);
  spinner_->setColor(hudForeground_);

  if (kind == Kind::Spinner) {
    spinner_->startAnimating();
  } else {
    spinner_->stopAnimating();
  }
  ring_->setHidden(kind != Kind::Progress);
  static_cast<ProgressRing&>(*ring_).setProgress(progress, hudForeground_);
  switch (kind) {
    case Kind::Success:
    case Kind::Error:
      imageView_->setImageNamed(markName(kind));
      imageView_->setHidden(false);
      break;
    case Kind::Image:
      imageView_->setImage(image_);
      // An Image show without a picture hides the view, so layoutHud lays out text only.
      imageView_->setHidden(!image_);
      break;
    default:
      imageView_->setImage(nullptr);
      imageView_->setHidden(true);
  }
  label_->setText(status);
  label_->setHidden(status.empty());
  // Layout must follow the visibility changes above, because layoutHud reads whether the image
  // view is hidden.
  layoutHud();
  setHidden(false);

  if (duration) {
    dismissTime_ = base::Clock::shared().now() + *duration;
    dismissTimer_ = base::RunLoop::main().after(*duration, bind(&VQProgressOverlay::dismiss));
  }
}

void VQProgressOverlay::dismiss() {
  if (dismissTimer_) dismissTimer_->invalidate();
  dismissTimer_.reset();
  dismissTime_.reset();
  if (spinner_) spinner_->stopAnimating();
  setHidden(true);
}

void VQProgressOverlay::layoutHud() {
  setFrame(ui::Screen::main().bounds());
  double contentWidth = 0;
  double contentHeight = 0;
  gfx::Size indicator{0, 0};
  if (kind_ == Kind::Spinner) indicator = spinner_->sizeThatFits({});
  if (kind_ == Kind::Progress) indicator = ring_->bounds().size;
  if (!imageView_->isHidden()) indicator = {kMarkSide, kMarkSide};
  contentWidth = indicator.width;
  contentHeight = indicator.height;

  gfx::Size text{0, 0};
  if (!status_.empty()) {
    gfx::TextLayoutOptions options;
    options.maxWidth = kTextMaxWidth;
    text = gfx::TextMetrics::boundingSize(status_, label_->font(), options);
    text = {std::ceil(text.width), std::ceil(text.height)};
    contentWidth = std::max(contentWidth, text.width);
    // Take a progress show with 80 × 19 text: the content is 80 wide and 36 + 8 + 19 = 63 high, so
    // the box is max(100, 104) × max(100, 87) = 104 × 100.
    contentHeight += text.height + (indicator.height > 0 ? 8 : 0);
  }
  // Shows without an indicator drop the 100-point minimum: 120 × 19 text gives a 144 × 43 box.
  const double side = indicator.height > 0 ? kHudMinimumSide : 0;
  const double hudWidth = std::max(side, contentWidth + 2 * kHudPadding);
  const double hudHeight = std::max(side, contentHeight + 2 * kHudPadding);
  hud_->setBounds({0, 0, hudWidth, hudHeight});
  hud_->setCenter({bounds().width() / 2, bounds().height() / 2});

  // Content is centred vertically. In the 104 × 100 example the ring's centre is at 18.5 + 18 =
  // 36.5 and the label starts at 18.5 + 36 + 8 = 62.5.
  double top = (hudHeight - contentHeight) / 2;
  const gfx::Point indicatorCenter{hudWidth / 2, top + indicator.height / 2};
  spinner_->setBounds({0, 0, spinner_->sizeThatFits({}).width, spinner_->sizeThatFits({}).height});
  spinner_->setCenter(indicatorCenter);
  ring_->setCenter(indicatorCenter);
  imageView_->setCenter(indicatorCenter);
  if (indicator.height > 0) top += indicator.height + 8;
  label_->setFrame({(hudWidth - text.width) / 2, top, text.width, text.height});
}

std::string VQProgressOverlay::debugDetails() const {
  // Indexed by Kind, so the names must stay in the enum's order.
  static const char* kinds[] = {"spinner", "progress", "success", "error", "image", "text"};
  return std::string("overlay=") + kinds[static_cast<int>(kind_)] + " status=" + status_ +
         " mask=" + std::to_string(maskType_);
}
