/*
 * Runs the camera scanner screen. Construction first builds the camera objects, then wires the
 * session and metadata output, then builds the views, so the optional switch button knows whether
 * a front camera exists. The preview goes under the scanner view's outline and panes. The scanner
 * view reports its square through loadView(rect), which places the scan line; a repeating timer
 * restarts the line's sweep while the screen is visible. The first read code of a recognised type
 * stops scanning and goes to the completion and then the delegate, while cancel sends an empty
 * result the same way.
 */
#include "media/VQQRScannerViewController.h"

#include <algorithm>

#include "media/VQBeepPlayer.h"
#include "media/VQCameraSwitchButton.h"
#include "media/VQQRScannerView.h"
#include "platform/base/Timer.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/services/Camera.h"
#include "platform/services/CameraDevice.h"
#include "platform/services/CameraMetadataOutput.h"
#include "platform/services/CameraPreviewView.h"
#include "platform/services/CameraSession.h"
#include "platform/ui/Animator.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace {

// The interface code that videoOrientationFromInterfaceOrientation maps to Portrait; used for the
// starting orientation.
constexpr int kInterfacePortrait = 1;

}  // namespace

std::shared_ptr<VQQRScannerViewController> VQQRScannerViewController::make() {
  auto scanner = std::make_shared<VQQRScannerViewController>();
  // A sound file that fails to load leaves the beep silent; the scan still completes.
  scanner->beepPlayer_ = VQBeepPlayer::withResource("qrcode_found", "wav");
  scanner->initWithCancelButtonTitle("取消");
  return scanner;
}

std::shared_ptr<VQQRScannerViewController> VQQRScannerViewController::readerWithCancelButtonTitle(
    const std::string& cancelTitle) {
  auto scanner = std::make_shared<VQQRScannerViewController>();
  // Same setup as make apart from the beep.
  scanner->initWithCancelButtonTitle(cancelTitle);
  return scanner;
}

VQQRScannerViewController::~VQQRScannerViewController() {
  if (timerScan_) timerScan_->invalidate();
  // Ends the camera even if viewWillDisappear never ran.
  if (session_) session_->stopRunning();
}

const std::vector<std::string>& VQQRScannerViewController::recognisedTypes() {
  using namespace services::CameraMetadataType;
  // Built once on first call; didOutputMetadataObjects reads the output's configured types instead
  // of this list.
  static const std::vector<std::string> types = {UPCE,   Code39, Code39Mod43, EAN13,  EAN8,
                                                 Code93, Code128, PDF417,     QRCode, Aztec};
  return types;
}

void VQQRScannerViewController::initWithCancelButtonTitle(const std::string& cancelTitle) {
  view()->setBackgroundColor(gfx::Color::blackColor());
  // The order matters: setupUIComponents checks frontDevice_, configureDefaultComponents needs
  // session_, and the preview can only be inserted after cameraView_ exists.
  setupAVComponents();
  configureDefaultComponents();
  setupUIComponentsWithCancelButtonTitle(cancelTitle);
  setupAutoLayoutConstraints();
  // Index 0 puts the picture under the outline and dimming panes that the scanner view adds.
  if (previewLayer_) cameraView_->insertSubview(previewLayer_, 0);
}

void VQQRScannerViewController::setupAVComponents() {
  services::Camera& camera = services::Camera::shared();
  defaultDevice_ = camera.defaultDevice();
  // Later steps check session_ or the inputs and skip their camera work when it is missing.
  if (!defaultDevice_) return;  // no camera: a black screen
  defaultDeviceInput_ = services::CameraDeviceInput::make(defaultDevice_);
  metadataOutput_ = std::make_shared<services::CameraMetadataOutput>();
  session_ = std::make_shared<services::CameraSession>();
  previewLayer_ = services::CameraPreviewView::make(session_);
  for (const auto& device : camera.devices()) {
    if (device->position() == services::CameraPosition::Front) {
      // If there are several front cameras, the last one listed is kept.
      frontDevice_ = device;
      frontDeviceInput_ = services::CameraDeviceInput::make(device);
    }
  }
}

