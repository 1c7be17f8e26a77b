/*
 * Looks up the upload kind for a picture type, redraws an avatar so it fits a square canvas, and
 * writes a picture as a JPEG file into Caches. A caller fits only the avatar, then stages the
 * image for its kind; the returned path is what gets uploaded. Each kind carries its own file
 * name, so staging one picture never replaces the other.
 */
#include "features/personal/VQProfileUpload.h"

#include <algorithm>
#include <array>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/gfx/Graphics.h"

namespace VQProfileUpload {

namespace {

constexpr double kAvatarCanvas = 400;

// The table behind kind(): type 1 and type 2, each with its own staged file name, upload and
// modify paths, parameter, success text and user field.
const std::array<Kind, 2> kKinds = {{
    {1, "favicon.jpg", "mobiletools/UploadFavicon", "User/ModifyFavicon", "file", "上传头像成功", &VQUserModel::userAvatar},
    {2, "idPhoto.jpg", "Mobiletools/UploadOfficialFavicon", "User/ModifyOfficialFavicon", "favicon_id", "上传证件照成功",
     &VQUserModel::idPhoto},
}};

}  // namespace

// A linear search over both entries; an unknown type gives nullptr, which callers must check
// before staging.
const Kind* kind(int64_t type) {
  for (const auto& k : kKinds)
    if (k.type == type) return &k;
  return nullptr;
}

gfx::ImagePtr fittedAvatar(const gfx::ImagePtr& image) {
  // A null image, or one with no width or height, is returned unchanged, since dividing by a zero
  // side would give an infinite scale.
  if (!image || image->size().width <= 0 || image->size().height <= 0) return image;
  const gfx::Size size = image->size();
  // The smaller ratio keeps the whole picture on the canvas, enlarging small pictures too. An 800
  // × 400 picture gets min(0.5, 1) = 0.5 and becomes 400 × 200, drawn at x 0 and y (400 − 200) / 2
  // = 100; a 200 × 100 picture gets a scale of 2.
  const double scale = std::min(kAvatarCanvas / size.width, kAvatarCanvas / size.height);
  const double width = size.width * scale;
  const double height = size.height * scale;
  gfx::Graphics::beginImageContext({kAvatarCanvas, kAvatarCanvas}, false, 1);
  if (auto* context = gfx::Graphics::currentContext())
    context->drawImage(image, {(kAvatarCanvas - width) / 2, (kAvatarCanvas - height) / 2, width, height});
  // The image is taken before the context is ended, because ending it discards the drawing.
  auto result = gfx::Graphics::imageFromCurrentImageContext();
  gfx::Graphics::endImageContext();
  return result;
}

std::optional<std::filesystem::path> stage(const gfx::ImagePtr& image, const Kind& kind) {
  if (!image) return std::nullopt;
  const std::vector<uint8_t> jpeg = image->jpegData(0.9);
  // An empty buffer means the image could not be encoded, so nothing is written.
  if (jpeg.empty()) return std::nullopt;
  const std::filesystem::path file = base::Device::caches() / kind.fileName;
  // The Caches folder is created first so that the write cannot fail just because the folder is
  // missing.
  base::FileSystem::createDirectories(file.parent_path());
  if (!base::FileSystem::writeAtomically(file, std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size())))
    return std::nullopt;
  return file;
}

}  // namespace VQProfileUpload
