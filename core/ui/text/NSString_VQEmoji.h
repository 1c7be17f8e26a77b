#pragma once
// Emoji codes such as "[哈哈]" in a text turned into the emoticon pictures.
#include <string_view>

#include "platform/gfx/AttributedString.h"

namespace NSString_VQEmoji {

// The text in the 15-point system font with every one of the 32 emoji codes replaced by an image
// attachment "Expression.bundle/emo_001" ... "emo_032" at the image's own size. Bracketed texts
// that are not codes stay text.
gfx::AttributedString getTextByVQEmojiDecode(std::string_view text);

}  // namespace NSString_VQEmoji
