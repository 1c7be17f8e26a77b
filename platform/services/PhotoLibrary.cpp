/*
 * Keeps the simulated photo library as one process-wide instance: permission, album items and the
 * save calls. The save calls ask for permission first through requestAuthorization, whose reply is
 * posted to the main queue; the save then runs in that reply and posts its own completion, so a
 * caller hears back two turns later. Photos join the album through add, which gives each item its
 * url. Videos pass through store, which copies the file into folder() before add. The reset hook
 * rebuilds the object in place, clearing items, counters, permission and any forced failure.
 */
#include "platform/services/PhotoLibrary.h"

#include <algorithm>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/BitmapContext.h"
#include "platform/services/ServiceJournal.h"
#include "platform/services/VideoAsset.h"

namespace services {

PhotoLibrary& PhotoLibrary::shared() {
  static PhotoLibrary* library = [] {
    auto* made = new PhotoLibrary();  // lives for the process
    // Back to a newly made one, in place: references to it stay good.
    base::registerReset(base::ResetStage::Services, [made] {
      // The destructor and placement new reuse the same storage, so the pointer held by the
      // static, and every reference handed out, still names the new library.
      made->~PhotoLibrary();
      new (made) PhotoLibrary();
    });
    return made;
  }();
  return *library;
}

std::filesystem::path PhotoLibrary::folder() { return base::Device::root() / "Media" / "DCIM"; }

void PhotoLibrary::requestAuthorization(std::function<void(bool granted)> reply) {
  // Only a NotDetermined status turns into an answer and counts as asking. A Restricted or Denied
  // status stays as it is, and the reply simply reports false.
  if (status_ == PhotoLibraryAuthorizationStatus::NotDetermined) {
    ++timesAsked_;
    status_ = grantsWhenAsked_ ? PhotoLibraryAuthorizationStatus::Authorized : PhotoLibraryAuthorizationStatus::Denied;
  }
  const bool granted = status_ == PhotoLibraryAuthorizationStatus::Authorized;
  // The reply is posted rather than called, so the caller always hears back after returning, even
  // when the status was already settled.
  base::RunLoop::main().post([reply = std::move(reply), granted] {
    if (reply) reply(granted);
  });
}

gfx::ImagePtr PhotoLibraryItem::thumbnail() const {
  if (!image) return nullptr;
  const gfx::Size size = image->size();
  // The shorter side sets the square. For a 300×200 picture, side is 200 and the scale is 0.75, so
  // the picture is drawn 225×150 at x = −37.5. The middle 150 pixels of its width are what land in
  // the thumbnail.
  const double side = std::min(size.width, size.height);
  // A zero or negative size cannot be scaled, so no thumbnail is made.
  if (side <= 0) return nullptr;
  // The square of the picture as shown, scaled so that it fills the thumbnail.
  const double scale = kThumbnailSide / side;
  gfx::BitmapContext context({kThumbnailSide, kThumbnailSide}, 1, false);
  context.drawImage(image, {-(size.width - side) / 2 * scale, -(size.height - side) / 2 * scale, size.width * scale,
                            size.height * scale});
  return context.makeImage();
}

void PhotoLibrary::add(PhotoLibraryItem item) {
  const bool photo = item.kind == PhotoLibraryItem::Kind::Photo;
  // The id comes from a counter that is never reused within a library's life, so a removed item's
  // url cannot come back and name a later item.
  item.url = "assets-library://asset/asset." + std::string(photo ? "JPG" : "MP4") + "?id=" +
             std::to_string(++assetsAdded_) + "&ext=" + (photo ? "JPG" : "MP4");
  items_.push_back(std::move(item));
}

void PhotoLibrary::addPhoto(gfx::ImagePtr photo) {
  if (!photo) return;
  PhotoLibraryItem item;
  item.image = std::move(photo);
  add(std::move(item));
}

bool PhotoLibrary::removeItem(const std::string& url) {
  auto found = std::find_if(items_.begin(), items_.end(), [&](const PhotoLibraryItem& item) { return item.url == url; });
  if (found == items_.end()) return false;
  // Only videos carry a file; removing one also deletes the library's copy on the device.
  if (!found->file.empty()) base::FileSystem::remove(found->file);
  items_.erase(found);
  return true;
}

void PhotoLibrary::assetForURL(const std::string& url, std::function<void(std::optional<PhotoLibraryItem>)> result,
                               std::function<void(base::Error)> failure) {
  std::optional<PhotoLibraryItem> asset;
  if (status_ != PhotoLibraryAuthorizationStatus::Authorized) {
    base::Error error(kErrorDomain, kErrorAccessDenied, "用户拒绝了访问相册");
    base::RunLoop::main().post([failure = std::move(failure), error] {
      if (failure) failure(error);
    });
    return;
  }
  // An empty url never matches, so it gets an empty answer rather than an item whose url happened
  // to be empty.
  for (const auto& item : items_)
    if (!url.empty() && item.url == url) asset = item;
  base::RunLoop::main().post([result = std::move(result), asset = std::move(asset)] {
    if (result) result(asset);
  });
}

// store returns an error on failure, so no error here means the video was added.
bool PhotoLibrary::addVideo(const std::filesystem::path& file) { return !store(file).has_value(); }

bool PhotoLibrary::isVideoCompatibleWithSavedPhotosAlbum(const std::filesystem::path& file) {
  return Mp4Reader::probe(file).has_value();
}

std::optional<base::Error> PhotoLibrary::store(const std::filesystem::path& file) {
  if (!isVideoCompatibleWithSavedPhotosAlbum(file)) {
    return base::Error(kErrorDomain, kErrorNotCompatible, "视频格式不兼容，无法存入相册");
  }
  // Each saved video is a new item with a name of the library's own, so outside names never choose
  // where it lands.
  const auto target = folder() / ("VID_" + std::to_string(++filesStored_) + ".mp4");
  // A stale file left at the target name is cleared first so the copy writes fresh.
  base::FileSystem::remove(target);
  // Either failure is reported as a write failure, and nothing joins the album.
  if (!base::FileSystem::createDirectories(folder()) || !base::FileSystem::copy(file, target)) {
    return base::Error(kErrorDomain, kErrorWriteFailed, "无法写入相册");
  }
  PhotoLibraryItem item;
  item.kind = PhotoLibraryItem::Kind::Video;
  item.file = target;
  // The library shows a video by its first picture.
  item.image = VideoAsset::withPath(target)->copyImageAtTime(0);
  add(std::move(item));
  return std::nullopt;
}

void PhotoLibrary::saveVideoAtPath(const std::filesystem::path& file,
                                   std::function<void(std::optional<base::Error>)> completion) {
  ++savesRequested_;
  ServiceJournal::shared().record("PhotoLibrary.saveVideo");
  // The library is a process-wide instance, which is why capturing this is used for it. The forced
  // failure and permission are read when the reply arrives, not when the save is requested.
  auto finish = [this, file, completion = std::move(completion)](bool granted) {
    std::optional<base::Error> error;
    if (!granted) {
      error = base::Error(kErrorDomain, kErrorAccessDenied, "用户拒绝了访问相册");
    } else if (saveFailure_) {
      error = saveFailure_;
    } else {
      error = store(file);
    }
    base::RunLoop::main().post([completion, error] {
      if (completion) completion(error);
    });
  };
  requestAuthorization(std::move(finish));
}

void PhotoLibrary::saveImage(gfx::ImagePtr image, std::function<void(std::optional<base::Error>)> completion) {
  ++savesRequested_;
  ServiceJournal::shared().record("PhotoLibrary.saveImage");
  auto finish = [this, image = std::move(image), completion = std::move(completion)](bool granted) {
    std::optional<base::Error> error;
    if (!granted) {
      error = base::Error(kErrorDomain, kErrorAccessDenied, "用户拒绝了访问相册");
    } else if (saveFailure_) {
      error = saveFailure_;
    } else if (!image) {
      error = base::Error(kErrorDomain, kErrorWriteFailed, "无法写入相册");
    } else {
      // The picture goes in through addPhoto, which gives it an album url like any other photo.
      addPhoto(image);
    }
    base::RunLoop::main().post([completion, error] {
      if (completion) completion(error);
    });
  };
  requestAuthorization(std::move(finish));
}

}  // namespace services
