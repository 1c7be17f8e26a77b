#pragma once
// File URLs of media: the text form the screens pass around for local videos and pictures.
#include <filesystem>
#include <optional>
#include <string>

namespace services {

// The path a media URL text names: "file://" URLs (percent-escapes undone) and absolute paths; none
// for other schemes or relative text.
std::optional<std::filesystem::path> filePathFromURL(const std::string& url);
// The file URL of a path ("file:///...").
std::string fileURL(const std::filesystem::path& path);

}  // namespace services
