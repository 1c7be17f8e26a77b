#pragma once
// What counts as a topic, a mention and an emoticon in user text, the emoticon table (emoticon
// text such as "[哈哈]" -> image file in the bundle "Expression") and the process-wide cache of
// decoded emoticon images. Patterns work on UTF-16 text; all ranges are UTF-16.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Image.h"

// Parser types: a bit set shared by the rich-text label and the compose parser. Each kind is
// handled when its own bit or the "all" bit is set; other bits mean nothing.
enum VQRichTextParserType : uint64_t {
  VQRichTextParserTypeTopic = 0x2,
  VQRichTextParserTypeAt = 0x4,
  VQRichTextParserTypeEmoticon = 0x8,
  VQRichTextParserTypeAll = 0x100000,
};

class VQRichTextHelper {
 public:
  // A compiled pattern; matching is safe from any thread.
  class Pattern {
   public:
    explicit Pattern(const std::string& pattern);
    ~Pattern();
    // Every match in the text, in order.
    std::vector<gfx::TextRange> matches(const std::u16string& text) const;

   private:
    struct Compiled;
    std::unique_ptr<Compiled> compiled_;
  };

  // Decoded emoticon images by full path; no limit, never emptied.
  class ImageCache {
   public:
    gfx::ImagePtr objectForKey(const std::string& path) const;
    void setObject(gfx::ImagePtr image, const std::string& path);
    size_t count() const;

   private:
    mutable std::mutex mutex_;
    std::map<std::string, gfx::ImagePtr> images_;
  };

  // The same object on every call, compiled once.
  static const Pattern& regexAt();
  static const Pattern& regexTopic();
  static const Pattern& regexEmoticon();
  // The table of the bundle's "QNV_Expression" list; empty when the resource is missing.
  static const std::map<std::string, std::string>& emoticonDic();
  static ImageCache& imageCache();
  // The image at the path: the cached one, else the file itself when its name carries a scale
  // suffix ("@2x"), else the first of its scale variants that loads (screen scale first).
  // Nothing for no path or a file that does not load; only loaded images are cached.
  static gfx::ImagePtr imageWithPath(const std::optional<std::string>& path);
  // The image for an emoticon text, from the table and the bundle "Expression"; nothing for a text
  // the table does not know or an image that does not load.
  static gfx::ImagePtr emoticonImage(const std::string& emoticonText);
  // Whether bit or the all-bit is set in the parser types.
  static bool handles(uint64_t parserTypes, uint64_t bit) {
    return (parserTypes & bit) != 0 || (parserTypes & VQRichTextParserTypeAll) != 0;
  }
};
