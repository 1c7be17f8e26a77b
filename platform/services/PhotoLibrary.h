#pragma once
// The simulated phone's photo library: its permission, the photos and videos the user has in the
// saved-photos album (put there by tests, the console or the save call), and the platform's
// save-video-to-album call, which copies the file into the library's own folder on the device.
// Used on the main thread.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/gfx/Image.h"

namespace services {

// The library permission, with the platform's values.
enum class PhotoLibraryAuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

// One asset of the album.
struct PhotoLibraryItem {
  enum class Kind { Photo, Video };
  Kind kind = Kind::Photo;
  gfx::ImagePtr image;         // photos: the full-resolution picture, with its orientation
  std::filesystem::path file;  // videos: the library's copy
  // The asset's address, given by the library when the item joins it; it names the asset for
  // assetForURL as long as the asset is in the album.
  std::string url;

  static constexpr double kThumbnailSide = 150;
  // The square thumbnail the library shows: the centred square of the upright picture, 150 pixels a
  // side. Safe on any thread.
  gfx::ImagePtr thumbnail() const;
};

class PhotoLibrary {
 public:
  static constexpr const char* kErrorDomain = "lumora.photos";
  static constexpr int64_t kErrorAccessDenied = -3310;
  static constexpr int64_t kErrorNotCompatible = -3302;
  static constexpr int64_t kErrorWriteFailed = -3301;

  static PhotoLibrary& shared();

  // --- Permission. Not determined until the user is asked (or a test sets it).
  PhotoLibraryAuthorizationStatus authorizationStatus() const { return status_; }
  void setAuthorizationStatus(PhotoLibraryAuthorizationStatus status) { status_ = status; }
  void setAnswerWhenAsked(bool grants) { grantsWhenAsked_ = grants; }
  // Asks only while not determined; the reply (whether authorised) comes on a later turn of the main
  // queue.
  void requestAuthorization(std::function<void(bool granted)> reply);
  int timesAsked() const { return timesAsked_; }

  // --- The album.
  void addPhoto(gfx::ImagePtr photo);
  // Copies the video file into the library; false when it is not a video this phone can read.
  bool addVideo(const std::filesystem::path& file);
  const std::vector<PhotoLibraryItem>& items() const { return items_; }
  // The user deletes the asset from the album; false when no asset has the URL.
  bool removeItem(const std::string& url);
  // The library reader's look-up of an asset by its URL, answered on a later turn of the main queue:
  // the asset, or none when the album no longer holds it; `failure` instead without the permission.
  void assetForURL(const std::string& url, std::function<void(std::optional<PhotoLibraryItem>)> result,
                   std::function<void(base::Error)> failure);
  // The library's folder on the device.
  static std::filesystem::path folder();

  // --- The save-video-to-album call. Copies the file into the library; the completion gets no error,
  // or why it was refused (no permission, not a readable video, a write failure, or the failure a
  // test made the library give), on a later turn of the main queue. Asks for permission first while
  // it is not determined.
  static bool isVideoCompatibleWithSavedPhotosAlbum(const std::filesystem::path& file);
  void saveVideoAtPath(const std::filesystem::path& file, std::function<void(std::optional<base::Error>)> completion);
  // --- The save-image-to-album call, with its answer: no error once the picture is in the album, or
  // why it was refused (no permission, no picture, or the failure a test made the library give), on
  // a later turn of the main queue. Asks for permission first while it is not determined.
  void saveImage(gfx::ImagePtr image, std::function<void(std::optional<base::Error>)> completion);
  // Makes every later save fail with this error (a full disk), or succeed again with none.
  void setSaveFailure(std::optional<base::Error> error) { saveFailure_ = std::move(error); }
  int savesRequested() const { return savesRequested_; }

 private:
  PhotoLibrary() = default;
  std::optional<base::Error> store(const std::filesystem::path& file);
  void add(PhotoLibraryItem item);

  PhotoLibraryAuthorizationStatus status_ = PhotoLibraryAuthorizationStatus::NotDetermined;
  bool grantsWhenAsked_ = true;
  int timesAsked_ = 0;
  int savesRequested_ = 0;
  int filesStored_ = 0;
  int assetsAdded_ = 0;
  std::vector<PhotoLibraryItem> items_;
  std::optional<base::Error> saveFailure_;
};

}  // namespace services
