/*
 * Runs the hold-to-record short video screen. Holding the record button records, and a release
 * after kValidPressDuration keeps the take: a looping preview then shows with "使用" and "重录"
 * buttons. "使用" exports a low-quality mp4 to outputPath, saves it to the photo library and hands
 * the path to the delegate. The layout is built in code and registered as a nib, and loadView
 * finds its parts by tag. viewDidLoad sets up the recorder, viewWillAppear gives it a session, and
 * the camera runs only between viewDidAppear and viewDidDisappear. recorder_, captureValidFlag_,
 * player_, exporter_ and progressHUD_ carry the state between the touch handlers and the recorder
 * and exporter callbacks.
 */
#include "media/VQShortVideoCaptureController.h"

#include <algorithm>
#include <vector>

#include "platform/base/Device.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Strings.h"
#include "platform/base/Timer.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/services/RecordSession.h"
#include "platform/services/RecorderFocusView.h"
#include "platform/services/VideoAsset.h"
#include "platform/services/VideoPlayer.h"
#include "platform/services/VideoPlayerView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

// Length in seconds of the fades and label flips.
constexpr double kFade = 0.2;
// Height of the control area under the camera picture. The picture takes the rest of the screen.
constexpr double kOperatorHeight = 160;
constexpr double kTipHeight = 30;
constexpr double kButtonSide = 80;

}  // namespace

// One fixed file in the documents directory. saveCapture exports to it, and the library save and
// the delegate both read the same path.
std::filesystem::path VQShortVideoCaptureController::outputPath() { return base::Device::documents() / kOutputFileName; }

std::shared_ptr<VQShortVideoCaptureController> VQShortVideoCaptureController::make() {
  return std::make_shared<VQShortVideoCaptureController>();
}

// The layout: the camera picture above, the tip strip at its bottom edge, the control area below
// with the ring and the record button on top of each other in its middle, the close button top left.
void VQShortVideoCaptureController::registerNib() {
  // The builder runs when the nib is instantiated and sizes everything from the main screen. On a
  // 375 by 667 screen the picture is 507 high, the tip strip sits at y 477, and both buttons sit
  // at (147.5, 40) inside the 160-high control area.
  ui::Nib::registerNib(kNibName, [] {
    const gfx::Rect screen = ui::Screen::main().bounds();
    const double w = screen.size.width;
    const double previewHeight = screen.size.height - kOperatorHeight;
    auto root = std::make_shared<ui::View>(screen);
    root->setBackgroundColor(gfx::Color::blackColor());

    auto preview = std::make_shared<ui::View>(gfx::Rect{0, 0, w, previewHeight});
    preview->setTag(kScanPreviewViewTag);
    preview->setClipsToBounds(true);
    preview->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    root->addSubview(preview);

    auto tip = std::make_shared<ui::View>(gfx::Rect{0, previewHeight - kTipHeight, w, kTipHeight});
    tip->setTag(kMiddleTipViewTag);
    // The strip starts invisible; showTipView fades it in when recording starts.
    tip->setAlpha(0);
    root->addSubview(tip);
    auto tipLabel = std::make_shared<ui::Label>(gfx::Rect{w / 2 - 50, 0, 100, 24});
    tipLabel->setTag(kMiddleOperatorTipTag);
    tipLabel->setTextAlignment(gfx::TextAlignment::Center);
    tipLabel->setFont(gfx::Font::systemFont(14));
    tip->addSubview(tipLabel);
    auto bar = std::make_shared<ui::View>(gfx::Rect{0, kTipHeight - 3, w, 3});
    bar->setTag(kMiddleProgressViewTag);
    tip->addSubview(bar);
    // loadView finds this constraint by its identifier so that recorderDidAppendVideoFrame can
    // shrink the bar as time runs out.
    auto width = ui::LayoutConstraint::make(bar, ui::LayoutAttribute::Width, w);
    width->setIdentifier(kProgressWidthConstraintID);
    tip->addConstraints({width,
                         ui::LayoutConstraint::make(bar, ui::LayoutAttribute::Height, 3),
                         ui::LayoutConstraint::make(bar, ui::LayoutAttribute::CenterX, ui::LayoutRelation::Equal, tip,
                                                    ui::LayoutAttribute::CenterX, 1, 0),
                         ui::LayoutConstraint::make(bar, ui::LayoutAttribute::Bottom, ui::LayoutRelation::Equal, tip,
                                                    ui::LayoutAttribute::Bottom, 1, 0)});

    auto controls = std::make_shared<ui::View>(gfx::Rect{0, previewHeight, w, kOperatorHeight});
    controls->setTag(kOperatorViewTag);
    root->addSubview(controls);
    const gfx::Rect buttonFrame{w / 2 - kButtonSide / 2, kOperatorHeight / 2 - kButtonSide / 2, kButtonSide, kButtonSide};
    auto ring = std::make_shared<ui::Button>(ui::ButtonType::Custom, buttonFrame);
    ring->setTag(kCaptureTipBtnTag);
    // The ring is only decoration. It shares its frame with the record button, which is added
    // after it and so lies on top and gets the touches.
    ring->setUserInteractionEnabled(false);
    controls->addSubview(ring);
    auto record = std::make_shared<ui::Button>(ui::ButtonType::Custom, buttonFrame);
    record->setTag(kCaptureRealBtnTag);
    controls->addSubview(record);

    auto close = std::make_shared<ui::Button>(ui::ButtonType::Custom, gfx::Rect{10, 20, 50, 30});
    close->setTag(kCloseButtonTag);
    close->setTitle("关闭");
    root->addSubview(close);
    return std::vector<std::shared_ptr<ui::View>>{root};
  });
}

