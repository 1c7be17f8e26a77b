/*
 * Two helpers for the detail rows. One measures a text the way the rich-text label builds it,
 * using the layout's font, link colour and emoticon parser. The other turns a tap on a label into
 * the user named by the highlight under it.
 */
#include "features/interaction/VQFriendCirclePostDetailRows.h"

#include "features/interaction/VQFriendCircleLayout.h"
#include "features/interaction/VQFriendCircleUserModel.h"
#include "input/VQRichTextLabel.h"

namespace L = VQFriendCircleLayout;

namespace VQFriendCirclePostDetailRows {

size_t displayLength(const std::string& text) {
  if (text.empty()) return 0;
  // The text is built with the same font, colour and parser the rows use, so emoticons are counted
  // as the built text counts them.
  auto built = VQRichTextLabel::getAttributedTextWithText(text, L::textFont(), L::linkColor(), L::kEmoticonParser,
                                                          std::nullopt);
  return built ? built->length() : 0;
}

std::optional<VQFriendCircleUserModel> tappedName(VQRichTextLabel& label, gfx::TextRange range, bool* isMore) {
  // The flag is cleared first, so every early return leaves it false.
  if (isMore) *isMore = false;
  const ui::RichText& text = label.attributedText();
  if (range.location >= text.length()) return std::nullopt;
  auto highlight = text.highlightAt(range.location);
  if (!highlight || !highlight->userInfo.is_object() || highlight->userInfo.empty()) return std::nullopt;
  const base::Value& info = highlight->userInfo;
  // Topic and @name highlights carry these keys and are left to other handlers.
  if (info.contains(VQRichTextLabel::kTopicKey) || info.contains(VQRichTextLabel::kAtKey)) return std::nullopt;
  const base::Value* value = base::member(info, VQRichTextLabel::kHighLightValueKey);
  if (!value || !value->is_object()) return std::nullopt;
  VQFriendCircleUserModel user;
  // The liker row's tail returns an empty user with isMore set, so callers check the flag before
  // using the user.
  if (value->contains("mid")) {
    if (isMore) *isMore = true;
    return user;
  }
  user.userId = base::stringValue(*value, "id");
  user.name = base::stringValue(*value, "name");
  return user;
}

}  // namespace VQFriendCirclePostDetailRows
