#pragma once
// The hold-to-record camera screen for short videos: the user holds the record button for 2 to 8
// seconds while a bar shrinks with the time left, may cancel by sliding off the button, then watches
// the take looping with "使用" (use) or "重录" (retake). "使用" exports the take to a small MPEG-4
// file, saves a copy in the photo library and hands the file to the delegate.
#include <filesystem>
#include <functional>
#include <memory>

#include "media/VQShortVideoCaptureDelegate.h"
#include "platform/base/NotificationCenter.h"
#include "platform/gfx/Color.h"
#include "platform/services/ShortVideoExporter.h"
#include "platform/services/VideoRecorder.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ViewController.h"

namespace base {
class Timer;
}
namespace services {
class RecorderFocusView;
class VideoPlayer;
class VideoPlayerView;
}  // namespace services
namespace ui {
class Button;
class Control;
class Label;
class LayoutConstraint;
class View;
}  // namespace ui

class VQShortVideoCaptureController : public ui::ViewController,
                                      public services::VideoRecorderDelegate,
                                      public services::ShortVideoExporterDelegate,
                                      public ui::ProgressHUDDelegate {
 public:
  static constexpr const char* kNibName = "VQShortVideoCaptureController";
  static constexpr const char* kOutputFileName = "shortVideoReadyToUpload.mp4";
  static constexpr const char* kProgressWidthConstraintID = "middleProgressViewWidthConstraint";
  // Views of the preview state carry this tag.
  static constexpr int kPreviewTag = 400;
  static constexpr double kValidPressDuration = 2.0;
  static constexpr double kMaxDuration = 240.0 / 30.0;
  // The nib's outlets carry these tags.
  enum OutletTag : int {
    kScanPreviewViewTag = 1,
    kOperatorViewTag,
    kCaptureTipBtnTag,
    kCaptureRealBtnTag,
    kMiddleTipViewTag,
    kMiddleOperatorTipTag,
    kMiddleProgressViewTag,
    kCloseButtonTag,
  };

  static gfx::Color captureYellow() { return gfx::Color::rgb255(248, 197, 81); }
  static gfx::Color captureRed() { return gfx::Color::rgb255(216, 0, 40); }
  // Documents/"shortVideoReadyToUpload.mp4".
  static std::filesystem::path outputPath();

  static std::shared_ptr<VQShortVideoCaptureController> make();
  static void registerNib();

  std::weak_ptr<VQShortVideoCaptureDelegate> delegate;

  // --- Outlets.
  std::shared_ptr<ui::View> scanPreviewView() const { return scanPreviewView_.lock(); }
  std::shared_ptr<ui::View> operatorView() const { return operatorView_.lock(); }
  std::shared_ptr<ui::Button> captureTipBtn() const { return captureTipBtn_.lock(); }
  std::shared_ptr<ui::Button> captureRealBtn() const { return captureRealBtn_.lock(); }
  std::shared_ptr<ui::View> middleTipView() const { return middleTipView_.lock(); }
  std::shared_ptr<ui::Label> middleOperatorTip() const { return middleOperatorTip_.lock(); }
  std::shared_ptr<ui::View> middleProgressView() const { return middleProgressView_.lock(); }
  std::shared_ptr<ui::LayoutConstraint> middleProgressViewWidthConstraint() const {
    return middleProgressViewWidthConstraint_.lock();
  }

  // --- State, for tests and the console.
  const std::shared_ptr<services::RecorderFocusView>& focusView() const { return focusView_; }
  const std::shared_ptr<ui::ProgressHUD>& progressHUD() const { return progressHUD_; }
  bool captureValidFlag() const { return captureValidFlag_; }
  const std::shared_ptr<services::VideoRecorder>& recorder() const { return recorder_; }
  const std::shared_ptr<services::VideoPlayer>& player() const { return player_; }
  bool isShowingPreview() const;

  bool prefersStatusBarHidden() const { return true; }

  // --- Actions of the nib.
  void closeAction();
  void captureStartTouchDownAction();
  void captureStartTouchUpInside();
  void captureStartTouchUpOutside();
  void captureStartDragExit();
  void captureStartDrayEnter();
  // The preview panel's buttons.
  void saveCapture();
  void removePreviewMode();

  void applicationDidBecomeActiveOperation();

  // --- Delegates.
  void recorderDidAppendVideoFrame(services::VideoRecorder& recorder, services::RecordSession& session) override;
  void recorderDidCompleteSession(services::VideoRecorder& recorder, services::RecordSession& session) override;
  void exporterDidProgress(services::ShortVideoExporter& exporter, float progress) override;
  void hudWasHidden(ui::ProgressHUD& hud) override;

  // --- Lifecycle.
  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  VQShortVideoCaptureController() = default;
  ~VQShortVideoCaptureController() override;

 private:
  void configRecorder();
  void configControlStyle();
  void setNormalOperatorTipStyle();
  void setReleaseOperatorTipStyle();
  void prepareSession();
  void showTipView();
  void hideTipView();
  void showCaptureBtn();
  void hideCaptureBtn();
  void cancelCaptureWithSaveFlag(bool save);
  void configPreviewMode();
  void creatPlayerView();
  void deleteShortVideoPlayer();
  void removeTaggedViews(const std::shared_ptr<ui::View>& from);
  void showFailure(const base::Error& error);
  void exportFinished(const std::optional<base::Error>& error);
  void librarySaveFinished(const std::optional<base::Error>& error);

  std::weak_ptr<ui::View> scanPreviewView_;
  std::weak_ptr<ui::View> operatorView_;
  std::weak_ptr<ui::Button> captureTipBtn_;
  std::weak_ptr<ui::Button> captureRealBtn_;
  std::weak_ptr<ui::View> middleTipView_;
  std::weak_ptr<ui::Label> middleOperatorTip_;
  std::weak_ptr<ui::View> middleProgressView_;
  std::weak_ptr<ui::LayoutConstraint> middleProgressViewWidthConstraint_;

  std::shared_ptr<services::RecorderFocusView> focusView_;
  std::shared_ptr<ui::ProgressHUD> progressHUD_;
  bool captureValidFlag_ = false;
  std::shared_ptr<services::VideoRecorder> recorder_;
  std::shared_ptr<services::VideoPlayer> player_;
  std::shared_ptr<services::VideoPlayerView> playerView_;
  std::shared_ptr<base::Timer> longPressTimer_;
  std::shared_ptr<services::ShortVideoExporter> exporter_;
  // Made on the main thread before an export starts; the exporter's thread calls it.
  std::function<void(float)> showExportProgress_;
  base::NotificationCenter::Token becameActiveObserver_;
};