// Detaches the camera picture, stops preview playback and cancels any pending long-press timer
// before the screen goes away.
VQShortVideoCaptureController::~VQShortVideoCaptureController() {
  if (recorder_) recorder_->setPreviewView(nullptr);
  if (player_) player_->pause();
  if (longPressTimer_) longPressTimer_->invalidate();
}

// Preview mode is marked by a kPreviewTag view inside the camera view. creatPlayerView adds it and
// deleteShortVideoPlayer removes it.
bool VQShortVideoCaptureController::isShowingPreview() const {
  auto preview = scanPreviewView();
  return preview && preview->viewWithTag(kPreviewTag);
}

// --- Lifecycle

void VQShortVideoCaptureController::loadView() {
  // The layout is registered on the first load only; later loads reuse it.
  if (!ui::Nib::exists(kNibName)) registerNib();
  auto root = ui::Nib::first<ui::View>(kNibName);
  // With no root from the nib, the plain view is used and every tag lookup below stays empty,
  // which is why every accessor use checks for null.
  if (!root) return ui::ViewController::loadView();
  scanPreviewView_ = root->viewWithTag(kScanPreviewViewTag);
  operatorView_ = root->viewWithTag(kOperatorViewTag);
  captureTipBtn_ = std::dynamic_pointer_cast<ui::Button>(root->viewWithTag(kCaptureTipBtnTag));
  captureRealBtn_ = std::dynamic_pointer_cast<ui::Button>(root->viewWithTag(kCaptureRealBtnTag));
  middleTipView_ = root->viewWithTag(kMiddleTipViewTag);
  middleOperatorTip_ = std::dynamic_pointer_cast<ui::Label>(root->viewWithTag(kMiddleOperatorTipTag));
  middleProgressView_ = root->viewWithTag(kMiddleProgressViewTag);
  middleProgressViewWidthConstraint_ = root->constraintWithIdentifier(kProgressWidthConstraintID);

  // The nib's connections.
  if (auto close = std::dynamic_pointer_cast<ui::Button>(root->viewWithTag(kCloseButtonTag))) {
    close->addAction(ui::ControlEventTouchUpInside, guarded<VQShortVideoCaptureController>(
                                                        [](VQShortVideoCaptureController& self, ui::Control&) { self.closeAction(); }));
  }
  if (auto record = captureRealBtn()) {
    // Wires each touch event of the record button to one member. Touch down starts the take, up
    // inside ends it, up outside discards it, and drag exit and enter swap the tip between the
    // cancel hint styles.
    auto connect = [&](ui::ControlEvents event, void (VQShortVideoCaptureController::*action)()) {
      record->addAction(event, guarded<VQShortVideoCaptureController>(
                                   [action](VQShortVideoCaptureController& self, ui::Control&) { (self.*action)(); }));
    };
    connect(ui::ControlEventTouchDown, &VQShortVideoCaptureController::captureStartTouchDownAction);
    connect(ui::ControlEventTouchUpInside, &VQShortVideoCaptureController::captureStartTouchUpInside);
    connect(ui::ControlEventTouchUpOutside, &VQShortVideoCaptureController::captureStartTouchUpOutside);
    connect(ui::ControlEventTouchDragExit, &VQShortVideoCaptureController::captureStartDragExit);
    connect(ui::ControlEventTouchDragEnter, &VQShortVideoCaptureController::captureStartDrayEnter);
  }
  setView(root);
}

