/*
 * Runs a picker that either shows the camera or shows a grid of library items. Its result is
 * always an ImagePickerMediaInfo or an asset list passed to the weakly held delegate. In camera
 * mode with movies accepted, startRecording opens a RecordSession. stopRecording pauses the
 * recorder, whose callback hands the finished file over under a picker-owned temporary name, while
 * dropTake discards a running take on cancel or disappearance. In library mode, tile taps go to
 * chooseItem: single selection finishes at once, and multiple selection toggles indexes in marked_
 * until finishPicking. Each action checks permission for the source in use at the moment it runs.
 */
#include "platform/services/ImagePickerController.h"

#include <algorithm>

#include "platform/base/Background.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/RunLoopTurns.h"
#include "platform/gfx/BitmapContext.h"
#include "platform/services/Camera.h"
#include "platform/services/Mp4ModuleLoader.h"
#include "platform/services/RecordSession.h"
#include "platform/services/ServiceJournal.h"
#include "platform/services/VideoRecorder.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace services {

namespace {

constexpr double kTile = 80;
constexpr double kGap = 4;
constexpr double kTop = 64;
constexpr double kTitleHeight = 30;
constexpr double kButtonBar = 80;

// The counter is shared by all pickers and never reset, so each name is new within a run: the
// first ".mov" copy is "picked-video-1.mov" in the device's tmp directory.
int gPickedVideos = 0;

// The picker's own copy of a video: named by the picker, so the caller may keep or delete it.
std::filesystem::path nextPickedVideo(const char* extension) {
  return base::Device::tmp() / ("picked-video-" + std::to_string(++gPickedVideos) + extension);
}

// The size of a take by the quality asked (the platform's presets).
gfx::Size recordingSize(ImagePickerQuality quality) {
  switch (quality) {
    case ImagePickerQuality::High: return {1280, 720};
    case ImagePickerQuality::Medium: return {480, 360};
    case ImagePickerQuality::Low: return {192, 144};
  }
  // This fallback is reached only for a value outside the three listed qualities.
  return {480, 360};
}

}  // namespace

std::shared_ptr<ImagePickerController> ImagePickerController::make() {
  // The picker must be owned by a shared_ptr: weakThis, guarded callbacks and shared_from_this all
  // rely on it.
  return std::make_shared<ImagePickerController>();
}

// A take still running goes with the picker, files and all (the session removes them).
ImagePickerController::~ImagePickerController() = default;

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType source) {
  // Every source other than the camera is always reported as available.
  if (source == ImagePickerSourceType::Camera) return Camera::shared().defaultDevice() != nullptr;
  return true;
}

bool ImagePickerController::accepts(const char* mediaType) const {
  return std::find(mediaTypes.begin(), mediaTypes.end(), mediaType) != mediaTypes.end();
}

bool ImagePickerController::isPermitted() const {
  // Permission is checked against the source in use: camera authorization for the camera, library
  // authorization otherwise.
  if (usesCamera()) return Camera::shared().authorizationStatus() == CameraAuthorizationStatus::Authorized;
  return PhotoLibrary::shared().authorizationStatus() == PhotoLibraryAuthorizationStatus::Authorized;
}

