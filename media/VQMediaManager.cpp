/*
 * Serves photo and video requests through one shared manager. The take…Resource calls store the
 * completion and show a sheet of camera, album and an optional delete. A tapped button goes to
 * presentChosenSource, which checks permission and presents the image picker on the asking screen;
 * takePhoto and the album-only video call present without a sheet. As the picker's delegate, the
 * manager gives a picked image to imgCompletBlock, and makes a video's thumbnail on a worker
 * before videoCompletBlock hears it and the picker closes. translateToMP4 exports a video to a
 * fixed cache path and reports either the file or an error.
 */
#include "media/VQMediaManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/ui/theme/VQImageScale.h"
#include "platform/base/Background.h"
#include "platform/base/Device.h"
#include "platform/services/Camera.h"
#include "platform/services/LocationPermission.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/services/VideoAsset.h"
#include "platform/services/VideoExportSession.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ViewController.h"

namespace {

// The button titles double as action keys: presentChosenSource compares the tapped title against
// them.
constexpr char kTakePhoto[] = "拍照";
constexpr char kTakeVideo[] = "拍摄";
constexpr char kFromAlbum[] = "从手机相册选择";
constexpr char kDelete[] = "删除";
constexpr char kCancel[] = "取消";

// The frame the thumbnail shows: half a second in.
constexpr double kThumbnailTime = 0.5;

// The sheet of a request: the two sources, then "删除" when asked, the cancel button last. The
// handler hears the title of the tapped button.
void showSourceSheet(const std::shared_ptr<ui::ViewController>& controller, const char* cameraTitle, bool isShowDelete,
                     std::function<void(const std::string& title)> handler) {
  // The titles run in order: the camera title, the album, then delete when asked. The sheet adds
  // the cancel button itself.
  std::vector<std::string> titles = {cameraTitle, kFromAlbum};
  if (isShowDelete) titles.push_back(kDelete);
  auto sheet = ui::ActionSheet::make("", kCancel, "", titles);
  sheet->subscribeButtonClicked([handler = std::move(handler)](ui::ActionSheet& sheet, int index) {
    // Cancel reaches no handler, so a cancelled sheet leaves the stored completion uncalled.
    if (index == sheet.cancelButtonIndex()) return;
    handler(sheet.buttonTitleAtIndex(index));
  });
  sheet->showInView(controller->view());
}

// The screen that asked, while it lives: the sheet may outlive it, and the picker then has nothing
// to show on.
auto presenterOf(const std::shared_ptr<ui::ViewController>& controller) {
  // The controller is held weakly. The returned callable gives the screen while it lives and a
  // null pointer after that, and presentPicker returns at once on null.
  return base::whileAliveOr(controller, std::shared_ptr<ui::ViewController>(),
                            [](ui::ViewController& shown) { return shown.sharedThis<ui::ViewController>(); });
}

}  // namespace

std::shared_ptr<VQMediaManager> VQMediaManager::sharedInstance() {
  static const std::shared_ptr<VQMediaManager> instance = std::make_shared<VQMediaManager>();
  return instance;
}

bool VQMediaManager::isPhotosAlbumAvailable() const {
  using Status = services::PhotoLibraryAuthorizationStatus;
  const Status status = services::PhotoLibrary::shared().authorizationStatus();
  return status == Status::Authorized || status == Status::NotDetermined;
}

bool VQMediaManager::isCameraAvailable() const {
  using Status = services::CameraAuthorizationStatus;
  const Status status = services::Camera::shared().authorizationStatus();
  return status == Status::Authorized || status == Status::NotDetermined;
}

bool VQMediaManager::isLocationAvailable() const {
  using Status = services::LocationAuthorizationStatus;
  const auto& location = services::LocationPermission::shared();
  if (!location.locationServicesEnabled()) return false;
  return location.authorizationStatus() == Status::AuthorizedAlways ||
         location.authorizationStatus() == Status::NotDetermined;
}

