/*
 * Measures and lays out text from a fixed width model: advance() gives ASCII widths from a table
 * of sixteenths, wide characters one em and most others 9/16 em. layout() shapes UTF-16 into
 * glyphs and cuts them into paragraphs at line breaks. It wraps each paragraph greedily with
 * LineBreakRules, then stacks lines until maxLines or maxHeight stops it. boundingSize skips this
 * for plain single-line UTF-8 without a width limit.
 */
#include "platform/gfx/TextMetrics.h"

#include <algorithm>
#include <optional>

#include "platform/gfx/LineBreakRules.h"

namespace gfx {

// ! " # $ % & ' ( ) * + , - . /   0-9   : ; < = > ? @   A-Z   [ \ ] ^ _ `   a-z   { | } ~
const unsigned char TextMetrics::kAsciiSixteenths[94] = {
    4,  6,  9,  9,  14, 11, 3,  5,  5,  7,  9,  4,  5,  4,  5,                  //
    9,  9,  9,  9,  9,  9,  9,  9,  9,  9,                                      //
    4,  4,  9,  9,  9,  8,  15,                                                  //
    11, 10, 11, 11, 9,  9,  12, 12, 4,  8,  10, 9,  14, 12, 12, 10, 12, 10, 10,  //
    10, 12, 11, 15, 10, 10, 10,                                                  //
    5,  5,  5,  8,  8,  5,                                                       //
    9,  9,  8,  9,  9,  5,  9,  9,  4,  4,  8,  4,  14, 9,  9,  9,  9,  6,  8,   //
    5,  9,  8,  12, 8,  8,  8,                                                   //
    5,  4,  5,  9,
};

namespace {

constexpr double kOtherCharacterEm = 9.0 / 16.0;
// Lets a line whose width equals the limit up to rounding still fit, and likewise lines stacking
// exactly to maxHeight.
constexpr double kEpsilon = 1e-9;

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x00A0; }
bool isLineBreak(char32_t c) { return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029; }

struct Glyph {
  size_t index = 0;  // UTF-16 offset
  size_t units = 1;  // UTF-16 length
  char32_t c = 0;
  double advance = 0;
  Font font;
  const TextAttachment* attachment = nullptr;
  bool zeroWidth = false;
};

std::vector<Glyph> shape(const AttributedString& text) {
  std::vector<Glyph> glyphs;
  const std::u16string& s = text.utf16();
  glyphs.reserve(s.size());
  TextRange run{0, 0};
  TextAttributes attributes;
  for (size_t i = 0; i < s.size();) {
    // Attributes are looked up again only when i passes the current run's end, once per run.
    if (i >= run.end()) attributes = text.attributesAt(i, &run);
    Glyph g;
    g.index = i;
    char32_t c = s[i];
    // A high surrogate followed by a low one joins into one code point over two units: 0xD83D
    // 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      g.units = 2;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;  // a lone surrogate shows as the replacement character
    }
    g.c = c;
    g.font = attributes.font.value_or(TextMetrics::kDefaultFont);
    // The attachment character measures as its attachment only when the run has one; otherwise it
    // is measured as an ordinary character.
    if (c == AttributedString::kAttachmentCharacter && attributes.attachment) {
      g.attachment = attributes.attachment.get();
      g.advance = g.attachment->layoutSize().width;
    } else {
      g.advance = TextMetrics::advance(c, g.font);
      g.zeroWidth = TextMetrics::isZeroWidth(c);
    }
    glyphs.push_back(g);
    i += g.units;
  }
  return glyphs;
}

struct LineSpan {
  size_t first = 0, end = 0;  // glyph indices; end includes trailing spaces and the line break
  double width = 0;
};

