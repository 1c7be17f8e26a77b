/*
 * Turns picked pictures into JPEG files in Caches and the staged records that point at them.
 * stagePicked encodes off the main thread and returns the results on the main queue.
 * stageEncodedPictures then passes each result to stageJpegPicture, which takes a free name from
 * freePictureName, writes the file and appends the record. presentMultiPhotoPicker opens the album
 * picker that the picks come from.
 */
#include "features/interaction/VQStagedPictures.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/ui/theme/VQImageScale.h"
#include "platform/base/Background.h"
#include "platform/base/Date.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Strings.h"
#include "platform/services/ImagePickerController.h"
#include "platform/ui/ViewController.h"

namespace {

constexpr double kThumbnailPixels = 240;
constexpr double kAssetThumbnailQuality = 1.0;

VQEncodedPicture encode(const VQPickedPicture& pick) {
  VQEncodedPicture encoded;
  if (pick.asset) {
    auto square = pick.asset->thumbnail();
    // An asset without a thumbnail yields empty bytes, which stageJpegPicture later refuses, so
    // that pick is skipped.
    if (!square) return encoded;
    encoded.jpeg = square->jpegData(kAssetThumbnailQuality);
    encoded.thumbnail = square;
    encoded.assetURL = pick.asset->url;
    return encoded;
  }
  auto upright = VQImageScale::rotateFixImage(pick.image);
  if (!upright) return encoded;
  encoded.jpeg = upright->jpegData(kStagedJpegQuality);
  encoded.thumbnail = pictureThumbnail(upright);
  return encoded;
}

}  // namespace

gfx::ImagePtr pictureThumbnail(const gfx::ImagePtr& image) {
  return VQImageScale::scaleToSize(image, {kThumbnailPixels, kThumbnailPixels}, VQImageScale::kScaleFill);
}

void stagePicked(std::vector<VQPickedPicture> picks, std::function<void(std::vector<VQEncodedPicture>)> stage) {
  if (picks.empty()) return;
  // Both closures share this vector: the background one fills it in pick order, and the main-queue
  // one moves it out to stage. Empty picks return before either runs, so stage is never called for
  // them.
  auto encoded = std::make_shared<std::vector<VQEncodedPicture>>();
  base::runInBackground(
      [picks = std::move(picks), encoded] {
        for (const auto& pick : picks) encoded->push_back(encode(pick));
      },
      [encoded, stage = std::move(stage)] {
        if (stage) stage(std::move(*encoded));
      });
}

size_t stageEncodedPictures(VQStagedPictures& staged, const std::vector<VQEncodedPicture>& encoded, size_t limit) {
  size_t count = 0;
  for (size_t i = 0; i < encoded.size(); ++i) {
    const auto& picture = encoded[i];
    // The index is the picture's place in the pick, so a skipped pick still uses up its index.
    if (stageJpegPicture(staged, picture.jpeg, int64_t(i), limit, picture.thumbnail, picture.assetURL)) ++count;
  }
  return count;
}

std::string freePictureName(const VQStagedPictures& staged, int64_t index) {
  const double seconds = std::floor(base::Date::now().timeIntervalSince1970());
  // Tries index, then index+1 and onward until the name is in neither Caches nor the staged list.
  // For example, with _2 already staged this second, index 2 yields _3. %.f prints the floored
  // seconds without decimals.
  for (int64_t i = index;; ++i) {
    std::string name = base::format("Friend_Circle_Image_%.f_%ld.jpeg", seconds, long(i));
    const bool taken = base::FileSystem::exists(base::Device::caches() / name) ||
                       std::any_of(staged.begin(), staged.end(), [&](const auto& p) { return p->name == name; });
    if (!taken) return name;
  }
}

bool stageJpegPicture(VQStagedPictures& staged, const std::vector<uint8_t>& jpeg, int64_t index, size_t limit,
                      gfx::ImagePtr thumbnail, const std::string& assetURL) {
  // Checked before any file is written, so a full list or empty bytes leave Caches untouched.
  if (jpeg.empty() || staged.size() >= limit) return false;
  const std::string name = freePictureName(staged, index);
  const auto path = base::Device::caches() / name;
  base::FileSystem::createDirectories(path.parent_path());
  if (!base::FileSystem::writeAtomically(path, std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()))) {
    return false;
  }
  if (!thumbnail) thumbnail = pictureThumbnail(gfx::Image::decode(jpeg));
  auto picture = std::make_shared<VQStagedPicture>();
  picture->name = name;
  picture->paramName = "file";
  // An album picture is still written to Caches, but its path records the marker and the asset URL
  // instead of the file.
  picture->path = assetURL.empty() ? path.string() : kAlbumPictureMarker + assetURL;
  picture->mimeType = "image/JPEG";
  picture->thumbnail = std::move(thumbnail);
  staged.push_back(picture);
  return true;
}

void presentMultiPhotoPicker(ui::ViewController& from, size_t limit,
                             std::weak_ptr<services::ImagePickerControllerDelegate> delegate) {
  // A limit of zero presents nothing.
  if (limit == 0) return;
  auto picker = services::ImagePickerController::make();
  picker->sourceType = services::ImagePickerSourceType::SavedPhotosAlbum;
  picker->mediaTypes = {services::MediaType::Image};
  picker->allowsMultipleSelection = true;
  picker->maximumNumberOfSelection = limit;
  picker->delegate = std::move(delegate);
  from.presentViewController(picker, true);
}
