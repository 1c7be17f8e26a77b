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

// The safe base name with a short hash of the address beside it, before the extension
// ("plan.pdf" from http://a/x/plan.pdf: "plan-1f0c9a3e.pdf"): still readable, and two addresses that
// suggest one name never share a file. None when the name has no safe base name.
std::optional<std::string> fileNameForAddress(std::string_view name, std::string_view address);

}  // namespace net
