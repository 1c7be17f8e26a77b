#pragma once
// The pictures a composer has picked, staged as JPEG files in Caches ("Friend_Circle_Image_<seconds>_
// <index>.jpeg") and sent later one at a time; the post and the solution composers keep them alike.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/net/VQUploadFileModel.h"

using VQStagedPictures = std::vector<std::shared_ptr<VQUploadFileModel>>;

// Writes the JPEG under a name no staged picture and no file in Caches has yet (two pictures staged
// within one second would share one: the index moves on until the name is free) and appends it.
// NO, with nothing staged, for empty bytes, a full list (`limit`) or a failed write.
bool stageJpegPicture(VQStagedPictures& staged, const std::vector<uint8_t>& jpeg, int64_t index, size_t limit);