void VQQRScannerViewController::configureDefaultComponents() {
  if (!session_) return;
  // The output joins the session before the camera input is added; isAvailable follows the same
  // order.
  session_->addOutput(metadataOutput_);
  if (defaultDeviceInput_) session_->addInput(defaultDeviceInput_);

  metadataOutput_->setMetadataObjectsDelegate(guarded<VQQRScannerViewController>(
      [](VQQRScannerViewController& self, const std::vector<services::CameraMetadataObject>& objects) {
        self.didOutputMetadataObjects(objects);
      }));
  const auto available = metadataOutput_->availableMetadataObjectTypes();
  // Types are set only when QR codes are offered; otherwise the output keeps its own defaults and
  // the metadata callback checks against those.
  if (std::find(available.begin(), available.end(), services::CameraMetadataType::QRCode) != available.end()) {
    metadataOutput_->setMetadataObjectTypes(recognisedTypes());
  }

  previewLayer_->setVideoGravity(services::CameraVideoGravity::ResizeAspectFill);
  previewLayer_->setFrame(view()->bounds());
  if (previewLayer_->supportsVideoOrientation()) {
    previewLayer_->setVideoOrientation(videoOrientationFromInterfaceOrientation(kInterfacePortrait));
  }
}

void VQQRScannerViewController::setupUIComponentsWithCancelButtonTitle(const std::string& cancelTitle) {
  const gfx::Rect screen = ui::Screen::main().bounds();
  const double W = screen.size.width;
  const double H = screen.size.height;
  const double s = W - 100;
  // s is the square's side, the width less 2 × 50, and t is a top offset worked out over a height
  // of H − 40. With 375 × 667: s = 275 and t = (627 − 275) / 2 − 104.5 = 71.5.
  const double t = ((H - 40) - s) / 2 - (H - 40) / 6;

  cameraView_ = std::make_shared<VQQRScannerView>();
  cameraView_->setClipsToBounds(true);
  cameraView_->delegate = sharedThis<VQQRScannerViewController>();
  view()->addSubview(cameraView_);

  // The switch is made only when a front camera exists, and starts hidden.
  if (frontDevice_) {
    switchCameraButton_ = std::make_shared<VQCameraSwitchButton>();
    switchCameraButton_->addAction(ui::ControlEventTouchUpInside,
                                   guarded<VQQRScannerViewController>([](VQQRScannerViewController& self,
                                                                         ui::Control&) { self.switchCameraAction(); }));
    switchCameraButton_->setHidden(true);
    view()->addSubview(switchCameraButton_);
  }

  cancelButton_ = ui::Button::make(ui::ButtonType::Custom);
  // Hidden, and laid out with zero height, so scanning is left by the back item instead.
  cancelButton_->setHidden(true);
  cancelButton_->setTitle(cancelTitle);
  cancelButton_->setTitleColor(gfx::Color::grayColor(), ui::ControlStateHighlighted);
  {
    cancelButton_->addAction(
        ui::ControlEventTouchUpInside,
        guarded<VQQRScannerViewController>([](VQQRScannerViewController& self, ui::Control&) { self.cancelAction(); }));
  }
  view()->addSubview(cancelButton_);

  // Placed 90 below s + t; with the numbers above, y = 436.5.
  lblTip_ = std::make_shared<ui::Label>(gfx::Rect(0, s + t + 90, W, 15));
  lblTip_->setText("扫描支部二维码查看支部基本信息");
  lblTip_->setTextColor(gfx::Color::whiteColor());
  lblTip_->setFont(gfx::Font::systemFont(13));
  lblTip_->setTextAlignment(gfx::TextAlignment::Center);
  view()->addSubview(lblTip_);

  const std::pair<const char*, gfx::Point> corners[] = {
      {"cor1", {49, t + 56}},
      {"cor2", {s + 35, t + 56}},
      {"cor3", {49, s + t + 44}},
      {"cor4", {s + 35, s + t + 44}},
  };
  for (const auto& [name, origin] : corners) {
    auto corner = std::make_shared<ui::ImageView>(gfx::Rect(origin.x, origin.y, 16, 16));
    corner->setImage(gfx::Image::named(name));
    view()->addSubview(corner);
    // Kept in corners_ so they stay reachable after setup.
    corners_.push_back(corner);
  }

  // Given no frame here; loadView(rect) places it once the square is known.
  imgLine_ = std::make_shared<ui::ImageView>(gfx::Image::named("QRCodeScanLine"));
  view()->addSubview(imgLine_);
}

