#pragma once
// What the friend-circle rows share when they lay a post out ahead of time: the screen width they
// measure against, the link colour and text font of every row, and heights rounded up in single
// precision before they are stored.
#include <cmath>
#include <string>

#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/ui/Screen.h"

namespace VQFriendCircleLayout {

inline double screenWidth() { return ui::Screen::main().bounds().width(); }
// Rounded up as a 32-bit float.
inline double ceil32(double value) { return static_cast<double>(std::ceil(static_cast<float>(value))); }
inline gfx::Color linkColor() { return gfx::Color::hex(0x576B95); }
inline gfx::Font textFont() { return gfx::Font::systemFont(15); }
inline gfx::Font boldTextFont() { return gfx::Font::boldSystemFont(15); }
// The picture placeholder's background.
inline gfx::Color placeholderColor() { return gfx::Color::rgb255(232, 236, 238); }
// Emoticon codes become inline pictures; nothing else is parsed.
inline constexpr uint64_t kEmoticonParser = 8;
inline constexpr const char* kAvatarPlaceholder = "默认头像-互动";
// A post's button of its actions.
inline constexpr const char* kMoreIcon = "friendCircle_icon_more";

}  // namespace VQFriendCircleLayout
