/*
 * Holds the shared text patterns, the emoticon table and the image cache. Each comes from a
 * function-local static, built on first use. Patterns run through ICU on UTF-16, so every range
 * they return is in UTF-16 units. emoticonImage maps an emoticon text through the table to a file
 * in the "Expression" bundle. imageWithPath then loads that file, picks a scale variant when
 * needed and caches the result under the path it was asked for.
 */
#include "input/VQRichTextHelper.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <filesystem>
#include <regex>

#include "platform/base/Bundle.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/Strings.h"
#include "platform/ui/Screen.h"

struct VQRichTextHelper::Pattern::Compiled {
  std::unique_ptr<icu::RegexPattern> pattern;
};

VQRichTextHelper::Pattern::Pattern(const std::string& pattern) : compiled_(std::make_unique<Compiled>()) {
  UErrorCode status = U_ZERO_ERROR;
  compiled_->pattern.reset(icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), 0, status));
  // A pattern that fails to compile is kept with no compiled form, and matches() then returns
  // nothing for it.
  if (U_FAILURE(status)) compiled_->pattern.reset();
}

VQRichTextHelper::Pattern::~Pattern() = default;

std::vector<gfx::TextRange> VQRichTextHelper::Pattern::matches(const std::u16string& text) const {
  std::vector<gfx::TextRange> found;
  if (!compiled_->pattern) return found;
  // This read-only ICU string aliases the caller's buffer without copying, so the text must
  // outlive the matcher, which it does within this call.
  const icu::UnicodeString input(false, text.data(), static_cast<int32_t>(text.size()));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexMatcher> matcher(compiled_->pattern->matcher(input, status));
  if (U_FAILURE(status) || !matcher) return found;
  // The loop stops on the first ICU error as well as at the end of the text, keeping the matches
  // found so far.
  while (matcher->find(status) && U_SUCCESS(status)) {
    const int32_t start = matcher->start(status), end = matcher->end(status);
    found.push_back({static_cast<size_t>(start), static_cast<size_t>(end - start)});
  }
  return found;
}

gfx::ImagePtr VQRichTextHelper::ImageCache::objectForKey(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = images_.find(path);
  return it == images_.end() ? nullptr : it->second;
}

void VQRichTextHelper::ImageCache::setObject(gfx::ImagePtr image, const std::string& path) {
  std::lock_guard lock(mutex_);
  images_[path] = std::move(image);
}

size_t VQRichTextHelper::ImageCache::count() const {
  std::lock_guard lock(mutex_);
  return images_.size();
}

// Function-local statics: created once, safely, on first use, and kept for the process.
const VQRichTextHelper::Pattern& VQRichTextHelper::regexAt() {
  // Matches "@" followed by one or more of the listed characters. The pattern is written in UTF-8
  // and decoded by the Pattern constructor.
  static const Pattern pattern("@[-_a-zA-Z0-9\u4e00-\u9fa5]+");
  return pattern;
}

const VQRichTextHelper::Pattern& VQRichTextHelper::regexTopic() {
  static const Pattern pattern("#[^@#]+?#");
  return pattern;
}

const VQRichTextHelper::Pattern& VQRichTextHelper::regexEmoticon() {
  static const Pattern pattern("\\[[^ \\[\\]]+?\\]");
  return pattern;
}

const std::map<std::string, std::string>& VQRichTextHelper::emoticonDic() {
  // The table is read once. If the list is not an object, the table is empty. Entries whose values
  // are not strings are skipped.
  static const std::map<std::string, std::string> table = [] {
    std::map<std::string, std::string> t;
    const base::Value list = base::Bundle::main().listNamed("QNV_Expression");
    if (list.is_object()) {
      for (auto it = list.begin(); it != list.end(); ++it) {
        if (it.value().is_string()) t[it.key()] = it.value().get<std::string>();
      }
    }
    return t;
  }();
  return table;
}

VQRichTextHelper::ImageCache& VQRichTextHelper::imageCache() {
  static ImageCache* cache = [] {
    auto* made = new ImageCache();  // lives for the process; a process reset empties it
    // On a process reset the cache is rebuilt in the same storage, so references handed out
    // earlier keep pointing at a valid, empty cache.
    base::registerReset(base::ResetStage::Services, [made] {
      made->~ImageCache();
      new (made) ImageCache();
    });
    return made;
  }();
  return *cache;
}

namespace {

// "name@2x.png" -> 2; 0 when the file name has no scale suffix.
double scaleSuffix(const std::filesystem::path& path) {
  static const std::regex suffix(R"(@([0-9]+)x$)");
  const std::string stem = path.stem().string();
  std::smatch m;
  if (!std::regex_search(stem, m, suffix)) return 0;
  return std::stod(m[1].str());
}

std::vector<double> preferredScales() {
  // The screen's own scale is tried first. Example: a 2.0 screen tries 2, then 3, then 1.
  const double screen = ui::Screen::main().scale();
  if (screen <= 1) return {1, 2, 3};
  if (screen <= 2) return {2, 3, 1};
  return {3, 2, 1};
}

std::filesystem::path variantForScale(const std::filesystem::path& path, double scale) {
  if (scale == 1) return path;
  std::filesystem::path variant = path;
  variant.replace_filename(path.stem().string() + "@" + std::to_string(static_cast<int>(scale)) + "x" +
                           path.extension().string());
  return variant;
}

}  // namespace

gfx::ImagePtr VQRichTextHelper::imageWithPath(const std::optional<std::string>& path) {
  if (!path) return nullptr;
  // The cache key is the path as requested, not the variant that loaded, so later calls with the
  // same path skip the file search.
  if (auto cached = imageCache().objectForKey(*path)) return cached;
  const std::filesystem::path file(*path);
  gfx::ImagePtr image;
  if (const double scale = scaleSuffix(file); scale > 0) {
    image = gfx::Image::fromFile(file, scale);
  } else {
    for (double scale : preferredScales()) {
      if ((image = gfx::Image::fromFile(variantForScale(file, scale), scale))) break;
    }
  }
  // A failed load is not cached, so a missing file is searched for again on every call.
  if (image) imageCache().setObject(image, *path);
  return image;
}

gfx::ImagePtr VQRichTextHelper::emoticonImage(const std::string& emoticonText) {
  const auto& table = emoticonDic();
  auto known = table.find(emoticonText);
  if (known == table.end()) return nullptr;
  // The resource bundle "Expression" lies with the other pictures, under images/.
  auto bundle = base::Bundle::main().pathForResource("Expression", "bundle");
  // Two bundle locations are tried, the top level first.
  if (!bundle) bundle = base::Bundle::main().pathForResource("images/Expression", "bundle");
  if (!bundle) return nullptr;
  return imageWithPath((*bundle / known->second).string());
}