void VQShortVideoCaptureController::viewDidLoad() {
  captureValidFlag_ = false;
  // The recorder is set up first, because it needs the camera view found in loadView. Its session
  // is only added in viewWillAppear.
  configRecorder();
  configControlStyle();
  // When the app becomes active again, a shown preview gets a new player.
  becameActiveObserver_ = base::NotificationCenter::defaultCenter().addObserver(
      ui::Application::kDidBecomeActiveNotification, nullptr,
      guarded<VQShortVideoCaptureController>([](VQShortVideoCaptureController& s, const base::Notification&) {
        s.applicationDidBecomeActiveOperation();
      }));
}

// Runs on every appearance but only adds a session when the recorder has none.
void VQShortVideoCaptureController::viewWillAppear(bool animated) { prepareSession(); }

void VQShortVideoCaptureController::viewDidLayoutSubviews() {
  if (recorder_) recorder_->previewViewFrameChanged();
}

void VQShortVideoCaptureController::viewDidAppear(bool animated) {
  if (recorder_) recorder_->startRunning();
}

void VQShortVideoCaptureController::viewWillDisappear(bool animated) {
  if (player_) player_->pause();
}

void VQShortVideoCaptureController::viewDidDisappear(bool animated) {
  if (recorder_) recorder_->stopRunning();
}

// --- Set-up

void VQShortVideoCaptureController::configRecorder() {
  recorder_ = services::VideoRecorder::make();
  // The recorder stops by itself at kMaxDuration and then calls recorderDidCompleteSession.
  recorder_->captureSessionPreset = services::VideoRecorder::bestCaptureSessionPresetCompatibleWithAllDevices();
  recorder_->maxRecordDuration = kMaxDuration;
  recorder_->delegate = sharedThis<VQShortVideoCaptureController>();
  recorder_->autoSetVideoOrientation = true;
  recorder_->setPreviewView(scanPreviewView());
  recorder_->videoConfiguration.size = {640, 480};
  recorder_->videoConfiguration.bitrate = 2097152;

  if (auto preview = scanPreviewView()) {
    // Overlays the camera picture, stretching with it, and is given the recorder.
    focusView_ = std::make_shared<services::RecorderFocusView>(preview->bounds());
    focusView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    focusView_->recorder = recorder_;
    focusView_->setOutsideFocusTargetImage(gfx::Image::named("capture_focus"));
    preview->addSubview(focusView_);
  }
  recorder_->openSession();
  recorder_->prepare();  // without a camera the screen just shows no picture
}