// Greedy filling of one paragraph's glyphs [first, end) into lines.
void breakParagraph(const std::vector<Glyph>& glyphs, size_t first, size_t end, double maxWidth,
                    std::vector<LineSpan>& lines) {
  // Each pass of the outer loop fills one line from lineStart. It remembers the last break
  // opportunity: after a space (the line keeps that space but not its width), or between two
  // visible characters that mayBreakBetween allows.
  size_t lineStart = first;
  while (true) {
    double x = 0, visible = 0;
    bool haveBreak = false;
    LineSpan breakAt;
    size_t i = lineStart;
    const Glyph* previousVisible = nullptr;
    bool broke = false;
    for (; i < end; ++i) {
      const Glyph& g = glyphs[i];
      // Spaces are taken before the width check and never overflow, so trailing spaces hang past
      // maxWidth outside the line's width.
      if (isSpace(g.c)) {
        x += g.advance;
        haveBreak = true;
        breakAt = {lineStart, i + 1, visible};
        previousVisible = nullptr;
        continue;
      }
      // Zero-width characters neither offer a break nor become the previous visible character, so
      // a combining mark stays with its base.
      if (i > lineStart && !g.zeroWidth && previousVisible && mayBreakBetween(previousVisible->c, g.c)) {
        haveBreak = true;
        breakAt = {lineStart, i, visible};
      }
      double next = x + g.advance;
      // Only a glyph that is not the line's first overflows, so each line takes at least one glyph
      // however wide; maxWidth <= 0 turns wrapping off. With maxWidth 20, letters of 9 and a space
      // of 4, "ab cd" keeps "ab " (width 18) when c would reach 31.
      if (maxWidth > 0 && next > maxWidth + kEpsilon && i > lineStart) {
        // Without an earlier opportunity the word is cut before the overflowing glyph.
        LineSpan line = haveBreak ? breakAt : LineSpan{lineStart, i, visible};
        lines.push_back(line);
        lineStart = line.end;
        broke = true;
        break;
      }
      x = next;
      visible = x;
      if (!g.zeroWidth) previousVisible = &g;
    }
    if (!broke) {
      // Spaces before the paragraph's end are not a wrap point: they count.
      lines.push_back({lineStart, end, x});
      return;
    }
    if (lineStart >= end) return;  // a break after the paragraph's last spaces leaves nothing over
  }
}

}  // namespace

double TextMetrics::advance(char32_t c, const Font& font) {
  double size = font.pointSize();
  if (c == U' ' || c == 0x00A0) return size * 0.25;
  // Entries are indexed from '!' (0x21) and bold adds one sixteenth: at 16 points an entry of n
  // gives n points, or n + 1 in bold.
  if (c >= 0x21 && c <= 0x7E) return size * (kAsciiSixteenths[c - 0x21] + (font.isBold() ? 1 : 0)) / 16.0;
  if (c == U'\t') return size;
  if (isLineBreak(c) || isZeroWidth(c)) return 0;
  if (isWide(c)) return size;
  return size * kOtherCharacterEm;
}

bool TextMetrics::isWide(char32_t c) {
  // The curly quotes, the dash and the ellipsis count as wide, so they take a full em and open
  // break opportunities beside them.
  return (c >= 0x1100 && c <= 0x115F) || c == 0x2014 || (c >= 0x2018 && c <= 0x201D) || c == 0x2026 ||
         (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2E80 && c <= 0x303F) || (c >= 0x3040 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF01 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || c == 0xFFFC ||
         (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool TextMetrics::isZeroWidth(char32_t c) {
  return (c < 0x20 && c != U'\t') || (c >= 0x7F && c < 0xA0) || (c >= 0x0300 && c <= 0x036F) ||
         (c >= 0x200B && c <= 0x200F) || c == 0x2060 || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xE0100 && c <= 0xE01EF);
}

double TextMetrics::lineHeight(const Font& font, const ParagraphStyle& paragraph) {
  // With ascender 12, descender -4, a multiple of 1.5 and spacing 2: (12 + 4) × 1.5 + 2 = 26. A
  // multiple of zero or less leaves the box unscaled.
  double box = font.ascender() - font.descender();
  if (paragraph.lineHeightMultiple > 0) box *= paragraph.lineHeightMultiple;
  return box + paragraph.lineSpacing;
}

double TextMetrics::width(std::string_view utf8, const Font& font) { return layout(utf8, font).size.width; }

TextLayout TextMetrics::layout(std::string_view utf8, const Font& font, const TextLayoutOptions& options) {
  TextAttributes attributes;
  attributes.font = font;
  return layout(AttributedString(utf8, attributes), options);
}

namespace {

// The size of a plain text that holds no line break, measured without wrapping (maxWidth <= 0): one
// line as wide as its advances, as high as the font's line. Answers nothing for what takes the full
// layout: a line break, or bytes that are not well-formed UTF-8 (which the full road replaces).
std::optional<Size> singleLineSize(std::string_view utf8, const Font& font, const TextLayoutOptions& options) {
  if (options.maxWidth > 0) return std::nullopt;
  if (utf8.empty()) return Size{};
  double width = 0;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t c;
    size_t length;
    if (lead < 0x80) {
      c = lead;
      length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      c = lead & 0x1F;
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      c = lead & 0x0F;
      length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      c = lead & 0x07;
      length = 4;
    } else {
      return std::nullopt;
    }
    if (i + length > utf8.size()) return std::nullopt;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not well-formed.
    if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF)) {
      return std::nullopt;
    }
    if (isLineBreak(c)) return std::nullopt;
    width += TextMetrics::advance(c, font);
    i += length;
  }
  // Without a width limit nothing wraps, so the width is the same sum of advances layout would
  // reach; an empty text measures zero by zero.
  return Size{width, TextMetrics::lineHeight(font, options.paragraph)};
}

}  // namespace

