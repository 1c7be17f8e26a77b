#pragma once
// The pictures a composer has picked, staged as JPEG files in Caches ("Friend_Circle_Image_<seconds>_
// <index>.jpeg") and sent later one at a time; the post and the solution composers keep them alike.
// Each staged picture keeps a small thumbnail in memory for the composer's grid, so a reload never
// decodes the staged files again.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/net/VQUploadFileModel.h"
#include "platform/gfx/Image.h"
#include "platform/services/PhotoLibrary.h"

namespace services {
class ImagePickerControllerDelegate;
}
namespace ui {
class ViewController;
}

struct VQStagedPicture : VQUploadFileModel {
  gfx::ImagePtr thumbnail;  // what the grid shows
};
using VQStagedPictures = std::vector<std::shared_ptr<VQStagedPicture>>;

// The path of an album picture staged as its thumbnail, until the post composer converts it at send
// time: the marker followed by the asset's URL.
inline constexpr const char* kAlbumPictureMarker = "prefix11111_";
inline constexpr double kStagedJpegQuality = 0.25;

// A picture the user picked, on its way to Caches: a photo encoded whole (drawn upright, JPEG at
// quality 0.25), or an album asset staged as its square thumbnail (JPEG at quality 1.0) and the
// marker path, converted by the post composer when it sends.
struct VQPickedPicture {
  gfx::ImagePtr image;
  std::optional<services::PhotoLibraryItem> asset;
};
// A picked picture encoded, ready to be written.
struct VQEncodedPicture {
  std::vector<uint8_t> jpeg;
  gfx::ImagePtr thumbnail;
  std::string assetURL;  // empty for a picture staged whole
};

// Encodes the picks off the main thread, then hands them, in pick order, to `stage` on the main
// queue (wrap it so that it runs only while its screen lives).
void stagePicked(std::vector<VQPickedPicture> picks, std::function<void(std::vector<VQEncodedPicture>)> stage);
// Stages the encoded picks in order, the index of each being its place in the pick; the number staged
// (the list stops at `limit`; a picture whose file cannot be written is left out without a message).
size_t stageEncodedPictures(VQStagedPictures& staged, const std::vector<VQEncodedPicture>& encoded, size_t limit);

// Writes the JPEG under a name no staged picture and no file in Caches has yet (two pictures staged
// within one second would share one: the index moves on until the name is free) and appends it, with
// the thumbnail (made from the JPEG when none is given) and, for an album picture, the marker path.
// NO, with nothing staged, for empty bytes, a full list (`limit`) or a failed write.
bool stageJpegPicture(VQStagedPictures& staged, const std::vector<uint8_t>& jpeg, int64_t index, size_t limit,
                      gfx::ImagePtr thumbnail = nullptr, const std::string& assetURL = "");
// "Friend_Circle_Image_<seconds now>_<index>.jpeg", the index moved on past names already taken.
std::string freePictureName(const VQStagedPictures& staged, int64_t index);
// The grid's thumbnail of a picture: its centred square, small.
gfx::ImagePtr pictureThumbnail(const gfx::ImagePtr& image);

// Presents the album's multi-photo picker on the camera roll from `from`, allowing `limit` photos.
void presentMultiPhotoPicker(ui::ViewController& from, size_t limit,
                             std::weak_ptr<services::ImagePickerControllerDelegate> delegate);
