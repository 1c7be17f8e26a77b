#pragma once
// The one text-metrics model of this platform. Every width, line break and height of a text comes
// from here, so that any layout rule built on text sizes can be computed exactly by hand. Drawing
// (DrawingContext::drawText) places glyphs where this model puts them, and draws a glyph that its
// face makes wider than the model's advance (a colour emoji) smaller, to fit that advance.
//
// THE MODEL
// Widths (advances) are fractions of the font size, counted per Unicode code point:
//   - space U+0020 and no-break space U+00A0: 0.25 (4/16)
//   - printable ASCII U+0021...U+007E: the table kAsciiSixteenths below, in sixteenths of the size
//     (digits 9/16, "a" 9/16, "i" 4/16, "m" 14/16, "W" 15/16 ...); a bold font adds 1/16 to each
//   - tab: 1.0
//   - wide characters: 1.0 — CJK ideographs and their extensions, kana, hangul, bopomofo, CJK and
//     full-width punctuation and symbols (U+2E80...U+303F, U+3040...U+A4CF, U+AC00...U+D7AF,
//     U+F900...U+FAFF, U+FE30...U+FE4F, U+FF01...U+FF60, U+FFE0...U+FFE6, U+20000...U+3FFFF),
//     Hangul Jamo U+1100...U+115F, the dash and quotes "—", "‘’", "“”" and "…" (U+2014, U+2018...U+201D,
//     U+2026, full width in the system's CJK font), emoji and pictographs (U+2600...U+27BF,
//     U+1F000...U+1FAFF), and U+FFFC without an attachment
//   - zero: control characters, combining marks (U+0300...U+036F, U+20D0...U+20FF, U+FE20...U+FE2F),
//     zero-width characters U+200B...U+200F, U+2060, variation selectors U+FE00...U+FE0F and
//     U+E0100...U+E01EF, and line breaks
//   - every other character: 0.5625 (9/16)
//   - an attachment (U+FFFC with TextAttributes::attachment): the width of its layout size
// With whole-number or half-point sizes every advance is a binary fraction, so sums are exact.
//
// Vertical metrics of a font of size s: ascender s, descender 0.25 s, no leading: line height 1.25 s.
// A line box is as high as its tallest content: ascent = the largest ascender of its fonts and the
// largest attachment top (bounds.y + height), descent = the largest descender and attachment bottom
// below the baseline (-bounds.y); its height is (ascent + descent) × lineHeightMultiple (when that
// is > 0) plus the paragraph's lineSpacing. The line spacing follows EVERY line, the last included,
// as the platform measures it (one line with spacing 1 at size 15 is 18.75 + 1 = 19.75 high).
// A line's paragraph style is the one at its first character, else the options' default.
//
// Line breaking, within a maximum width (none when it is <= 0):
//   - explicit breaks end a line: "\n", "\r", "\r\n", U+2028, U+2029; a break at the very end of the
//     text opens no further line, but "a\n\nb" is three lines (an empty line has its font's height)
//   - a line may break after spaces and tabs (which then hang at the line's end and add nothing to
//     its width) and before or after any wide character or attachment (CJK text breaks anywhere),
//     but no line starts with a closing mark nor ends with an opening one (LineBreakRules.h);
//     spaces at the end of a paragraph or of the text are no wrap point and count
//   - a word that does not fit on a line of its own is broken between characters; every line holds
//     at least one character
// The size of a layout is the largest line width (hanging spaces excluded) by the sum of the line
// heights, neither rounded. The empty text measures 0 by 0. With maxLines > 0 only that many lines
// are laid out; with maxHeight > 0 a line that would end below it is left out (the first line
// always stays); either way `truncated` tells that text was left out.
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"

namespace gfx {

enum class TextAlignment { Left, Center, Right, Justified, Natural };

struct TextLayoutOptions {
  double maxWidth = 0;       // <= 0: unlimited
  double maxHeight = 0;      // <= 0: unlimited
  int maxLines = 0;          // 0: unlimited
  ParagraphStyle paragraph;  // for text whose attributes carry no paragraph style
};

struct TextLine {
  TextRange range;      // UTF-16 range of the text, trailing spaces and the line break included
  double width = 0;     // without the spaces that hang at a wrap
  double top = 0;       // from the top of the layout
  double height = 0;    // line box height, line spacing included
  double baseline = 0;  // from the top of the layout
};

struct TextLayout {
  std::vector<TextLine> lines;
  Size size;
  bool truncated = false;
};

class TextMetrics {
 public:
  // Printable ASCII U+0021...U+007E in sixteenths of the font size (plain weight).
  static const unsigned char kAsciiSixteenths[94];
  // Font of attributed text that names none (the platform's default: system 12).
  static constexpr Font kDefaultFont = Font::systemFont(12);

  // The advance of one code point in a font.
  static double advance(char32_t c, const Font& font);
  // The width of a text on one line (the widest line when it holds line breaks).
  static double width(std::string_view utf8, const Font& font);
  // Line height of a font with a paragraph style, line spacing included.
  static double lineHeight(const Font& font, const ParagraphStyle& paragraph = {});

  static TextLayout layout(std::string_view utf8, const Font& font, const TextLayoutOptions& options = {});
  static TextLayout layout(const AttributedString& text, const TextLayoutOptions& options = {});
  // The size of layout(utf8, font, options); a plain text of one line measured without a maximum
  // width (a row's date or badge) is summed directly, without laying it out.
  static Size boundingSize(std::string_view utf8, const Font& font, const TextLayoutOptions& options = {});
  static Size boundingSize(const AttributedString& text, const TextLayoutOptions& options = {});

  static bool isWide(char32_t c);
  static bool isZeroWidth(char32_t c);
};

}  // namespace gfx
