#pragma once
// The camera screen that reads a branch's QR code: the camera picture fills the screen, a clear
// square in the middle with the surround dimmed, a scan line sweeping down the square every 2 s. The
// first code of a recognised type ends the scan for good: the camera stops, a beep sounds and the
// completion block gets the code's text. The back button leaves without calling it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "media/VQQRScannerDelegate.h"
#include "media/VQQRScannerViewDelegate.h"
#include "platform/services/CameraTypes.h"
#include "platform/ui/ViewController.h"

namespace base {
class Timer;
}
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
namespace services {
class CameraDevice;
class CameraDeviceInput;
class CameraMetadataOutput;
class CameraPreviewView;
class CameraSession;
}  // namespace services

class VQBeepPlayer;
class VQCameraSwitchButton;
class VQQRScannerView;

class VQQRScannerViewController : public ui::ViewController, public VQQRScannerViewDelegate {
 public:
  // The code's text, or none on a cancel.
  using Completion = std::function<void(const std::optional<std::string>& result)>;

  static constexpr double kScanInterval = 2.0;
  static constexpr double kScanLineHeight = 12;

  // The plain initialiser: loads the beep "qrcode_found.wav", then builds the screen with the
  // cancel title "取消".
  static std::shared_ptr<VQQRScannerViewController> make();
  // Builds the screen without a beep.
  static std::shared_ptr<VQQRScannerViewController> readerWithCancelButtonTitle(const std::string& cancelTitle);

  void setCompletionWithBlock(Completion completion) { completionBlock_ = std::move(completion); }
  std::weak_ptr<VQQRScannerDelegate> delegate;

  void startScanning();
  void stopScanning();

  // The capture orientation with the number of the interface orientation (portrait 1, upside down
  // 2, landscape right 3, landscape left 4); upside down for any other value.
  static services::CameraVideoOrientation videoOrientationFromInterfaceOrientation(int interfaceOrientation);
  // Whether a default camera exists, gives an input and offers QR codes.
  static bool isAvailable();

  // The ten code types the scanner recognises, in the order it sets them.
  static const std::vector<std::string>& recognisedTypes();

  // What the camera's metadata output delivers (on the main queue).
  void didOutputMetadataObjects(const std::vector<services::CameraMetadataObject>& objects);
  // Before the interface turns: the camera view redraws and the preview follows.
  void willRotateToInterfaceOrientation(int interfaceOrientation);

  // --- The screen's parts, for tests and the console.
  const std::shared_ptr<VQQRScannerView>& cameraView() const { return cameraView_; }
  const std::shared_ptr<services::CameraPreviewView>& previewLayer() const { return previewLayer_; }
  const std::shared_ptr<services::CameraSession>& session() const { return session_; }
  const std::shared_ptr<services::CameraDevice>& defaultDevice() const { return defaultDevice_; }
  const std::shared_ptr<services::CameraDeviceInput>& defaultDeviceInput() const { return defaultDeviceInput_; }
  const std::shared_ptr<services::CameraDevice>& frontDevice() const { return frontDevice_; }
  const std::shared_ptr<services::CameraDeviceInput>& frontDeviceInput() const { return frontDeviceInput_; }
  const std::shared_ptr<services::CameraMetadataOutput>& metadataOutput() const { return metadataOutput_; }
  const std::shared_ptr<ui::ImageView>& imgLine() const { return imgLine_; }
  const std::shared_ptr<ui::Label>& lblTip() const { return lblTip_; }
  const std::shared_ptr<base::Timer>& timerScan() const { return timerScan_; }
  const std::shared_ptr<VQBeepPlayer>& beepPlayer() const { return beepPlayer_; }
  const std::shared_ptr<VQCameraSwitchButton>& switchCameraButton() const { return switchCameraButton_; }
  const std::shared_ptr<ui::Button>& cancelButton() const { return cancelButton_; }
  const std::vector<std::shared_ptr<ui::ImageView>>& cornerViews() const { return corners_; }

  // --- Actions.
  void scanAnimate();
  void switchCameraAction();
  void cancelAction();
  void back();

  // --- Screen lifecycle.
  void loadView() override;
  void loadView(const gfx::Rect& innerViewRect) override;  // from the camera view's drawing
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

  VQQRScannerViewController() = default;
  ~VQQRScannerViewController() override;

 private:
  void initWithCancelButtonTitle(const std::string& cancelTitle);
  void setupAVComponents();
  void configureDefaultComponents();
  void setupUIComponentsWithCancelButtonTitle(const std::string& cancelTitle);
  void setupAutoLayoutConstraints();
  void switchDeviceInput();

  std::shared_ptr<VQQRScannerView> cameraView_;
  std::shared_ptr<services::CameraPreviewView> previewLayer_;
  std::shared_ptr<services::CameraSession> session_;
  std::shared_ptr<services::CameraDevice> defaultDevice_;
  std::shared_ptr<services::CameraDeviceInput> defaultDeviceInput_;
  std::shared_ptr<services::CameraDevice> frontDevice_;
  std::shared_ptr<services::CameraDeviceInput> frontDeviceInput_;
  std::shared_ptr<services::CameraMetadataOutput> metadataOutput_;
  std::shared_ptr<ui::ImageView> imgLine_;
  std::shared_ptr<ui::Label> lblTip_;
  std::shared_ptr<base::Timer> timerScan_;
  std::shared_ptr<VQBeepPlayer> beepPlayer_;
  std::shared_ptr<VQCameraSwitchButton> switchCameraButton_;
  std::shared_ptr<ui::Button> cancelButton_;
  std::vector<std::shared_ptr<ui::ImageView>> corners_;
  gfx::Rect innerViewRect_;
  Completion completionBlock_;
};
