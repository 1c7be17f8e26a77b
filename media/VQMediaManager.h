#pragma once
// The one object through which screens get a photo or a video from the user: an action sheet
// offers the camera or the album (and optionally a delete), the camera or album permission is
// checked, the platform's image picker is presented on the calling screen, and the result comes
// back through the block of the most recent request of its kind. A picked video can be exported to
// MP4 for upload.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/services/ImagePickerController.h"

namespace ui {
class ViewController;
}

class VQMediaManager : public services::ImagePickerControllerDelegate, public base::WeakSelf<VQMediaManager> {
 public:
  // The image, or none when the user chose "删除".
  using ImageCompletion = std::function<void(gfx::ImagePtr image)>;
  // The thumbnail (none when no frame could be taken) and the file of the video; both none for "删除".
  using VideoCompletion = std::function<void(gfx::ImagePtr thumbnail, std::optional<std::filesystem::path> mediaURL)>;
  // The MP4 file, or none and the reason.
  using MP4Callback = std::function<void(std::optional<std::filesystem::path> outputURL, std::optional<base::Error> error)>;

  static constexpr const char* kExportFileName = "Branch_Activity_Video.mp4";
  static constexpr const char* kErrorDomain = "VQMediaManager";
  static constexpr int64_t kErrorNotExportable = -1;

  // Made on first use (once, from any thread) and kept for the process.
  static std::shared_ptr<VQMediaManager> sharedInstance();

  ImageCompletion imgCompletBlock;
  VideoCompletion videoCompletBlock;

  // Authorised or not yet determined passes (the platform asks when the picker first needs it).
  bool isPhotosAlbumAvailable() const;
  bool isCameraAvailable() const;
  // Location services on, and authorised always or not determined.
  bool isLocationAvailable() const;

  void takePhotoResource(const std::shared_ptr<ui::ViewController>& controller, bool isShowDelete, bool allowsEditing,
                         ImageCompletion completion);
  void takeVideoResource(const std::shared_ptr<ui::ViewController>& controller, bool isShowDelete,
                         VideoCompletion completion);
  void takeVideoFromAblumWithViewController(const std::shared_ptr<ui::ViewController>& controller,
                                            VideoCompletion completion);
  // No permission test: the platform asks when needed.
  void takePhoto(const std::shared_ptr<ui::ViewController>& controller, bool isFromCamera, bool allowsEditing,
                 ImageCompletion completion);

  // Exports the video to Caches/"Branch_Activity_Video.mp4" (medium quality, MPEG-4, optimised for
  // the network). The callback runs on the export's background thread: callers switch to the main
  // queue before touching views. A file already at the output path makes the export fail.
  void translateToMP4(const std::filesystem::path& source, MP4Callback callback);
  static std::filesystem::path exportedVideoPath();

  // The picker's delegate.
  void imagePickerControllerDidFinishPickingMediaWithInfo(services::ImagePickerController& picker,
                                                          const services::ImagePickerMediaInfo& info) override;
  void imagePickerControllerDidCancel(services::ImagePickerController& picker) override;

  VQMediaManager() = default;

 private:
  void presentPicker(const std::shared_ptr<ui::ViewController>& controller, services::ImagePickerSourceType source,
                     const char* mediaType, bool allowsEditing);
  // What a tapped button of a source sheet does: "删除" runs `deleted`, the camera's button (photo or
  // video title) and the album's open the picker on the presenter when their permission allows.
  void presentChosenSource(const std::shared_ptr<ui::ViewController>& presenter, const std::string& title,
                           const char* cameraTitle, const char* mediaType, bool allowsEditing,
                           const std::function<void()>& deleted);
};
