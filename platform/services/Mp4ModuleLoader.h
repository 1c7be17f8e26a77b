#pragma once
// Finds and loads the video module (mp4/Mp4Module.h) on first use. The module is the file the
// environment variable LUMORA_MEDIA_MODULE names, else the one the build put beside its programs.
// Each file is loaded once per process, whichever thread asks first; a file that cannot be used
// (missing, not a library, from another build) gives the reason instead, every time it is asked for.
#include <filesystem>
#include <optional>

#include "platform/base/Error.h"
#include "platform/services/mp4/Mp4Module.h"

namespace services {

inline constexpr const char* kMediaModuleVariable = "LUMORA_MEDIA_MODULE";

// The file that would be loaded now.
std::filesystem::path mediaModulePath();

// The module's library, or none and an error of the domain "lumora.mp4" (code mp4::kNoModule) whose
// message says what was being done (`side`) and why the module cannot be used.
mp4::Library* mediaModule(mp4::Side side, std::optional<base::Error>* error);

// An error of the domain "lumora.mp4", its message shaped as all the others of the domain.
base::Error mp4Error(mp4::Side side, int64_t code, const std::string& what);
base::Error mp4Error(const mp4::Failure& failure);

}  // namespace services
