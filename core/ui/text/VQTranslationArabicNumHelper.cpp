#include "core/ui/text/VQTranslationArabicNumHelper.h"

#include <array>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<std::string_view, 10> kNumerals = {"零", "一", "二", "三", "四",
                                                          "五", "六", "七", "八", "九"};

// The unit of the digit k places from the right. Every 64-bit magnitude has at most 19 digits.
constexpr std::array<std::string_view, 19> kUnits = {
    "个", "十", "百", "千", "万", "十", "百", "千", "亿", "十",
    "百", "千", "兆", "十", "百", "千", "京", "十", "百",
};

// Units that close a group of four digits: a zero there still names the group.
bool isGroupUnit(size_t k) { return k % 4 == 0 && k > 0; }

// Drops the last character (the trailing 个, or a trailing 零). Every piece is one or two
// three-byte characters.
std::string withoutLastCharacter(std::string text) {
  if (text.empty()) return text;
  size_t at = text.size() - 1;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  text.erase(at);
  return text;
}

std::string numeral(uint64_t magnitude) {
  const std::string digits = std::to_string(magnitude);
  if (magnitude == 10) return "十";
  if (magnitude > 10 && magnitude < 20) return "十" + std::string(kNumerals[digits[1] - '0']);

  std::vector<std::string_view> pieces;
  for (size_t i = 0; i < digits.size(); ++i) {
    const size_t k = digits.size() - 1 - i;
    const int digit = digits[i] - '0';
    if (digit != 0) {
      pieces.push_back(kNumerals[digit]);
      pieces.push_back(kUnits[k]);
      continue;
    }
    // A zero at 万 or 亿 keeps the group's name, unless the whole group is zeros (100000000 is
    // 一亿, not 一亿万).
    const bool groupHasDigits =
        isGroupUnit(k) && digits.find_first_not_of('0', i >= 3 ? i - 3 : 0) < i;
    std::string_view piece = "零";
    if (groupHasDigits) {
      if (!pieces.empty() && pieces.back() == "零") pieces.pop_back();
      piece = kUnits[k];
    }
    if (pieces.empty() || pieces.back() != piece) pieces.push_back(piece);
  }
  std::string joined;
  for (auto piece : pieces) joined += piece;
  return withoutLastCharacter(std::move(joined));
}

}  // namespace

std::string VQTranslationArabicNumHelper::translationArabicNum(int64_t number) {
  if (number < 0) {
    // Negated in unsigned arithmetic so that the smallest 64-bit number has a magnitude too.
    return "负" + numeral(0 - static_cast<uint64_t>(number));
  }
  return numeral(static_cast<uint64_t>(number));
}