void VQShortVideoCaptureController::configControlStyle() {
  if (auto bar = middleProgressView()) bar->setBackgroundColor(captureYellow());
  if (auto ring = captureTipBtn()) {
    ring->setTitle("按住拍");
    ring->setTitleColor(captureYellow());
    ring->layer().borderColor = captureYellow();
    ring->layer().borderWidth = 4;
    // Half the width rounds the 80-wide ring into a circle of radius 40.
    ring->layer().cornerRadius = ring->bounds().size.width / 2;
  }
  setNormalOperatorTipStyle();
}

void VQShortVideoCaptureController::setNormalOperatorTipStyle() {
  if (auto label = middleOperatorTip()) {
    label->setText("↑上移取消");
    label->setTextColor(captureYellow());
    label->setBackgroundColor(gfx::Color::clearColor());
  }
  if (auto bar = middleProgressView()) bar->setBackgroundColor(captureYellow());
}

void VQShortVideoCaptureController::setReleaseOperatorTipStyle() {
  if (auto label = middleOperatorTip()) {
    label->setText("松手取消");
    label->setTextColor(gfx::Color::whiteColor());
    label->setBackgroundColor(captureRed());
  }
  if (auto bar = middleProgressView()) bar->setBackgroundColor(captureRed());
}

void VQShortVideoCaptureController::prepareSession() {
  // A cancelled take leaves the recorder without a session, so this gives it a fresh mp4 one.
  if (recorder_ && !recorder_->session()) recorder_->setSession(services::RecordSession::make("mp4"));
}

// --- Holding the button

void VQShortVideoCaptureController::captureStartTouchDownAction() {
  // Each press starts as too short. A one-shot timer marks it valid after kValidPressDuration, and
  // the previous timer is cancelled so an earlier press can't mark this one.
  captureValidFlag_ = false;
  if (longPressTimer_) longPressTimer_->invalidate();
  longPressTimer_ =
      base::Timer::scheduled(kValidPressDuration, false,
                             guarded<VQShortVideoCaptureController>(
                                 [](VQShortVideoCaptureController& s, base::Timer&) { s.captureValidFlag_ = true; }));
  // Recording starts at once; how long the press lasts only decides on release whether the take is
  // kept.
  recorder_->record();
  hideCaptureBtn();
  showTipView();
}

void VQShortVideoCaptureController::captureStartDragExit() {
  // The label turns over from the top into the release style.
  if (auto label = middleOperatorTip()) {
    ui::View::transition(label, kFade, ui::AnimationOptionTransitionFlipFromTop,
                         [this] { setReleaseOperatorTipStyle(); });
  }
}

void VQShortVideoCaptureController::captureStartDrayEnter() {
  // And back from the bottom into the normal style.
  if (auto label = middleOperatorTip()) {
    ui::View::transition(label, kFade, ui::AnimationOptionTransitionFlipFromBottom,
                         [this] { setNormalOperatorTipStyle(); });
  }
}

void VQShortVideoCaptureController::captureStartTouchUpInside() {
  hideTipView();
  if (isShowingPreview()) return;  // the take already went to the preview (8 s reached)
  // A press shorter than kValidPressDuration is thrown away and the ring comes back.
  if (captureValidFlag_) {
    cancelCaptureWithSaveFlag(true);
  } else {
    cancelCaptureWithSaveFlag(false);
    showCaptureBtn();
  }
}

void VQShortVideoCaptureController::captureStartTouchUpOutside() {
  // In preview mode the record button is disabled, so the ring stays hidden there.
  if (auto record = captureRealBtn(); record && record->isEnabled()) showCaptureBtn();
  hideTipView();
  // Letting go outside the button always throws the take away, however long it ran.
  cancelCaptureWithSaveFlag(false);
}