void VQMediaManager::presentPicker(const std::shared_ptr<ui::ViewController>& controller,
                                   services::ImagePickerSourceType source, const char* mediaType, bool allowsEditing) {
  // A null controller presents nothing, and the completion the caller stored stays unanswered.
  if (!controller) return;
  auto picker = services::ImagePickerController::make();
  picker->sourceType = source;
  picker->mediaTypes = {mediaType};
  picker->allowsEditing = allowsEditing;
  // Only movie pickers set a quality, medium for both camera and album.
  if (std::string(mediaType) == services::MediaType::Movie) picker->videoQuality = services::ImagePickerQuality::Medium;
  picker->delegate = weakThis<VQMediaManager>();
  controller->presentViewController(picker, true);
}

void VQMediaManager::presentChosenSource(const std::shared_ptr<ui::ViewController>& presenter,
                                         const std::string& title, const char* cameraTitle, const char* mediaType,
                                         bool allowsEditing, const std::function<void()>& deleted) {
  // Delete is matched first. The camera button is matched by cameraTitle, since photo and video
  // sheets label it differently. A denied permission or an unknown title opens nothing and calls
  // no completion.
  if (title == kDelete) {
    if (deleted) deleted();
  } else if (title == cameraTitle) {
    if (isCameraAvailable()) presentPicker(presenter, services::ImagePickerSourceType::Camera, mediaType, allowsEditing);
  } else if (title == kFromAlbum) {
    if (isPhotosAlbumAvailable()) {
      presentPicker(presenter, services::ImagePickerSourceType::SavedPhotosAlbum, mediaType, allowsEditing);
    }
  }
}

void VQMediaManager::takePhotoResource(const std::shared_ptr<ui::ViewController>& controller, bool isShowDelete,
                                       bool allowsEditing, ImageCompletion completion) {
  // The block is stored before the sheet shows, so a picked image reaches this request; the
  // captured copy serves only the delete button.
  imgCompletBlock = completion;
  showSourceSheet(controller, kTakePhoto, isShowDelete,
                  guarded<VQMediaManager>([presenter = presenterOf(controller), allowsEditing, completion](
                                              VQMediaManager& self, const std::string& title) {
                    self.presentChosenSource(presenter(), title, kTakePhoto, services::MediaType::Image, allowsEditing,
                                             [&completion] {
                                               if (completion) completion(nullptr);
                                             });
                  }));
}

void VQMediaManager::takeVideoResource(const std::shared_ptr<ui::ViewController>& controller, bool isShowDelete,
                                       VideoCompletion completion) {
  videoCompletBlock = completion;
  showSourceSheet(controller, kTakeVideo, isShowDelete,
                  guarded<VQMediaManager>([presenter = presenterOf(controller), completion](VQMediaManager& self,
                                                                                          const std::string& title) {
                    // Videos never allow editing. Delete answers with no thumbnail and no file.
                    self.presentChosenSource(presenter(), title, kTakeVideo, services::MediaType::Movie, false,
                                             [&completion] {
                                               if (completion) completion(nullptr, std::nullopt);
                                             });
                  }));
}

void VQMediaManager::takeVideoFromAblumWithViewController(const std::shared_ptr<ui::ViewController>& controller,
                                                          VideoCompletion completion) {
  // The block is stored even when the album is denied; then nothing is presented.
  videoCompletBlock = std::move(completion);
  if (!isPhotosAlbumAvailable()) return;
  presentPicker(controller, services::ImagePickerSourceType::SavedPhotosAlbum, services::MediaType::Movie, false);
}

void VQMediaManager::takePhoto(const std::shared_ptr<ui::ViewController>& controller, bool isFromCamera,
                               bool allowsEditing, ImageCompletion completion) {
  // The block is stored and the picker presented straight away, on the camera or the album
  // depending on isFromCamera.
  imgCompletBlock = std::move(completion);
  presentPicker(controller,
                isFromCamera ? services::ImagePickerSourceType::Camera : services::ImagePickerSourceType::SavedPhotosAlbum,
                services::MediaType::Image, allowsEditing);
}

