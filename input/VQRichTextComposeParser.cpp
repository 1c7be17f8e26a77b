/*
 * Restyles the whole text after each edit. It resets the colour, then highlights topics and
 * mentions that carry no binding. Next it swaps emoticon texts found in the table for bound image
 * attachments that keep their text, keeping the caller's selection in step. Finally it highlights
 * bound runs and applies the font.
 */
#include "input/VQRichTextComposeParser.h"

#include "input/VQRichTextHelper.h"

namespace {

bool hasBinding(const ui::RichText& text, gfx::TextRange range) {
  bool found = false;
  text.enumerateBindings(range, [&](gfx::TextRange, const ui::RichTextBinding&, bool& stop) {
    found = true;
    stop = true;
  });
  return found;
}

}  // namespace

VQRichTextComposeParser::VQRichTextComposeParser(uint64_t types) : parserTypes(types) {}

bool VQRichTextComposeParser::parseText(ui::RichText& text, base::Range* selectedRange) {
  // Resetting everything to the plain colour first clears highlights left by the previous parse on
  // text that no longer matches.
  text.setColor(textColor);

  const auto colourUnbound = [&](const VQRichTextHelper::Pattern& pattern) {
    for (const gfx::TextRange& match : pattern.matches(text.utf16())) {
      if (!match.found() && match.length <= 1) continue;
      if (!hasBinding(text, match)) text.setColor(highlightTextColor, match);
    }
  };
  if (VQRichTextHelper::handles(parserTypes, VQRichTextParserTypeTopic)) colourUnbound(VQRichTextHelper::regexTopic());
  if (VQRichTextHelper::handles(parserTypes, VQRichTextParserTypeAt)) colourUnbound(VQRichTextHelper::regexAt());

  if (VQRichTextHelper::handles(parserTypes, VQRichTextParserTypeEmoticon)) {
    // Matches are found once on the text before any replacement, so each later match must be moved
    // left by what the earlier replacements took out.
    const auto matches = VQRichTextHelper::regexEmoticon().matches(text.utf16());
    size_t shift = 0;
    for (const gfx::TextRange& match : matches) {
      const gfx::TextRange moved{match.location - shift, match.length};
      // A match that starts on an attachment was already converted and is left as it is.
      if (text.attributesAt(moved.location).attachment) continue;
      const std::string emoticon = text.substring(moved).string();
      gfx::ImagePtr image = VQRichTextHelper::emoticonImage(emoticon);
      if (!image || hasBinding(text, moved)) continue;
      ui::RichText attachment = ui::RichText::emojiAttachment(std::move(image), font.pointSize());
      attachment.setBackedText(attachment.rangeOfAll(), std::make_shared<ui::RichTextBacked>(ui::RichTextBacked{emoticon}));
      attachment.setBinding(attachment.rangeOfAll(), std::make_shared<ui::RichTextBinding>(ui::RichTextBinding{false}));
      text.replace(moved, attachment);
      if (selectedRange) *selectedRange = _replaceTextInRange(moved, attachment.length(), *selectedRange);
      // Example: in "[a][b]", if the first match (0, 3) becomes a one-unit image, shift is 2 and
      // the second match (3, 3) is looked up at (1, 3).
      shift += match.length - attachment.length();
    }
  }

  text.enumerateBindings(text.rangeOfAll(), [&](gfx::TextRange run, const ui::RichTextBinding&, bool&) {
    if (run.length > 1) text.setColor(highlightTextColor, run);
  });
  text.setFont(font);
  return true;
}

// Example: typing "[a]" leaves the caret at {3, 0}. Replacing {0, 3} by one unit hits the
// "selection after the range" case and gives {1, 0}, so the caret sits after the image. A
// replacement that ends before the selection and keeps its length returns the selection unchanged.
base::Range VQRichTextComposeParser::_replaceTextInRange(base::Range range, size_t length, base::Range selected) {
  const size_t r = range.location, n = range.length, m = length;
  const size_t s = selected.location, k = selected.length;
  if (m == n) return selected;
  if (r >= s + k) return selected;
  if (s >= r + n) return {s + m - n, k};
  if (range == selected) return {r, m};
  if ((r == s || r + n == s + k) && n < k) return {s, k + m - n};
  return {r + m, 0};
}
