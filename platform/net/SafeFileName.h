#pragma once
// File names that come from outside (a server's suggested name, the last part of an address) are
// reduced to a plain base name before anything is written under them, so that no name can reach out
// of its folder.
#include <optional>
#include <string>
#include <string_view>

namespace net {

// The last path component with control characters removed, at most 255 bytes (cut at a character
// boundary); none for "", "." and "..".
std::optional<std::string> safeBaseName(std::string_view name);

}  // namespace net