void VQQRScannerViewController::setupAutoLayoutConstraints() {
  // The camera view fills the screen above a cancel button of no height; the switch sits 70 × 50 at
  // the top right. Laid out by viewDidLayoutSubviews.
  viewDidLayoutSubviews();
}

void VQQRScannerViewController::viewDidLayoutSubviews() {
  const gfx::Rect bounds = view()->bounds();
  // With zero height, the camera view fills the whole view and the cancel button gets no visible
  // area at the bottom.
  const double cancelHeight = 0;
  cameraView_->setFrame({0, 0, bounds.size.width, bounds.size.height - cancelHeight});
  cancelButton_->setFrame({20, bounds.size.height - cancelHeight, bounds.size.width - 40, cancelHeight});
  if (switchCameraButton_) switchCameraButton_->setFrame({bounds.size.width - 70, 0, 70, 50});
  // The preview keeps the full size of the view on every layout pass.
  if (previewLayer_) previewLayer_->setFrame(bounds);
}

void VQQRScannerViewController::loadView() { ui::ViewController::loadView(); }

void VQQRScannerViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  navigationItem().setTitle("扫码");
  auto backItem = ui::BarButtonItem::withImageNamed(
      "qrcode_btn_back", ui::BarButtonItemStyle::Plain,
      guarded<VQQRScannerViewController>([](VQQRScannerViewController& self, ui::BarButtonItem&) { self.back(); }));
  backItem->setAccessibilityLabel("返回");
  navigationItem().setLeftBarButtonItem(backItem);
}

void VQQRScannerViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  // Each time the screen shows, the camera resumes and a fresh sweep timer starts.
  startScanning();
}

void VQQRScannerViewController::viewWillDisappear(bool animated) {
  ui::ViewController::viewWillDisappear(animated);
  stopScanning();
}

void VQQRScannerViewController::startScanning() {
  if (session_ && !session_->isRunning()) session_->startRunning();
  // Invalidating the old timer first leaves exactly one timer repeating the sweep.
  if (timerScan_) timerScan_->invalidate();
  timerScan_ = base::Timer::scheduled(
      kScanInterval, true,
      guarded<VQQRScannerViewController>([](VQQRScannerViewController& self, base::Timer&) { self.scanAnimate(); }));
}

void VQQRScannerViewController::stopScanning() {
  if (session_ && session_->isRunning()) session_->stopRunning();
  if (timerScan_) {
    timerScan_->invalidate();
    timerScan_ = nullptr;
  }
  // Stops the sweep where it is; the next scanAnimate snaps the line back to the top.
  if (imgLine_) ui::Animator::shared().cancelAnimations(imgLine_.get());
}

void VQQRScannerViewController::loadView(const gfx::Rect& innerViewRect) {
  // Called by the scanner view each time it redraws, so a rotation or resize moves the line to the
  // new square.
  innerViewRect_ = innerViewRect;
  const double W = ui::Screen::main().bounds().size.width;
  imgLine_->setFrame({0, innerViewRect_.y(), W, kScanLineHeight});
  scanAnimate();
}

void VQQRScannerViewController::scanAnimate() {
  const double W = ui::Screen::main().bounds().size.width;
  const gfx::Rect& r = innerViewRect_;
  const auto line = imgLine_;
  ui::Animator::shared().cancelAnimations(line.get());
  // The jump to the top happens outside any animation, so the sweep always starts from the
  // square's top edge.
  ui::View::performWithoutAnimation([&] { line->setFrame({0, r.y(), W, kScanLineHeight}); });
  // The sweep never ends by itself while the camera looks (the timer starts it over): it repeats, so
  // that waiting for the screen to come to rest does not wait for it.
  ui::View::animate(kScanInterval, 0, ui::AnimationOptionRepeat,
                    [line, r, W] { line->setFrame({0, r.y() + r.size.height - 6, W, kScanLineHeight}); }, {});
}

