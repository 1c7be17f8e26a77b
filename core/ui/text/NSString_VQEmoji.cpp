#include "core/ui/text/NSString_VQEmoji.h"

#include <memory>

#include "core/ui/text/VQEmoticonCodes.h"
#include "platform/base/Strings.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"

namespace NSString_VQEmoji {

namespace {

gfx::AttributedString picture(size_t index) {
  auto attachment = std::make_shared<gfx::TextAttachment>();
  attachment->imageName = VQEmoticonCodes::imageName(index);
  attachment->image = gfx::Image::named(attachment->imageName);
  // A zero bounds size lays the attachment out at the image's own size.
  return gfx::AttributedString::attachment(std::move(attachment));
}

}  // namespace

gfx::AttributedString getTextByVQEmojiDecode(std::string_view text) {
  gfx::TextAttributes plain;
  plain.font = gfx::Font::systemFont(15);
  gfx::AttributedString result(text, plain);
  for (size_t i = 0; i < VQEmoticonCodes::kCodes.size(); ++i) {
    const std::u16string code = base::toUtf16(VQEmoticonCodes::kCodes[i]);
    const gfx::AttributedString image = picture(i);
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