void VQMediaManager::imagePickerControllerDidFinishPickingMediaWithInfo(services::ImagePickerController& picker,
                                                                        const services::ImagePickerMediaInfo& info) {
  if (info.mediaType == services::MediaType::Image) {
    // With editing on, the edited image is taken, otherwise the original; it then passes through
    // rotateFixImage before the block hears it.
    auto image = picker.allowsEditing ? info.editedImage : info.originalImage;
    image = VQImageScale::rotateFixImage(image);
    if (imgCompletBlock) imgCompletBlock(image);
  } else if (info.mediaType == services::MediaType::Movie) {
    // Reading the video's frame opens its decoder (a hundred milliseconds and more): on a worker. The
    // picker closes once the thumbnail is there, as it did when it was taken here.
    auto thumbnail = std::make_shared<gfx::ImagePtr>();
    // The worker and the follow-up callable share the thumbnail through a pointer. A missing file
    // leaves it null.
    base::runInBackground(
        [thumbnail, file = info.mediaURL] {
          if (file) *thumbnail = services::VideoAsset::withPath(*file)->copyImageAtTime(kThumbnailTime);
        },
        [answer = guarded<VQMediaManager>([thumbnail, file = info.mediaURL](VQMediaManager& manager) {
           if (manager.videoCompletBlock) manager.videoCompletBlock(*thumbnail, file);
         }),
         close = base::whileAlive(picker.weakThis<ui::ViewController>(),
                                  [](ui::ViewController& shown) { shown.dismissViewController(true); })] {
          answer();
          close();
        });
    // The return skips the common dismiss below, which would otherwise close the picker before the
    // thumbnail exists.
    return;
  }
  // Images, and media types other than image or movie, close the picker at once; the other types
  // call no block.
  picker.dismissViewController(true);
}

void VQMediaManager::imagePickerControllerDidCancel(services::ImagePickerController& picker) {
  picker.dismissViewController(true);
}

// The name is fixed, so every export targets the same file in Caches.
std::filesystem::path VQMediaManager::exportedVideoPath() { return base::Device::caches() / kExportFileName; }

void VQMediaManager::translateToMP4(const std::filesystem::path& source, MP4Callback callback) {
  auto asset = services::VideoAsset::withPath(source);
  const auto presets = services::VideoExportSession::exportPresetsCompatibleWithAsset(*asset);
  // An asset that lacks the HighestQuality preset is taken as not exportable.
  if (std::find(presets.begin(), presets.end(), services::VideoExportPreset::HighestQuality) == presets.end()) {
    // No export can start; the caller would otherwise wait for an answer that never comes. The
    // failure arrives the way an export failure does: off the main thread.
    base::runInBackground([callback] {
      // The error has code -1 in the VQMediaManager domain and a message saying the video cannot
      // be converted to MP4.
      if (callback) callback(std::nullopt, base::Error(kErrorDomain, kErrorNotExportable, "该视频无法转换为MP4格式"));
    });
    return;
  }
  auto session = services::VideoExportSession::make(asset, services::VideoExportPreset::MediumQuality);
  const auto output = exportedVideoPath();
  session->outputURL = output;
  session->outputFileType = services::VideoFileType::MPEG4;
  session->shouldOptimizeForNetworkUse = true;
  // The completion holds the session, which keeps it alive until the export reports its status.
  session->exportAsynchronously([session, output, callback] {
    switch (session->status()) {
      case services::VideoExportStatus::Completed:
        if (callback) callback(output, std::nullopt);
        break;
      case services::VideoExportStatus::Failed:
        if (callback) callback(std::nullopt, session->error());
        break;
      default:
        break;  // cancelled: nobody is waiting for it
    }
  });
}