void ImagePickerController::loadView() {
  auto root = std::make_shared<ui::View>(ui::Screen::main().bounds());
  root->setBackgroundColor(usesCamera() ? gfx::Color::blackColor() : gfx::Color::whiteColor());
  const double width = root->bounds().size.width;

  // The platform's habit: cancel on the left and done on the right; a cancel alone on the right.
  const bool hasDone = !usesCamera() && allowsMultipleSelection;
  auto cancelButton = ui::Button::make(ui::ButtonType::System);
  cancelButton->setFrame({hasDone ? 10 : width - 70, 20, 60, 44});
  cancelButton->setTitle("取消");
  std::weak_ptr<ImagePickerController> weak = weakThis<ImagePickerController>();
  cancelButton->addAction(
      ui::ControlEventTouchUpInside,
      guarded<ImagePickerController>([](ImagePickerController& self, ui::Control&) { self.cancel(); }));
  root->addSubview(cancelButton);
  if (hasDone) {
    auto doneButton = ui::Button::make(ui::ButtonType::System);
    doneButton->setFrame({width - 70, 20, 60, 44});
    doneButton->setTitle("完成");
    doneButton->addAction(ui::ControlEventTouchUpInside, guarded<ImagePickerController>(
                                                             [](ImagePickerController& self, ui::Control&) { self.finishPicking(); }));
    root->addSubview(doneButton);
  }

  if (usesCamera()) {
    auto label = std::make_shared<ui::Label>(gfx::Rect{0, kTop, width, kTitleHeight});
    label->setText(accepts(MediaType::Movie) ? "摄像机" : "相机");
    label->setTextColor(gfx::Color::whiteColor());
    root->addSubview(label);
    if (recordsMovies()) {
      // What the camera sees, and the two buttons of a take under it.
      const double height = root->bounds().size.height;
      auto preview = std::make_shared<ui::View>(
          gfx::Rect{0, kTop + kTitleHeight, width, std::max(0.0, height - kTop - kTitleHeight - kButtonBar)});
      root->addSubview(preview);
      preview_ = preview;
      auto makeButton = [&](const char* title, void (*action)(ImagePickerController&)) {
        auto button = ui::Button::make(ui::ButtonType::System);
        // Both buttons share one frame; showRecordingState hides one of them, so they swap in
        // place.
        button->setFrame({width / 2 - 40, height - kButtonBar + 18, 80, 44});
        button->setTitle(title);
        button->setTitleColor(gfx::Color::whiteColor());
        button->addAction(ui::ControlEventTouchUpInside,
                          guarded<ImagePickerController>([action](ImagePickerController& self, ui::Control&) { action(self); }));
        root->addSubview(button);
        return button;
      };
      recordButton_ = makeButton(kRecordTitle, [](ImagePickerController& self) { self.startRecording(); });
      stopButton_ = makeButton(kStopTitle, [](ImagePickerController& self) { self.stopRecording(); });
    }
  } else {
    // One tile per shown item; a tap picks it.
    const int perRow = std::max(1, int((width - kGap) / (kTile + kGap)));
    const auto items = shownItems();
    for (size_t i = 0; i < items.size(); ++i) {
      // The fifth item (i = 4) with 3 per row goes to x 4 + 84 = 88 and y 64 + 84 = 148.
      const double x = kGap + double(i % perRow) * (kTile + kGap);
      const double y = kTop + double(i / perRow) * (kTile + kGap);
      auto tile = std::make_shared<ui::ImageView>(gfx::Rect{x, y, kTile, kTile});
      tile->setImage(items[i].image);
      tile->setContentMode(ui::ContentMode::ScaleAspectFill);
      tile->setClipsToBounds(true);
      // The tag is offset by one so that 0 means "not a tile"; showMarks maps tag − 1 back to the
      // item index.
      tile->setTag(int(i) + 1);
      tile->setUserInteractionEnabled(true);
      // The tile holds the picker weakly, so the view tree does not keep the picker alive.
      tile->setTapAction([weak, i] {
        if (auto self = weak.lock()) self->chooseItem(i);
      });
      // The mark of a chosen photo in the multi-photo picker.
      auto mark = std::make_shared<ui::Label>(gfx::Rect{kTile - 24, 2, 22, 22});
      mark->setText("✓");
      mark->setTextAlignment(gfx::TextAlignment::Center);
      mark->setTextColor(gfx::Color::whiteColor());
      mark->setBackgroundColor(gfx::Color::rgb255(9, 187, 7));
      mark->setHidden(true);
      tile->addSubview(mark);
      root->addSubview(tile);
    }
  }
  setView(root);
  // Sets the initial button state, so Record shows and Stop is hidden when no take is running.
  showRecordingState();
}

