#pragma once
// The platform's image picker: a screen presented by the application that lets the user take a photo
// or video with the camera, or pick one from the photo library, and tells its delegate what was
// picked or that the user cancelled. The picker never dismisses itself: the delegate does.
//
// Headless, the user's part is played by tests and the console: takePhoto / recordVideo for the
// camera, chooseItem (or a tap on an item's tile) for the library, cancel (or the "取消" button).
// The camera for movies also records what the camera sees (see Camera::deliverPicture): "录制"
// starts a take, "停止" ends it and hands it over as an MP4 file in tmp. A cancelled take is dropped
// with its file; a take that does not fit the storage left for it is refused with a message.
// A picker that allows multiple selection is the album's multi-photo picker: a tile tap marks or
// unmarks its photo, up to maximumNumberOfSelection, and finishPicking (or the "完成" button) hands
// the marked assets over together, in the order they were marked.
// The first use of the camera or the library asks for its permission while it is not determined.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/ui/ViewController.h"

namespace ui {
class Button;
}

namespace services {

class ImagePickerController;
class RecordSession;
class VideoRecorder;

enum class ImagePickerSourceType { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };
enum class ImagePickerQuality { High = 0, Medium = 1, Low = 2 };

namespace MediaType {
inline constexpr char Image[] = "public.image";
inline constexpr char Movie[] = "public.movie";
}  // namespace MediaType

// What the picker hands over (the platform's info dictionary).
struct ImagePickerMediaInfo {
  std::string mediaType;
  gfx::ImagePtr originalImage;  // photos, as taken (with their orientation)
  gfx::ImagePtr editedImage;    // photos, when editing is allowed: the square the user kept
  std::optional<std::filesystem::path> mediaURL;  // videos: the picker's own copy in tmp
};

class ImagePickerControllerDelegate {
 public:
  virtual ~ImagePickerControllerDelegate() = default;
  virtual void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController& picker,
                                                                  const ImagePickerMediaInfo& info) {}
  virtual void imagePickerControllerDidCancel(ImagePickerController& picker) {}
  // The multi-photo picker: the chosen assets, in the order the user marked them.
  virtual void imagePickerControllerDidFinishPickingAssets(ImagePickerController& picker,
                                                           const std::vector<PhotoLibraryItem>& assets) {}
};

class ImagePickerController : public ui::ViewController {
 public:
  static constexpr const char* kRecordTitle = "录制";
  static constexpr const char* kStopTitle = "停止";
  static constexpr const char* kRefusedTitle = "无法保存视频";
  static constexpr const char* kNoRoomMessage = "存储空间不足，请清理后再录制";

  static std::shared_ptr<ImagePickerController> make();
  ~ImagePickerController() override;

  // The camera needs a camera on the phone; the library sources are always there.
  static bool isSourceTypeAvailable(ImagePickerSourceType source);

  ImagePickerSourceType sourceType = ImagePickerSourceType::PhotoLibrary;
  std::vector<std::string> mediaTypes = {MediaType::Image};
  bool allowsEditing = false;
  ImagePickerQuality videoQuality = ImagePickerQuality::Medium;
  // The multi-photo picker, and how many photos one pick of it may hand over.
  bool allowsMultipleSelection = false;
  size_t maximumNumberOfSelection = 1;
  std::weak_ptr<ImagePickerControllerDelegate> delegate;
  // The most bytes a recorded take may hold: none is the room the device has left (a write that
  // meets a full disk fails the take); tests and the console may set less.
  std::optional<uintmax_t> videoStorageLimit;

  // --- What the user does. False when the action does not fit the picker (a photo for a movie-only
  // picker, the camera for a library source, an item that is not shown, no permission).
  bool takePhoto(const gfx::ImagePtr& photo);
  bool recordVideo(const std::filesystem::path& file);
  // The camera's own recording ("录制" / "停止"). False when the picker cannot record now (no movie
  // camera, no permission, no camera on the phone, already recording, the last take still being
  // written) or, for stop, is not recording. A stopped take is handed over on a later turn, once its
  // file is written, or refused (then the message shows and nothing is handed over).
  bool startRecording();
  bool stopRecording();
  bool isRecording() const { return take_ != nullptr; }
  // The library items the picker shows: those of its media types, in album order.
  std::vector<PhotoLibraryItem> shownItems() const;
  // Picks the item; in the multi-photo picker marks it, or unmarks a marked one (false when the
  // maximum is reached).
  bool chooseItem(size_t index);
  // The multi-photo picker's "完成": hands over the marked assets. False when none is marked.
  bool finishPicking();
  const std::vector<size_t>& markedItems() const { return marked_; }
  // Drops a take being recorded, then tells the delegate.
  void cancel();

  // The square the platform's editor keeps by default: the centred square of the upright photo.
  static gfx::ImagePtr editedSquare(const gfx::ImagePtr& photo);

  void loadView() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 private:
  bool accepts(const char* mediaType) const;
  bool isPermitted() const;
  bool usesCamera() const { return sourceType == ImagePickerSourceType::Camera; }
  void finish(const ImagePickerMediaInfo& info);
  std::optional<std::filesystem::path> copyToTmp(const std::filesystem::path& file);
  void showMarks();
  bool recordsMovies() const;
  // The camera's recorder, its picture shown on the camera screen; none without a camera.
  VideoRecorder* cameraRecorder();
  void dropTake();
  void handOver(RecordSession& take);
  void refuseTake(const std::string& message);
  void showRecordingState();

  std::vector<size_t> marked_;
  std::shared_ptr<VideoRecorder> recorder_;
  std::shared_ptr<RecordSession> take_;
  bool writingTake_ = false;  // a stopped take whose file is not yet written
  std::weak_ptr<ui::View> preview_;
  std::weak_ptr<ui::Button> recordButton_;
  std::weak_ptr<ui::Button> stopButton_;
};

}  // namespace services
