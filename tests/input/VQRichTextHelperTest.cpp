/*
 * Tests VQRichTextHelper: the shared compiled patterns for topics, mentions and bracketed
 * emoticons, whose matches come back as UTF-16 ranges; the emoticon table and its images; and
 * imageWithPath, which loads a picture by path, takes its scale from an @Nx suffix and caches only
 * the images that load. matchedTexts converts the text to UTF-16, runs a pattern and turns each
 * range back into UTF-8, so the cases can compare strings.
 */
#include "input/VQRichTextHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/Bundle.h"
#include "platform/base/Device.h"
#include "platform/base/Strings.h"

namespace {

std::vector<std::string> matchedTexts(const VQRichTextHelper::Pattern& pattern, const std::string& text) {
  const std::u16string utf16 = base::toUtf16(text);
  std::vector<std::string> found;
  // substr takes the range directly only because the ranges count UTF-16 units, which
  // RangesAreUtf16 checks.
  for (const gfx::TextRange& r : pattern.matches(utf16)) found.push_back(base::toUtf8(utf16.substr(r.location, r.length)));
  return found;
}

}  // namespace

TEST(VQRichTextHelper, PatternsMatchTopicsMentionsAndEmoticons) {
  struct Case {
    const VQRichTextHelper::Pattern* pattern;
    std::string text;
    std::vector<std::string> matches;
  };
  const auto& topic = VQRichTextHelper::regexTopic();
  const auto& at = VQRichTextHelper::regexAt();
  const auto& emoticon = VQRichTextHelper::regexEmoticon();
  // In these cases the closing sign of "#a#" cannot open a new topic, so "b#" is left over. A bare
  // "@", an "@" before an emoji, empty brackets and brackets that hold a space all match nothing,
  // and nested brackets yield only the innermost "[x]".
  const Case cases[] = {
      {&topic, "看#春游#和#秋游#", {"#春游#", "#秋游#"}},
      {&topic, "##", {}},
      {&topic, "#@#", {}},
      {&topic, "#a#b#", {"#a#"}},
      {&at, "@张三 和 @li_si-2!", {"@张三", "@li_si-2"}},
      {&at, "mail@ 无名", {}},
      {&at, "@😀", {}},
      {&emoticon, "[哈哈][高兴]", {"[哈哈]", "[高兴]"}},
      {&emoticon, "[哈 哈] [] [[x]]", {"[x]"}},
  };
  for (const Case& c : cases) EXPECT_EQ(matchedTexts(*c.pattern, c.text), c.matches) << c.text;
  // The same address on a second call shows that one stored pattern is returned by reference.
  EXPECT_EQ(&VQRichTextHelper::regexTopic(), &topic) << "compiled once";
}

TEST(VQRichTextHelper, RangesAreUtf16) {
  // "😀" is two UTF-16 units, so the topic starts at 2.
  const auto ranges = VQRichTextHelper::regexTopic().matches(base::toUtf16("😀#话题#"));
  ASSERT_EQ(ranges.size(), 1u);
  // The emoji takes units 0 and 1, and "#话题#" is four units from 2.
  EXPECT_EQ(ranges[0], (gfx::TextRange{2, 4}));
}

TEST(VQRichTextHelper, TableHoldsTheThirtyTwoEmoticonsAndTheirImagesLoad) {
  const auto& table = VQRichTextHelper::emoticonDic();
  EXPECT_EQ(table.size(), 32u);
  // The table maps each emoticon text to an image file name.
  EXPECT_EQ(table.at("[哈哈]"), "emo_001.png");
  auto image = VQRichTextHelper::emoticonImage("[哈哈]");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->scale(), 2) << "the @2x variant";
  EXPECT_FALSE(VQRichTextHelper::emoticonImage("[不认识]"));
}

TEST(VQRichTextHelper, ImagesAreCachedByPathOnlyWhenTheyLoad) {
  // create_directories does not fail when the folder already exists, so reruns reuse it. The same
  // 6×6 red PNG is written under three names.
  const std::filesystem::path folder = base::Device::tmp() / "emo";
  std::filesystem::create_directories(folder);
  const auto png = gfx::Image::filled(6, 6, gfx::Color::redColor())->pngData();
  const auto write = [&](const std::string& name) {
    std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  };
  write("plain.png");
  write("big@3x.png");
  write("named@2x.png");

  auto& cache = VQRichTextHelper::imageCache();
  const size_t before = cache.count();
  EXPECT_FALSE(VQRichTextHelper::imageWithPath(std::nullopt));
  EXPECT_FALSE(VQRichTextHelper::imageWithPath((folder / "missing.png").string()));
  // Neither an absent path nor a missing file may add to the cache.
  EXPECT_EQ(cache.count(), before) << "nothing cached for a missing file";

  struct Case {
    std::string name;
    double scale;
  };
  for (const Case& c : {Case{"plain.png", 1}, Case{"big.png", 3}, Case{"named@2x.png", 2}, Case{"named.png", 2}}) {
    auto image = VQRichTextHelper::imageWithPath((folder / c.name).string());
    ASSERT_TRUE(image) << c.name;
    EXPECT_EQ(image->scale(), c.scale) << c.name;
  }
  // Four entries for four requested paths, even though two of them resolve to the same file, so
  // the cache is keyed by the path asked for.
  EXPECT_EQ(cache.count(), before + 4);

  // Once cached, the file is not read again.
  std::filesystem::remove(folder / "plain.png");
  // The image still comes back after its file is deleted, so it is served from the cache.
  EXPECT_TRUE(VQRichTextHelper::imageWithPath((folder / "plain.png").string()));
}