void ImagePickerController::viewDidAppear(bool animated) {
  // The platform asks for the permission when the picker first needs the camera or the library.
  if (usesCamera()) {
    auto showWhatTheCameraSees = [](ImagePickerController& self) {
      // The access answer is ignored in favor of rechecking isPermitted, so a denied request shows
      // nothing.
      if (!self.recordsMovies() || !self.isPermitted()) return;
      if (auto* recorder = self.cameraRecorder()) recorder->startRunning();
      // The first take opens the video module: loaded now on a worker, "录制" does not wait for it.
      base::runInBackground([] { mediaModule(mp4::Side::Write, nullptr); });
    };
    if (Camera::shared().authorizationStatus() == CameraAuthorizationStatus::NotDetermined) {
      Camera::shared().requestAccess(
          guarded<ImagePickerController>([showWhatTheCameraSees](ImagePickerController& self, bool) { showWhatTheCameraSees(self); }));
    } else {
      showWhatTheCameraSees(*this);
    }
  } else if (PhotoLibrary::shared().authorizationStatus() == PhotoLibraryAuthorizationStatus::NotDetermined) {
    // The answer is ignored; chooseItem and finishPicking check permission again on each tap.
    PhotoLibrary::shared().requestAuthorization([](bool) {});
  }
}

void ImagePickerController::viewDidDisappear(bool animated) {
  // Gone from the screen, the picker records nothing more: a take still running is dropped.
  dropTake();
  // The take is dropped before the recorder stops running, so its files are removed rather than
  // finished.
  if (recorder_) recorder_->stopRunning();
}

std::vector<PhotoLibraryItem> ImagePickerController::shownItems() const {
  // Tile indexes and marked_ refer to this filtered list in library order. It is rebuilt on each
  // call, so they match it only while the library stays the same.
  std::vector<PhotoLibraryItem> shown;
  for (const auto& item : PhotoLibrary::shared().items()) {
    const bool isPhoto = item.kind == PhotoLibraryItem::Kind::Photo;
    if (accepts(isPhoto ? MediaType::Image : MediaType::Movie)) shown.push_back(item);
  }
  return shown;
}

gfx::ImagePtr ImagePickerController::editedSquare(const gfx::ImagePtr& photo) {
  if (!photo) return nullptr;
  const gfx::Size size = photo->size();
  // The crop is the centered square: a 400×300 photo gives side 300, drawn at x −50.
  const double side = std::min(size.width, size.height);
  // A photo with no width or height gives no edited image.
  if (side <= 0) return nullptr;
  gfx::BitmapContext context({side, side}, photo->scale(), false);
  context.drawImage(photo, {-(size.width - side) / 2, -(size.height - side) / 2, size.width, size.height});
  return context.makeImage();
}

std::optional<std::filesystem::path> ImagePickerController::copyToTmp(const std::filesystem::path& file) {
  const auto target = nextPickedVideo(".mov");
  // Any file already at the target name is removed before the copy.
  base::FileSystem::remove(target);
  // Failing to make the directory or to copy gives none, and the callers then report failure.
  if (!base::FileSystem::createDirectories(target.parent_path()) || !base::FileSystem::copy(file, target)) {
    return std::nullopt;
  }
  return target;
}

bool ImagePickerController::takePhoto(const gfx::ImagePtr& photo) {
  // Refused unless the source is the camera, images are accepted, there is a photo and permission
  // is granted.
  if (!usesCamera() || !accepts(MediaType::Image) || !photo || !isPermitted()) return false;
  ImagePickerMediaInfo info;
  info.mediaType = MediaType::Image;
  info.originalImage = photo;
  if (allowsEditing) info.editedImage = editedSquare(photo);
  finish(info);
  return true;
}