Size TextMetrics::boundingSize(std::string_view utf8, const Font& font, const TextLayoutOptions& options) {
  // Labels and rows measure short one-line texts many times over; they need no line breaking.
  if (auto size = singleLineSize(utf8, font, options)) return *size;
  return layout(utf8, font, options).size;
}

Size TextMetrics::boundingSize(const AttributedString& text, const TextLayoutOptions& options) {
  return layout(text, options).size;
}

TextLayout TextMetrics::layout(const AttributedString& text, const TextLayoutOptions& options) {
  TextLayout result;
  if (text.empty()) return result;
  std::vector<Glyph> glyphs = shape(text);

  // Paragraphs end after their line break ("\r\n" counts as one); a break at the very end opens no
  // further line.
  std::vector<LineSpan> spans;
  size_t paragraphStart = 0;
  // i runs one past the last glyph so the final paragraph is laid out even without a break. For
  // "a\r\nb" the first line spans a and both break characters, and b forms the second line. For
  // "a\n" the end finds paragraphStart at the size and adds no empty line.
  for (size_t i = 0; i <= glyphs.size(); ++i) {
    bool atEnd = i == glyphs.size();
    if (!atEnd && !isLineBreak(glyphs[i].c)) continue;
    size_t breakEnd = i;
    if (!atEnd) {
      breakEnd = i + 1;
      if (glyphs[i].c == U'\r' && breakEnd < glyphs.size() && glyphs[breakEnd].c == U'\n') ++breakEnd;
    }
    if (atEnd && paragraphStart == glyphs.size()) break;
    size_t before = spans.size();
    breakParagraph(glyphs, paragraphStart, i, options.maxWidth, spans);
    if (spans.size() == before) spans.push_back({paragraphStart, i, 0});
    // The paragraph's last line takes in the break glyphs, so consecutive line ranges cover the
    // whole text.
    spans.back().end = breakEnd;
    paragraphStart = breakEnd;
    i = breakEnd - 1;
    if (atEnd) break;
  }

  double top = 0;
  for (const LineSpan& span : spans) {
    if (options.maxLines > 0 && static_cast<int>(result.lines.size()) >= options.maxLines) {
      result.truncated = true;
      break;
    }
    // The line's fonts and attachments set its box; an empty line takes the font at its break, or
    // the one before it.
    double ascent = 0, descent = 0;
    // metricsEnd reaches at least one glyph past first and metricsFirst falls back to the last
    // glyph, so an empty line still reads one glyph's metrics.
    size_t metricsEnd = std::max(span.end, std::min(span.first + 1, glyphs.size()));
    size_t metricsFirst = span.first < glyphs.size() ? span.first : glyphs.size() - 1;
    for (size_t i = metricsFirst; i < metricsEnd && i < glyphs.size(); ++i) {
      const Glyph& g = glyphs[i];
      if (g.attachment) {
        Size size = g.attachment->layoutSize();
        ascent = std::max(ascent, g.attachment->bounds.origin.y + size.height);
        descent = std::max(descent, -g.attachment->bounds.origin.y);
      } else {
        ascent = std::max(ascent, g.font.ascender());
        descent = std::max(descent, -g.font.descender());
      }
    }
    TextAttributes first = text.attributesAt(glyphs[metricsFirst].index);
    ParagraphStyle paragraph = first.paragraphStyle.value_or(options.paragraph);
    double box = ascent + descent;
    if (paragraph.lineHeightMultiple > 0) box *= paragraph.lineHeightMultiple;
    double height = box + paragraph.lineSpacing;
    // The first line is always kept, even when it alone is taller than maxHeight.
    if (options.maxHeight > 0 && !result.lines.empty() && top + height > options.maxHeight + kEpsilon) {
      result.truncated = true;
      break;
    }
    TextLine line;
    size_t startIndex = span.first < glyphs.size() ? glyphs[span.first].index : text.length();
    size_t endIndex = span.end < glyphs.size() ? glyphs[span.end].index : text.length();
    // Ranges are in UTF-16 units, reaching to the next line's first glyph or to the text's end.
    line.range = {startIndex, endIndex - startIndex};
    line.width = span.width;
    line.top = top;
    line.height = height;
    // The multiple's extra height goes above the ascent and lineSpacing below the box: ascent 12,
    // descent 4 and multiple 1.5 give box 24 and a baseline 20 below the top.
    line.baseline = top + box - descent;
    result.lines.push_back(line);
    result.size.width = std::max(result.size.width, span.width);
    top += height;
  }
  result.size.height = top;
  return result;
}

}  // namespace gfx