void VQQRScannerViewController::didOutputMetadataObjects(const std::vector<services::CameraMetadataObject>& objects) {
  const std::vector<std::string> recognised = metadataOutput_ ? metadataOutput_->metadataObjectTypes()
                                                              : std::vector<std::string>{};
  for (const auto& object : objects) {
    if (std::find(recognised.begin(), recognised.end(), object.type) == recognised.end()) continue;
    const std::string text = object.stringValue;
    // Scanning stops before any callback, so a second batch cannot report again while the caller
    // handles this one.
    stopScanning();
    // Keep this screen alive through the calls below: the completion usually pops it.
    const auto keepAlive = shared_from_this();
    if (completionBlock_) {
      if (beepPlayer_) beepPlayer_->play();
      // The block is copied, so a caller that replaces or clears completionBlock_ during the call
      // does not destroy the function that is running.
      const Completion completion = completionBlock_;
      completion(text);
    }
    // The delegate hears after the completion, and with the same text.
    if (auto d = delegate.lock()) d->reader(*this, text);
    return;  // the rest of the batch is ignored
  }
}

void VQQRScannerViewController::cancelAction() {
  stopScanning();
  const auto keepAlive = shared_from_this();
  if (completionBlock_) {
    const Completion completion = completionBlock_;
    // An empty optional marks a cancel; the segue hook drops it.
    completion(std::nullopt);
  }
  if (auto d = delegate.lock()) d->readerDidCancel(*this);
}

void VQQRScannerViewController::back() {
  // Only pops; the completion and the delegate are not told, unlike cancelAction.
  if (auto nav = navigationController()) nav->popViewController(true);
}

void VQQRScannerViewController::switchCameraAction() { switchDeviceInput(); }

void VQQRScannerViewController::switchDeviceInput() {
  // Nothing to switch to without a front camera, or without a session.
  if (!frontDeviceInput_ || !session_) return;
  session_->beginConfiguration();
  if (!session_->inputs().empty()) {
    const auto removed = session_->inputs().front();
    session_->removeInput(removed);
    // The first input is the one taken out, and its device decides the other one to add. If the
    // default input is missing, switching away from the front leaves no input.
    const bool wasFront = removed->device() == frontDeviceInput_->device();
    const auto next = wasFront ? defaultDeviceInput_ : frontDeviceInput_;
    if (next) session_->addInput(next);
  }
  // Begin and commit wrap the change, so the session applies the removal and the addition
  // together.
  session_->commitConfiguration();
}

services::CameraVideoOrientation VQQRScannerViewController::videoOrientationFromInterfaceOrientation(
    int interfaceOrientation) {
  switch (interfaceOrientation) {
    case 1: return services::CameraVideoOrientation::Portrait;
    case 2: return services::CameraVideoOrientation::PortraitUpsideDown;
    case 3: return services::CameraVideoOrientation::LandscapeRight;
    case 4: return services::CameraVideoOrientation::LandscapeLeft;
    // Codes 1 to 4 map as listed; any other value gives PortraitUpsideDown.
    default: return services::CameraVideoOrientation::PortraitUpsideDown;
  }
}

void VQQRScannerViewController::willRotateToInterfaceOrientation(int interfaceOrientation) {
  // Redrawing first recomputes the square and, through loadView(rect), restarts the sweep there
  // before the preview turns.
  cameraView_->redraw();
  if (previewLayer_ && previewLayer_->supportsVideoOrientation()) {
    previewLayer_->setVideoOrientation(videoOrientationFromInterfaceOrientation(interfaceOrientation));
  }
}

bool VQQRScannerViewController::isAvailable() {
  const auto device = services::Camera::shared().defaultDevice();
  if (!device) return false;
  const auto input = services::CameraDeviceInput::make(device);
  if (!input) return false;
  // A new output offers types only inside a session with the camera attached.
  auto session = std::make_shared<services::CameraSession>();
  auto output = std::make_shared<services::CameraMetadataOutput>();
  session->addOutput(output);
  session->addInput(input);
  const auto types = output->availableMetadataObjectTypes();
  // True only when a default camera exists, an input can be made for it and the output offers QR
  // codes.
  return std::find(types.begin(), types.end(), services::CameraMetadataType::QRCode) != types.end();
}
