#pragma once
// What the three rows under a post in its detail share: how a tappable name is read back from a
// tapped highlight.
#include <optional>
#include <string>

#include "platform/gfx/AttributedString.h"

class VQRichTextLabel;
struct VQFriendCircleUserModel;

namespace VQFriendCirclePostDetailRows {

// The length a text takes once its emoticon codes became pictures, so that the ranges marked on a
// built text fall on the characters they name.
size_t displayLength(const std::string& text);

// The value under a tapped highlight, when it is a name ({"id", "name"}); none for a topic, an @name,
// a highlight without a value or a tap past the end of the text. `isMore` is set for the liker row's
// {"mid"} tail.
std::optional<VQFriendCircleUserModel> tappedName(VQRichTextLabel& label, gfx::TextRange range, bool* isMore = nullptr);

}  // namespace VQFriendCirclePostDetailRows
