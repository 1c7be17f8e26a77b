/*
 * Makes a new uniquely named folder under the temporary directory.
 */
#include "tools/lumora/TemporaryFolder.h"

#include <stdlib.h>

#include <system_error>

namespace lumora_console {

std::optional<std::filesystem::path> makeTemporaryFolder(const std::string& prefix) {
  std::error_code ec;
  const auto tmp = std::filesystem::temp_directory_path(ec);
  if (ec) return std::nullopt;
  std::string pattern = (tmp / (prefix + "-XXXXXX")).string();
  // mkdtemp rewrites the trailing X's inside the buffer, so pattern holds the made path
  // afterwards.
  if (!mkdtemp(pattern.data())) return std::nullopt;
  return std::filesystem::path(pattern);
}

}  // namespace lumora_console
