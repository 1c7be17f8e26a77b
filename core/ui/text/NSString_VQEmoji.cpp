#include "core/ui/text/NSString_VQEmoji.h"

#include <array>
#include <memory>

#include "platform/base/Strings.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"

namespace NSString_VQEmoji {

namespace {

// In the order of the emoticon images: the code at index i is picture i + 1.
constexpr std::array<std::string_view, 32> kCodes = {
    "[哈哈]", "[高兴]", "[微笑]", "[害羞]", "[眨眼]", "[喜欢]", "[飞吻]", "[亲吻]",
    "[脸红]", "[得意]", "[呲牙]", "[鬼脸]", "[闭眼]", "[鄙视]", "[假笑]", "[冷汗]",
    "[无奈]", "[失望]", "[困惑]", "[抱歉]", "[糟糕]", "[害怕]", "[愧疚]", "[哭泣]",
    "[大哭]", "[笑哭]", "[吃惊]", "[恐怖]", "[不高兴]", "[愤怒]", "[睡觉]", "[生病]",
};

gfx::AttributedString picture(int number) {
  auto attachment = std::make_shared<gfx::TextAttachment>();
  attachment->imageName = base::format("Expression.bundle/emo_%03d", number);
  attachment->image = gfx::Image::named(attachment->imageName);
  // A zero bounds size lays the attachment out at the image's own size.
  return gfx::AttributedString::attachment(std::move(attachment));
}

}  // namespace

gfx::AttributedString getTextByVQEmojiDecode(std::string_view text) {
  gfx::TextAttributes plain;
  plain.font = gfx::Font::systemFont(15);
  gfx::AttributedString result(text, plain);
  for (size_t i = 0; i < kCodes.size(); ++i) {
    const std::u16string code = base::toUtf16(kCodes[i]);
    const gfx::AttributedString image = picture(static_cast<int>(i + 1));
    // Each replacement puts an object character where the code was, which can never start a
    // code, so searching again from the start finds the next occurrence.
    for (size_t at = result.utf16().find(code); at != std::u16string::npos;
         at = result.utf16().find(code)) {
      result.replace({at, code.size()}, image);
    }
  }
  return result;
}

}  // namespace NSString_VQEmoji
