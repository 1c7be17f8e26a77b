#include "platform/services/ImagePickerController.h"

#include <algorithm>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/gfx/BitmapContext.h"
#include "platform/services/Camera.h"
#include "platform/services/ServiceJournal.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace services {

namespace {

constexpr double kTile = 80;
constexpr double kGap = 4;
constexpr double kTop = 64;

int gPickedVideos = 0;

}  // namespace

std::shared_ptr<ImagePickerController> ImagePickerController::make() {
  return std::make_shared<ImagePickerController>();
}

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType source) {
  if (source == ImagePickerSourceType::Camera) return Camera::shared().defaultDevice() != nullptr;
  return true;
}

bool ImagePickerController::accepts(const char* mediaType) const {
  return std::find(mediaTypes.begin(), mediaTypes.end(), mediaType) != mediaTypes.end();
}

bool ImagePickerController::isPermitted() const {
  if (usesCamera()) return Camera::shared().authorizationStatus() == CameraAuthorizationStatus::Authorized;
  return PhotoLibrary::shared().authorizationStatus() == PhotoLibraryAuthorizationStatus::Authorized;
}

void ImagePickerController::loadView() {
  auto root = std::make_shared<ui::View>(ui::Screen::main().bounds());
  root->setBackgroundColor(usesCamera() ? gfx::Color::blackColor() : gfx::Color::whiteColor());
  const double width = root->bounds().size.width;

  auto cancelButton = ui::Button::make(ui::ButtonType::System);
  cancelButton->setFrame({width - 70, 20, 60, 44});
  cancelButton->setTitle("取消");
  std::weak_ptr<ImagePickerController> weak = weakThis<ImagePickerController>();
  cancelButton->addAction(
      ui::ControlEventTouchUpInside,
      guarded<ImagePickerController>([](ImagePickerController& self, ui::Control&) { self.cancel(); }));
  root->addSubview(cancelButton);
  if (!usesCamera() && allowsMultipleSelection) {
    auto doneButton = ui::Button::make(ui::ButtonType::System);
    doneButton->setFrame({10, 20, 60, 44});
    doneButton->setTitle("完成");
    doneButton->addAction(ui::ControlEventTouchUpInside, guarded<ImagePickerController>(
                                                             [](ImagePickerController& self, ui::Control&) { self.finishPicking(); }));
    root->addSubview(doneButton);
  }

  if (usesCamera()) {
    auto label = std::make_shared<ui::Label>(gfx::Rect{0, kTop, width, 30});
    label->setText(accepts(MediaType::Movie) ? "摄像机" : "相机");
    label->setTextColor(gfx::Color::whiteColor());
    root->addSubview(label);
  } else {
    // One tile per shown item; a tap picks it.
    const int perRow = std::max(1, int((width - kGap) / (kTile + kGap)));
    const auto items = shownItems();
    for (size_t i = 0; i < items.size(); ++i) {
      const double x = kGap + double(i % perRow) * (kTile + kGap);
      const double y = kTop + double(i / perRow) * (kTile + kGap);
      auto tile = std::make_shared<ui::ImageView>(gfx::Rect{x, y, kTile, kTile});
      tile->setImage(items[i].image);
      tile->setContentMode(ui::ContentMode::ScaleAspectFill);
      tile->setClipsToBounds(true);
      tile->setTag(int(i) + 1);
      tile->setUserInteractionEnabled(true);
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
}

void ImagePickerController::viewDidAppear(bool animated) {
  // The platform asks for the permission when the picker first needs the camera or the library.
  if (usesCamera()) {
    if (Camera::shared().authorizationStatus() == CameraAuthorizationStatus::NotDetermined) {
      Camera::shared().requestAccess([](bool) {});
    }
  } else if (PhotoLibrary::shared().authorizationStatus() == PhotoLibraryAuthorizationStatus::NotDetermined) {
    PhotoLibrary::shared().requestAuthorization([](bool) {});
  }
}

std::vector<PhotoLibraryItem> ImagePickerController::shownItems() const {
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
  const double side = std::min(size.width, size.height);
  if (side <= 0) return nullptr;
  gfx::BitmapContext context({side, side}, photo->scale(), false);
  context.drawImage(photo, {-(size.width - side) / 2, -(size.height - side) / 2, size.width, size.height});
  return context.makeImage();
}

std::optional<std::filesystem::path> ImagePickerController::copyToTmp(const std::filesystem::path& file) {
  // The picker hands over its own copy, named by the picker, so the caller may keep or delete it.
  const auto target = base::Device::tmp() / ("picked-video-" + std::to_string(++gPickedVideos) + ".mov");
  base::FileSystem::remove(target);
  if (!base::FileSystem::createDirectories(target.parent_path()) || !base::FileSystem::copy(file, target)) {
    return std::nullopt;
  }
  return target;
}

bool ImagePickerController::takePhoto(const gfx::ImagePtr& photo) {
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
  auto copy = copyToTmp(file);
  if (!copy) return false;
  ImagePickerMediaInfo info;
  info.mediaType = MediaType::Movie;
  info.mediaURL = copy;
  finish(info);
  return true;
}

bool ImagePickerController::chooseItem(size_t index) {
  if (usesCamera() || !isPermitted()) return false;
  const auto items = shownItems();
  if (index >= items.size()) return false;
  const auto& item = items[index];
  if (allowsMultipleSelection) {
    if (item.kind != PhotoLibraryItem::Kind::Photo) return false;
    auto found = std::find(marked_.begin(), marked_.end(), index);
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
    auto copy = copyToTmp(item.file);
    if (!copy) return false;
    info.mediaType = MediaType::Movie;
    info.mediaURL = copy;
  }
  finish(info);
  return true;
}

bool ImagePickerController::finishPicking() {
  if (!allowsMultipleSelection || marked_.empty() || !isPermitted()) return false;
  const auto items = shownItems();
  std::vector<PhotoLibraryItem> assets;
  for (size_t index : marked_)
    if (index < items.size()) assets.push_back(items[index]);
  marked_.clear();
  showMarks();
  ServiceJournal::shared().record("ImagePicker.pickAssets");
  auto keep = shared_from_this();
  if (auto d = delegate.lock()) d->imagePickerControllerDidFinishPickingAssets(*this, assets);
  return true;
}

void ImagePickerController::showMarks() {
  if (!isViewLoaded()) return;
  for (const auto& tile : view()->subviews()) {
    if (tile->tag() <= 0 || tile->subviews().empty()) continue;
    const size_t index = size_t(tile->tag() - 1);
    tile->subviews().back()->setHidden(std::find(marked_.begin(), marked_.end(), index) == marked_.end());
  }
}

void ImagePickerController::cancel() {
  ServiceJournal::shared().record("ImagePicker.cancel");
  if (auto d = delegate.lock()) d->imagePickerControllerDidCancel(*this);
}

void ImagePickerController::finish(const ImagePickerMediaInfo& info) {
  ServiceJournal::shared().record("ImagePicker.pick");
  // Keep the picker alive while its delegate dismisses it.
  auto keep = shared_from_this();
  if (auto d = delegate.lock()) d->imagePickerControllerDidFinishPickingMediaWithInfo(*this, info);
}

}  // namespace services
