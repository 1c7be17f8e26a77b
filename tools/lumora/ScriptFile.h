#pragma once
// A script of console commands: one a line; blank lines and lines starting with "#" are passed over.
#include <filesystem>
#include <optional>
#include <vector>

#include "tools/lumora/CommandRunner.h"

namespace lumora_console {

// The script's command lines with their line numbers; none when the file cannot be read.
std::optional<std::vector<CommandRunner::Line>> readScript(const std::filesystem::path& path);

}  // namespace lumora_console
