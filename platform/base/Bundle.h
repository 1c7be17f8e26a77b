#pragma once
// The application bundle: the resources folder that lies beside the program (Info values, images,
// lists and other files the screens find by name).
#include <filesystem>
#include <optional>
#include <string>

#include "platform/base/Value.h"

namespace base {

class Bundle {
 public:
  static Bundle& main();

  // $LUMORA_RESOURCES, else a "resources" folder next to the executable or in one of its parent
  // folders (up to three levels up, so build/release/lumora finds the repository's resources).
  static std::filesystem::path defaultResourcesPath();

  // The default path unless set. Set once at start-up, before other threads read it; a process
  // reset goes back to the default.
  const std::filesystem::path& resourcesPath() const;
  void setResourcesPath(std::filesystem::path path);

  // resources/<name>[.<type>] when that file or folder exists. Names may hold sub-folders
  // ("Expression.bundle/emo_001.png") but never leave the resources folder.
  std::optional<std::filesystem::path> pathForResource(const std::string& name, const std::string& type = "") const;

  // resources/Info.json; an empty dictionary when it is missing or malformed.
  Value infoDictionary() const;
  // A value of the Info dictionary; a null Value when absent.
  Value objectForInfoDictionaryKey(const std::string& key) const;
  // resources/<name>.json (the stand-in for property-list files); null when missing or malformed.
  Value listNamed(const std::string& name) const;

 private:
  Bundle();
  std::filesystem::path resources_;
};

}  // namespace base