void VQShortVideoCaptureController::recorderDidAppendVideoFrame(services::VideoRecorder&,
                                                                services::RecordSession& session) {
  auto tip = middleTipView();
  auto width = middleProgressViewWidthConstraint();
  if (!tip || !width) return;
  // The remaining share of the strip's width. With kMaxDuration at 8, 2 s recorded gives (8 − 2) ×
  // 0.125 = 0.75 of the width, and max keeps it from going below zero once the time is used up.
  const double left = std::max(0.0, (kMaxDuration - session.duration()) * 0.125);
  width->setConstant(tip->bounds().size.width * left);
}

// Reached when the recorder ends the session by itself. The same valid-or-not choice applies, and
// a later release then finds the preview showing and does nothing.
void VQShortVideoCaptureController::recorderDidCompleteSession(services::VideoRecorder&, services::RecordSession&) {
  hideTipView();
  if (captureValidFlag_) {
    cancelCaptureWithSaveFlag(true);
  } else {
    cancelCaptureWithSaveFlag(false);
    showCaptureBtn();
  }
}

void VQShortVideoCaptureController::cancelCaptureWithSaveFlag(bool save) {
  // Pausing is asynchronous, so the choice is made in its completion.
  recorder_->pause(guarded<VQShortVideoCaptureController>([save](VQShortVideoCaptureController& s) {
    // A kept take goes to the preview; its session stays on the recorder for playback and export.
    if (save) {
      s.configPreviewMode();
      return;
    }
    // A discarded take is detached from the recorder, cancelled, and replaced by a fresh session
    // so the next press can record.
    auto session = s.recorder_->session();
    s.recorder_->setSession(nullptr);
    if (session) session->cancelSession();
    s.prepareSession();
  }));
}

void VQShortVideoCaptureController::showTipView() {
  auto tip = middleTipView();
  if (!tip) return;
  setNormalOperatorTipStyle();
  // The progress bar goes back to full width before the strip fades in.
  if (auto width = middleProgressViewWidthConstraint()) width->setConstant(tip->bounds().size.width);
  ui::View::animate(kFade, [tip] { tip->setAlpha(1); });
}

void VQShortVideoCaptureController::hideTipView() {
  if (auto tip = middleTipView()) ui::View::animate(kFade, [tip] { tip->setAlpha(0); });
}

void VQShortVideoCaptureController::hideCaptureBtn() {
  if (auto ring = captureTipBtn()) {
    ui::View::animate(kFade, [ring] {
      // The ring grows to 1.5 times its size while fading out; showCaptureBtn brings back the
      // identity transform and full alpha.
      ring->setTransform(gfx::AffineTransform::makeScale(1.5, 1.5));
      ring->setAlpha(0);
    });
  }
}

void VQShortVideoCaptureController::showCaptureBtn() {
  if (auto ring = captureTipBtn()) {
    ui::View::animate(kFade, kFade, ui::AnimationOptionNone, [ring] {
      ring->setTransform(gfx::AffineTransform());
      ring->setAlpha(1);
    });
  }
}

// --- Preview

void VQShortVideoCaptureController::configPreviewMode() {
  auto controls = operatorView();
  // Preview mode hides the ring, disables recording and starts the player before the control panel
  // is built.
  if (auto ring = captureTipBtn()) ring->setHidden(true);
  if (auto record = captureRealBtn()) record->setEnabled(false);
  creatPlayerView();
  if (!controls) return;

  const gfx::Size area = controls->bounds().size;
  // A 200 by 130 panel centred in the control area. With a 375 by 160 area its origin is (87.5,
  // 15), and it holds two 50-high buttons at y 0 and 80.
  auto panel = std::make_shared<ui::View>(gfx::Rect{area.width / 2 - 100, area.height / 2 - 65, 200, 130});
  // The tag lets removeTaggedViews(operatorView()) take the panel away again.
  panel->setTag(kPreviewTag);
  panel->setBackgroundColor(gfx::Color::clearColor());
  panel->setAlpha(0);
  auto makeButton = [&panel](const char* title, double y, const gfx::Color& colour) {
    auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom, gfx::Rect{0, y, 200, 50});
    button->setTitle(title);
    button->setTitleColor(gfx::Color::whiteColor());
    button->titleLabel().setFont(gfx::Font::systemFont(18));
    button->setBackgroundColor(colour);
    // A radius of half the 50-point height gives each button rounded ends.
    button->layer().cornerRadius = 25;
    panel->addSubview(button);
    return button;
  };
  makeButton("使用", 0, captureYellow())
      ->addAction(ui::ControlEventTouchUpInside,
                  guarded<VQShortVideoCaptureController>(
                      [](VQShortVideoCaptureController& s, ui::Control&) { s.saveCapture(); }));
  makeButton("重录", 80, captureRed())
      ->addAction(ui::ControlEventTouchUpInside,
                  guarded<VQShortVideoCaptureController>(
                      [](VQShortVideoCaptureController& s, ui::Control&) { s.removePreviewMode(); }));
  controls->addSubview(panel);
  // The panel fades in over a full second.
  ui::View::animate(1.0, [panel] { panel->setAlpha(1); });
}