bool ImagePickerController::recordVideo(const std::filesystem::path& file) {
  if (!usesCamera() || !accepts(MediaType::Movie) || !isPermitted()) return false;
  // The delegate gets a copy under the picker's name, never the caller's file.
  auto copy = copyToTmp(file);
  if (!copy) return false;
  ImagePickerMediaInfo info;
  info.mediaType = MediaType::Movie;
  info.mediaURL = copy;
  finish(info);
  return true;
}

// --- The camera's recording

bool ImagePickerController::recordsMovies() const { return usesCamera() && accepts(MediaType::Movie); }

VideoRecorder* ImagePickerController::cameraRecorder() {
  if (!recorder_) {
    recorder_ = VideoRecorder::make();
    // The size is read from videoQuality only when the recorder is first made. If the preview view
    // is gone, lock gives none.
    recorder_->videoConfiguration.size = recordingSize(videoQuality);
    recorder_->setPreviewView(preview_.lock());
  }
  // A failed prepare returns none and is retried on the next call.
  if (!recorder_->isPrepared() && !recorder_->prepare()) return nullptr;
  return recorder_.get();
}

bool ImagePickerController::startRecording() {
  // writingTake_ blocks a new take while the previous file is still being written.
  if (!recordsMovies() || isRecording() || writingTake_ || !isPermitted()) return false;
  auto* recorder = cameraRecorder();
  if (!recorder) return false;
  recorder->startRunning();
  take_ = RecordSession::make("mp4");
  recorder->setSession(take_);
  recorder->record();
  ServiceJournal::shared().record("ImagePicker.record");
  showRecordingState();
  return true;
}

bool ImagePickerController::stopRecording() {
  if (!isRecording()) return false;
  // Ending the take finishes its file on the recorder's worker; the session keeps it until it is
  // moved out when handed over.
  auto take = std::move(take_);
  writingTake_ = true;
  recorder_->pause(guarded<ImagePickerController>([take](ImagePickerController& self) {
    // The flag is cleared before the handover, so a take can start again even if the handover
    // refuses the file.
    self.writingTake_ = false;
    self.handOver(*take);
  }));
  // The recorder is detached from the session so that later frames do not reach the ending take.
  recorder_->setSession(nullptr);
  showRecordingState();
  return true;
}

void ImagePickerController::handOver(RecordSession& take) {
  // With no segments, an error shows an alert and a plain early stop shows nothing.
  if (take.segments().empty()) {
    // Nothing written: a stop before the first frame keeps nothing, a failed write says why.
    if (take.error()) refuseTake(take.error()->localizedDescription());
    return;
  }
  const auto recorded = take.segments().front().file;
  std::error_code unreadable;
  // The error_code form reports an unreadable file instead of throwing.
  const uintmax_t bytes = std::filesystem::file_size(recorded, unreadable);
  // With a limit of 10,000,000 bytes, a 12,000,000-byte take is refused with kNoRoomMessage. A
  // session error takes precedence in the message.
  if (take.error() || unreadable || (videoStorageLimit && bytes > *videoStorageLimit)) {
    refuseTake(take.error() ? take.error()->localizedDescription() : kNoRoomMessage);
    return;
  }
  const auto target = nextPickedVideo(".mp4");
  // Only the first segment's file is moved; a failed move is reported as no room.
  if (!base::FileSystem::move(recorded, target)) {
    refuseTake(kNoRoomMessage);
    return;
  }
  ImagePickerMediaInfo info;
  info.mediaType = MediaType::Movie;
  info.mediaURL = target;
  finish(info);
}

void ImagePickerController::dropTake() {
  if (!take_) return;
  if (recorder_) {
    // This pause passes no callback, so no handover follows.
    recorder_->pause();
    recorder_->setSession(nullptr);
  }
  // The session removes every file of the take.
  take_->cancelSession();
  take_.reset();
  showRecordingState();
}

