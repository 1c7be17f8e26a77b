#pragma once
// The program's folder among the user's own data, outside every device folder:
// ($XDG_DATA_HOME or ~/.local/share)/lumora. The default device folder is inside it, and so is the
// keychain's key (in a folder of its own beside the device).
#include <filesystem>

namespace base {

std::filesystem::path userDataFolder();

}  // namespace base