void VQShortVideoCaptureController::creatPlayerView() {
  auto preview = scanPreviewView();
  if (!preview) return;
  player_ = services::VideoPlayer::make();
  // Tagged like the panel, so isShowingPreview sees it and deleteShortVideoPlayer removes it.
  playerView_ = std::make_shared<services::VideoPlayerView>(player_);
  playerView_->setTag(kPreviewTag);
  playerView_->setVideoGravity(services::CameraVideoGravity::ResizeAspectFill);
  playerView_->setFrame(preview->frame());
  playerView_->setAutoresizingMask(preview->autoresizingMask());
  preview->addSubview(playerView_);
  player_->loopEnabled = true;
  // Plays the recorded segments in a loop; with no session the player gets no item.
  if (auto session = recorder_->session()) player_->setItemByAsset(session->assetRepresentingSegments());
  player_->play();
}

void VQShortVideoCaptureController::deleteShortVideoPlayer() {
  if (player_) {
    player_->pause();
    player_.reset();
  }
  playerView_.reset();
  // Removes every kPreviewTag child of the camera view, including the player view.
  removeTaggedViews(scanPreviewView());
}

void VQShortVideoCaptureController::removeTaggedViews(const std::shared_ptr<ui::View>& from) {
  if (!from) return;
  // Collected first, so the subview list isn't changed while it is being walked.
  std::vector<std::shared_ptr<ui::View>> tagged;
  for (const auto& sub : from->subviews()) {
    if (sub->tag() == kPreviewTag) tagged.push_back(sub);
  }
  for (const auto& view : tagged) view->removeFromSuperview();
}

// A retake: recording is enabled again, the player and panel go, the ring comes back, and the kept
// session is discarded for a fresh one.
void VQShortVideoCaptureController::removePreviewMode() {
  if (auto record = captureRealBtn()) record->setEnabled(true);
  deleteShortVideoPlayer();
  removeTaggedViews(operatorView());
  if (auto ring = captureTipBtn()) ring->setHidden(false);
  cancelCaptureWithSaveFlag(false);
  showCaptureBtn();
}

void VQShortVideoCaptureController::applicationDidBecomeActiveOperation() {
  // Only a shown preview has a player to restart; in the ready state the camera picture stays.
  if (!isShowingPreview()) return;
  deleteShortVideoPlayer();
  creatPlayerView();
}

void VQShortVideoCaptureController::closeAction() { dismissViewController(true); }

// --- Saving

