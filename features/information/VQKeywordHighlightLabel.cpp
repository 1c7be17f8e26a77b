#include "features/information/VQKeywordHighlightLabel.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "core/ui/theme/VQColor.h"
#include "platform/base/Strings.h"

namespace {

// The ideograph block as the search marks it: its first and last code points are left to the
// whole-remainder search.
constexpr char16_t kFirstIdeograph = 0x4E01;
constexpr char16_t kLastIdeograph = 0x9FFE;

bool isMarkedIdeograph(char16_t unit) { return unit >= kFirstIdeograph && unit <= kLastIdeograph; }

char16_t folded(char16_t unit) {
  // Surrogate halves fold to themselves, so a pair only matches the same pair.
  return static_cast<char16_t>(u_foldCase(unit, U_FOLD_CASE_DEFAULT));
}

// Every non-overlapping occurrence of the needle, case-insensitively, each search continuing right
// after the previous match.
std::vector<base::Range> occurrences(const std::u16string& text, const std::u16string& needle) {
  std::vector<base::Range> found;
  if (needle.empty() || needle.size() > text.size()) return found;
  size_t at = 0;
  while (at + needle.size() <= text.size()) {
    bool match = true;
    for (size_t i = 0; i < needle.size(); ++i) {
      if (folded(text[at + i]) != folded(needle[i])) {
        match = false;
        break;
      }
    }
    if (match) {
      found.push_back({at, needle.size()});
      at += needle.size();
    } else {
      ++at;
    }
  }
  return found;
}

}  // namespace

std::vector<std::string> VQKeywordHighlightLabel::IsChinese(const std::string& text) {
  std::vector<std::string> characters;
  for (char16_t unit : base::toUtf16(text)) {
    if (isMarkedIdeograph(unit)) characters.push_back(base::toUtf8(std::u16string(1, unit)));
  }
  return characters;
}

void VQKeywordHighlightLabel::setKeyWord(std::string keyWord) {
  keyWord_ = std::move(keyWord);

  // The plain text in the label's own look, so unmarked parts draw as before.
  gfx::TextAttributes plain;
  plain.font = font();
  plain.foregroundColor = textColor();
  gfx::AttributedString styled(text(), plain);
  const std::u16string& haystack = styled.utf16();

  gfx::TextAttributes marked;
  marked.foregroundColor = VQColor::themeColor();
  marked.font = font();
  auto mark = [&](const std::u16string& needle) {
    for (const base::Range& range : occurrences(haystack, needle)) styled.setAttributes(range, marked);
  };

  std::u16string remainder = base::toUtf16(keyWord_);
  for (const std::string& character : IsChinese(keyWord_)) {
    const std::u16string unit = base::toUtf16(character);
    mark(unit);
    std::erase(remainder, unit.front());
  }
  std::erase(remainder, u' ');
  mark(remainder);

  setAttributedText(std::move(styled));
}
