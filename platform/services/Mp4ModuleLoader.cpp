#include "platform/services/Mp4ModuleLoader.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <variant>

#include "platform/base/SharedLibrary.h"
#include "platform/services/Mp4Reader.h"

namespace services {

namespace {

// Why a file cannot be used: what went wrong and the loader's own words.
struct Unusable {
  std::string what;
  std::string reason;
};
// What loading one file gave.
using Loaded = std::variant<mp4::Library*, Unusable>;

Loaded load(const std::filesystem::path& path) {
  // The module (and the FFmpeg libraries it brings) is opened once and never unloaded; its entry
  // is looked up through its handle.
  std::string reason;
  const base::SharedLibrary* module = base::SharedLibrary::open(path.string(), &reason);
  if (!module) return Unusable{"视频组件无法加载", reason};
  decltype(&lumora_mp4_library) entry = nullptr;
  if (!module->bind(entry, LUMORA_MP4_ENTRY, &reason)) return Unusable{"视频组件无效", reason};
  mp4::Library* library = entry(mp4::kInterfaceVersion);
  if (!library) return Unusable{"视频组件的版本不符", path.string()};
  return library;
}

}  // namespace

std::filesystem::path mediaModulePath() {
  if (const char* given = std::getenv(kMediaModuleVariable); given && *given) return given;
  return LUMORA_MEDIA_MODULE_PATH;
}

mp4::Library* mediaModule(mp4::Side side, std::optional<base::Error>* error) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, Loaded> loaded;
  const auto path = mediaModulePath();
  const std::lock_guard lock(mutex);
  auto found = loaded.find(path);
  if (found == loaded.end()) found = loaded.emplace(path, load(path)).first;
  if (auto* library = std::get_if<mp4::Library*>(&found->second)) return *library;
  if (error) {
    const auto& unusable = std::get<Unusable>(found->second);
    *error = mp4Error(mp4::Failure{mp4::kNoModule, mp4::message(side, unusable.what, unusable.reason)});
  }
  return nullptr;
}

base::Error mp4Error(mp4::Side side, int64_t code, const std::string& what) {
  return base::Error(Mp4Reader::kErrorDomain, code, mp4::message(side, what));
}

base::Error mp4Error(const mp4::Failure& failure) {
  return base::Error(Mp4Reader::kErrorDomain, failure.code, failure.message);
}

}  // namespace services
