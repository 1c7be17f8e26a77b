#pragma once
// Where a line of text may break, for every text this platform lays out: labels and text views
// through TextMetrics, and web pages through the page engine's word splitting.
//
// Between two characters a line may break when either of them is wide (CJK text breaks anywhere),
// except that no line starts with a closing mark (，。、！？；：”’）》」』】 …, and the ASCII ones
// such as ")" or ",") and no line ends with an opening one (“‘（《「『【 …, "(" "["). An ellipsis or
// a dash of two halves ("……", "——") is never split. Breaks at spaces are the caller's own.
#include "platform/gfx/TextMetrics.h"

namespace gfx {

// A closing or ending mark: no line starts with it.
constexpr bool forbidsLineStart(char32_t c) {
  switch (c) {
    case U'!': case U')': case U',': case U'.': case U':': case U';': case U'?': case U']': case U'}':
    case 0x00B7:  // ·
    case 0x2019: case 0x201D:  // ’ ”
    case 0x2026:  // …
    case 0x3001: case 0x3002:  // 、 。
    case 0x3009: case 0x300B: case 0x300D: case 0x300F: case 0x3011: case 0x3015: case 0x3017:
    case 0x3019: case 0x301B:  // 〉 》 」 』 】 〕 〗 〙 〛
    case 0x30FB:  // ・
    case 0xFF01: case 0xFF09: case 0xFF0C: case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF1F:
    case 0xFF3D: case 0xFF5D: case 0xFF60:  // ！ ） ， ． ： ； ？ ］ ｝ ｠
      return true;
    default:
      return false;
  }
}

// An opening mark: no line ends with it.
constexpr bool forbidsLineEnd(char32_t c) {
  switch (c) {
    case U'(': case U'[': case U'{':
    case 0x2018: case 0x201C:  // ‘ “
    case 0x3008: case 0x300A: case 0x300C: case 0x300E: case 0x3010: case 0x3014: case 0x3016:
    case 0x3018: case 0x301A:  // 〈 《 「 『 【 〔 〖 〘 〚
    case 0xFF08: case 0xFF3B: case 0xFF5B: case 0xFF5F:  // （ ［ ｛ ｟
      return true;
    default:
      return false;
  }
}

// Whether a line may break between `before` and `after`, two visible characters that no space
// separates.
inline bool mayBreakBetween(char32_t before, char32_t after) {
  if (!TextMetrics::isWide(before) && !TextMetrics::isWide(after)) return false;
  if (forbidsLineStart(after) || forbidsLineEnd(before)) return false;
  if (before == 0x2014 && after == 0x2014) return false;  // the two halves of a dash
  return true;
}

}  // namespace gfx
