#pragma once
// How the short-video capture screen hands over a finished take: the file URL of
// Documents/"shortVideoReadyToUpload.mp4", on the main thread, after the copy was saved to the photo
// library. The screen does not close itself: the delegate dismisses it.
#include <filesystem>

class VQShortVideoCaptureController;

class VQShortVideoCaptureDelegate {
 public:
  virtual ~VQShortVideoCaptureDelegate() = default;
  virtual void shortVideoCaptureFinishCapture(VQShortVideoCaptureController& capture,
                                              const std::filesystem::path& fileURL) = 0;
};