void ImagePickerController::refuseTake(const std::string& message) {
  ServiceJournal::shared().record("ImagePicker.refuseTake");
  // Each refusal is journaled and shown in an alert with a single "确定" button.
  ui::AlertView::make(kRefusedTitle, message, "确定")->show();
}

void ImagePickerController::showRecordingState() {
  if (auto record = recordButton_.lock()) record->setHidden(isRecording());
  if (auto stop = stopButton_.lock()) stop->setHidden(!isRecording());
}

bool ImagePickerController::chooseItem(size_t index) {
  // Only the library mode picks items, and only with permission.
  if (usesCamera() || !isPermitted()) return false;
  const auto items = shownItems();
  if (index >= items.size()) return false;
  const auto& item = items[index];
  if (allowsMultipleSelection) {
    // Multiple selection marks photos only; a tap on a movie returns false.
    if (item.kind != PhotoLibraryItem::Kind::Photo) return false;
    auto found = std::find(marked_.begin(), marked_.end(), index);
    // A second tap on a marked item unmarks it. With a maximum of 3 and three items already
    // marked, a fourth tap returns false.
    if (found != marked_.end()) {
      marked_.erase(found);
    } else if (marked_.size() < maximumNumberOfSelection) {
      marked_.push_back(index);
    } else {
      return false;
    }
    showMarks();
    return true;
  }
  ImagePickerMediaInfo info;
  if (item.kind == PhotoLibraryItem::Kind::Photo) {
    info.mediaType = MediaType::Image;
    info.originalImage = item.image;
    if (allowsEditing) info.editedImage = editedSquare(item.image);
  } else {
    // Choosing a movie hands over a copy under a picker-owned name, and a failed copy chooses
    // nothing.
    auto copy = copyToTmp(item.file);
    if (!copy) return false;
    info.mediaType = MediaType::Movie;
    info.mediaURL = copy;
  }
  // The app's answer to the person's choice is a turn of its own, as the tap that made it would be.
  base::TimedTurn turn("an album item chosen");
  finish(info);
  return true;
}

bool ImagePickerController::finishPicking() {
  if (!allowsMultipleSelection || marked_.empty() || !isPermitted()) return false;
  const auto items = shownItems();
  std::vector<PhotoLibraryItem> assets;
  for (size_t index : marked_)
    if (index < items.size()) assets.push_back(items[index]);
  // Marks are cleared and hidden before the delegate hears the choice.
  marked_.clear();
  showMarks();
  ServiceJournal::shared().record("ImagePicker.pickAssets");
  // This reference keeps the picker alive while the delegate dismisses it.
  auto keep = shared_from_this();
  base::TimedTurn turn("album items chosen");
  if (auto d = delegate.lock()) d->imagePickerControllerDidFinishPickingAssets(*this, assets);
  return true;
}

void ImagePickerController::showMarks() {
  // Without a loaded view there are no tiles to update.
  if (!isViewLoaded()) return;
  for (const auto& tile : view()->subviews()) {
    // Only tagged views that have subviews are treated as tiles; their last subview is the check
    // mark.
    if (tile->tag() <= 0 || tile->subviews().empty()) continue;
    const size_t index = size_t(tile->tag() - 1);
    tile->subviews().back()->setHidden(std::find(marked_.begin(), marked_.end(), index) == marked_.end());
  }
}

void ImagePickerController::cancel() {
  // A running take is discarded before the delegate is told.
  dropTake();
  ServiceJournal::shared().record("ImagePicker.cancel");
  if (auto d = delegate.lock()) d->imagePickerControllerDidCancel(*this);
}

void ImagePickerController::finish(const ImagePickerMediaInfo& info) {
  ServiceJournal::shared().record("ImagePicker.pick");
  // Keep the picker alive while its delegate dismisses it.
  auto keep = shared_from_this();
  // With no delegate, the pick is only recorded in the journal.
  if (auto d = delegate.lock()) d->imagePickerControllerDidFinishPickingMediaWithInfo(*this, info);
}

}  // namespace services
