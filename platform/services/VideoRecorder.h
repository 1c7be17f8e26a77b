#pragma once
// The short-video kit's camera recorder: a capture session on the phone's camera shown in a preview
// view, and recording into a record session. While recording it appends one frame every 1/30 s on
// the clock — the picture the camera sees (see Camera::deliverPicture), black before the first — and
// tells its delegate after each one; at the maximum duration it stops by itself and reports the
// session complete. The main thread only hands each frame over: the session encodes it on a worker
// of its own, and a segment's end is answered once its file is written.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"

namespace base {
class Timer;
}
namespace ui {
class View;
}

namespace services {

class CameraPreviewView;
class CameraSession;
class RecordSession;
class VideoRecorder;

class VideoRecorderDelegate {
 public:
  virtual ~VideoRecorderDelegate() = default;
  virtual void recorderDidAppendVideoFrame(VideoRecorder& recorder, RecordSession& session) {}
  virtual void recorderDidCompleteSession(VideoRecorder& recorder, RecordSession& session) {}
};

namespace CapturePreset {
inline constexpr char P1920x1080[] = "CapturePreset1920x1080";
inline constexpr char P1280x720[] = "CapturePreset1280x720";
inline constexpr char P960x540[] = "CapturePresetiFrame960x540";
inline constexpr char P640x480[] = "CapturePreset640x480";
inline constexpr char P352x288[] = "CapturePreset352x288";
inline constexpr char Low[] = "CapturePresetLow";
}  // namespace CapturePreset

class VideoRecorder : public std::enable_shared_from_this<VideoRecorder> {
 public:
  static constexpr double kFrameRate = 30;
  static constexpr const char* kErrorDomain = "lumora.recorder";
  static constexpr int64_t kErrorNoCamera = -11814;
  static constexpr int64_t kErrorNotAuthorized = -11852;

  struct VideoConfiguration {
    gfx::Size size{640, 480};
    int64_t bitrate = 2000000;
    std::string codec = "h264";
  };

  static std::shared_ptr<VideoRecorder> make();
  ~VideoRecorder();

  // The largest preset every camera of the phone reaches (the simulated cameras all reach 1280×720).
  static std::string bestCaptureSessionPresetCompatibleWithAllDevices();

  std::string captureSessionPreset = CapturePreset::Low;
  double maxRecordDuration = 0;  // seconds; 0 is no limit
  bool autoSetVideoOrientation = false;
  VideoConfiguration videoConfiguration;
  std::weak_ptr<VideoRecorderDelegate> delegate;

  // The camera's picture is shown over the whole of this view (none: no picture).
  void setPreviewView(const std::shared_ptr<ui::View>& view);
  std::shared_ptr<ui::View> previewView() const { return previewView_.lock(); }
  const std::shared_ptr<CameraPreviewView>& previewLayer() const { return previewLayer_; }
  // After the preview view's frame changed: the picture follows it.
  void previewViewFrameChanged();

  void setSession(std::shared_ptr<RecordSession> session);
  const std::shared_ptr<RecordSession>& session() const { return session_; }

  // Makes the capture session on the default camera now (not on first use).
  void openSession();
  // Ready to record: false (and the error) without a camera or without the camera permission.
  bool prepare(std::optional<base::Error>* error = nullptr);
  bool isPrepared() const { return prepared_; }
  void startRunning();
  void stopRunning();
  bool isRunning() const;

  // Starts a segment of the session (nothing without a session or while recording).
  void record();
  // Ends the segment; the completion runs on a later turn of the main queue, once the segment's
  // file is written and among the session's segments.
  void pause(std::function<void()> completion = {});
  bool isRecording() const { return recording_; }

 private:
  void appendFrame();
  gfx::ImagePtr cameraPicture() const;

  std::weak_ptr<ui::View> previewView_;
  std::shared_ptr<CameraPreviewView> previewLayer_;
  std::shared_ptr<CameraSession> captureSession_;
  std::shared_ptr<RecordSession> session_;
  std::shared_ptr<base::Timer> frameTimer_;
  bool prepared_ = false;
  bool recording_ = false;
};

}  // namespace services