void VQShortVideoCaptureController::saveCapture() {
  auto session = recorder_->session();
  // No session means nothing to save, and a set exporter_ means an export is already running, so
  // repeated taps start only one.
  if (!session || exporter_) return;
  if (player_) player_->pause();
  // Touches are ignored while the export runs. exportFinished ends this, and it begins again for
  // the library save, which librarySaveFinished ends.
  ui::Application::shared().beginIgnoringInteractionEvents();

  exporter_ = services::ShortVideoExporter::make(session->assetRepresentingSegments());
  exporter_->videoPreset = services::ShortVideoExporter::lowQualityVideo();
  exporter_->audioPreset = services::ShortVideoExporter::lowQualityAudio();
  exporter_->maxFrameRate = 35;
  exporter_->outputFileType = "mp4";
  exporter_->outputUrl = outputPath();
  exporter_->delegate = sharedThis<VQShortVideoCaptureController>();

  // A HUD left from an earlier save is removed before the new one shows.
  if (progressHUD_) progressHUD_->removeFromSuperview();
  progressHUD_ = ui::ProgressHUD::showHUDAddedTo(ui::Window::keyWindow(), true);
  progressHUD_->setMode(ui::ProgressHUDMode::Determinate);
  progressHUD_->delegate = sharedThis<VQShortVideoCaptureController>();

  // The export holds the screen until it has answered, so the screen never ends on the exporter's
  // thread.
  using Self = VQShortVideoCaptureController;
  // Progress reports are passed through a main-queue wrapper so the HUD is only changed there.
  showExportProgress_ = base::onMainQueue(guarded<Self>([](Self& self, float progress) {
    if (self.progressHUD_) self.progressHUD_->setProgress(progress);
  }));
  auto me = sharedThis<VQShortVideoCaptureController>();
  exporter_->exportAsynchronously([me](std::optional<base::Error> error) { me->exportFinished(error); });
}

void VQShortVideoCaptureController::exporterDidProgress(services::ShortVideoExporter&, float progress) {
  if (showExportProgress_) showExportProgress_(progress);
}

void VQShortVideoCaptureController::exportFinished(const std::optional<base::Error>& error) {
  // Clearing exporter_ allows another save, and the preview resumes playing.
  exporter_.reset();
  if (player_) player_->play();
  ui::Application::shared().endIgnoringInteractionEvents();
  // The HUD shows the failure, and the preview stays for another try.
  if (error) return showFailure(*error);

  ui::Application::shared().beginIgnoringInteractionEvents();
  auto me = sharedThis<VQShortVideoCaptureController>();
  // Copies the exported file into the photo library.
  services::PhotoLibrary::shared().saveVideoAtPath(outputPath(), [me](std::optional<base::Error> saveError) {
    me->librarySaveFinished(saveError);
  });
}

void VQShortVideoCaptureController::librarySaveFinished(const std::optional<base::Error>& error) {
  ui::Application::shared().endIgnoringInteractionEvents();
  if (error) return showFailure(*error);
  if (progressHUD_) {
    // A checkmark shows, then the HUD hides after 1 s.
    progressHUD_->setCustomView(std::make_shared<ui::ImageView>(gfx::Image::named("37x-Checkmark")));
    progressHUD_->setMode(ui::ProgressHUDMode::CustomView);
    progressHUD_->hide(true, 1);
  }
  // Leaving preview mode discards the session, so the recorder is ready for a new take once the
  // delegate has the file.
  removePreviewMode();
  if (auto d = delegate.lock()) d->shortVideoCaptureFinishCapture(*this, outputPath());
}

void VQShortVideoCaptureController::showFailure(const base::Error& error) {
  if (!progressHUD_) return;
  progressHUD_->setLabelText(base::format("Failed to save\n%@", error.localizedDescription()));
  progressHUD_->setCustomView(nullptr);
  progressHUD_->setMode(ui::ProgressHUDMode::CustomView);
  // The failure text stays for 3 s before the HUD hides.
  progressHUD_->hide(true, 3);
}

void VQShortVideoCaptureController::hudWasHidden(ui::ProgressHUD& hud) {
  hud.removeFromSuperview();
  // progressHUD_ is only cleared when it is this HUD, because a later save may already have put a
  // new HUD in its place.
  if (progressHUD_.get() == &hud) progressHUD_.reset();
}
