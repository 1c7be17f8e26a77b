/*
 * Checks NSString_VQEmoji::getTextByVQEmojiDecode, which turns bracketed emoticon codes into image
 * attachments and leaves any other text as it is. pictures() flattens the attachment runs of the
 * result into one image name per character, so a run that covers two attachment characters yields
 * two names. The tables compare both the plain string, where each attachment is one U+FFFC, and
 * the image names in order.
 */
#include <gtest/gtest.h>

#include "core/ui/text/NSString_VQEmoji.h"

namespace {

// The image names of the attachments, in text order.
std::vector<std::string> pictures(const gfx::AttributedString& text) {
  std::vector<std::string> names;
  for (const auto& run : text.runs()) {
    if (!run.attributes.attachment) continue;
    for (size_t i = 0; i < run.range.length; ++i) names.push_back(run.attributes.attachment->imageName);
  }
  return names;
}

}  // namespace

TEST(NSString_VQEmoji, CodesBecomePicturesAndOtherTextStays) {
  struct Case {
    const char* text;
    const char* plain;  // attachments show as U+FFFC
    std::vector<std::string> pictures;
  };
  const Case cases[] = {
      {"[哈哈][哈哈]", "\uFFFC\uFFFC", {"Expression.bundle/emo_001", "Expression.bundle/emo_001"}},
      {"好[abc]的", "好[abc]的", {}},
      {"[生病]说[微笑]", "\uFFFC说\uFFFC", {"Expression.bundle/emo_032", "Expression.bundle/emo_003"}},
      {"[不高兴][高兴]", "\uFFFC\uFFFC", {"Expression.bundle/emo_029", "Expression.bundle/emo_002"}},
      {"[[哈哈]]", "[\uFFFC]", {"Expression.bundle/emo_001"}},
      {"", "", {}},
  };
  // An unknown code such as [abc] stays as text; in [[哈哈]] only the inner brackets form a code, so
  // the outer ones remain.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto decoded = NSString_VQEmoji::getTextByVQEmojiDecode(c.text);
    EXPECT_EQ(decoded.string(), c.plain);
    EXPECT_EQ(pictures(decoded), c.pictures);
  }
}

TEST(NSString_VQEmoji, TextKeepsTheFifteenPointFontAndPicturesTheirOwnSize) {
  const auto decoded = NSString_VQEmoji::getTextByVQEmojiDecode("😀a[眨眼]b");
  ASSERT_EQ(decoded.length(), 5u);  // the emoji counts two UTF-16 units
  const auto text = decoded.attributesAt(0);
  ASSERT_TRUE(text.font);
  EXPECT_EQ(text.font->pointSize(), 15);
  // The text after the picture has the same font as the text before it.
  EXPECT_EQ(decoded.attributesAt(4).font, text.font);
  // 😀 takes indices 0 and 1 and a takes 2, so the picture sits at 3.
  const auto picture = decoded.attributesAt(3);
  ASSERT_TRUE(picture.attachment);
  EXPECT_EQ(picture.attachment->imageName, "Expression.bundle/emo_005");
  EXPECT_EQ(picture.attachment->bounds.size.width, 0);  // zero bounds: the image's own size
}
