#pragma once
// Where the activity forms stage the photos, the video and its thumbnail before they are uploaded:
// a folder of their own under Caches, so opening a form empties only what an earlier form left and
// never the downloaded attachments or other screens' files beside it.
#include <cstdint>
#include <filesystem>

namespace VQActivityStaging {

inline constexpr const char* kFolderName = "ActivityIssue";
inline constexpr const char* kVideoName = "Branch_Activity_Video.mp4";
inline constexpr const char* kThumbName = "Branch_Activity_Video_thumb.jpg";

std::filesystem::path folder();
// "Branch_Activity_Image_<tile>.jpeg" in the folder.
std::filesystem::path imagePath(int64_t tile);
std::string imageName(int64_t tile);
std::filesystem::path videoPath();
std::filesystem::path thumbPath();
// Removes everything staged and leaves the folder there, empty.
void clean();

}  // namespace VQActivityStaging
