/*
 * Builds the program's data folder from $XDG_DATA_HOME, else $HOME, else /tmp; an empty variable
 * counts as unset.
 */
#include "platform/base/UserDataFolder.h"

#include <cstdlib>

namespace base {

std::filesystem::path userDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "lumora";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/tmp") / ".local" / "share" / "lumora";
}

}  // namespace base
