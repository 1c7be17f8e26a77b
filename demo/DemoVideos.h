#pragma once
// The demo's video fixtures: small MP4 files (320 px wide, a second or two, no sound) made the first
// time they are asked for, so that no video file is kept in the sources.
#include <optional>
#include <string>

namespace testing_support {

// The bytes of the fixture of that name ("moment-short.mp4", "moment-long.mp4"); none for others.
std::optional<std::string> demoVideo(const std::string& name);

}  // namespace testing_support
