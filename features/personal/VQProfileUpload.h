#pragma once
// The profile's two pictures: each is staged as a JPEG in Caches under its own name, uploaded as a
// multipart POST to the file server, and the server's reference to the stored file is then set on
// the user with a modify request, whose reply names the new picture address.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/login/VQUserModel.h"
#include "platform/gfx/Image.h"

namespace VQProfileUpload {

struct Kind {
  int64_t type;
  const char* fileName;      // staged in Caches
  const char* uploadPath;    // on the file server
  const char* modifyPath;    // the follow-up request
  const char* parameter;     // the follow-up's parameter for the reference
  const char* successText;
  std::optional<std::string> VQUserModel::*member;
};

// Types 1 (avatar) and 2 (ID photo); none for any other.
const Kind* kind(int64_t type);

// The avatar picture: redrawn fitted and centred on a 400 × 400 canvas.
gfx::ImagePtr fittedAvatar(const gfx::ImagePtr& image);
// Writes the picture as JPEG (quality 0.9) atomically to Caches under the kind's name, replacing an
// earlier file; none when it cannot be encoded or written. Any thread may stage (the profile does it
// off the main thread).
std::optional<std::filesystem::path> stage(const gfx::ImagePtr& image, const Kind& kind);

}  // namespace VQProfileUpload
