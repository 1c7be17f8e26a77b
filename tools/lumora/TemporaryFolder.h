#pragma once
// A new private folder under the system's temporary folder.
#include <filesystem>
#include <optional>
#include <string>

namespace lumora_console {

// "<tmp>/<prefix>-XXXXXX", made with mode 0700; none when it cannot be made.
std::optional<std::filesystem::path> makeTemporaryFolder(const std::string& prefix);

}  // namespace lumora_console
