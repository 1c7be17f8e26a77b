/*
 * Builds the styled text of user-text rows, lays it out with fixed line spacing and gives the row
 * height, and routes the label's taps to its delegate. A plain text gets the base font and colour.
 * Topic and mention matches then become coloured highlights whose user info holds the match minus
 * its first character. Emoticon matches then become inline images, except where a character is
 * already highlighted, so a topic or mention keeps its text. The height call reads the line
 * modifier back from the layout's container, so it only works on a layout made by
 * getTextLayoutWithAttributedText.
 */
#include "input/VQRichTextLabel.h"

#include "input/VQRichTextHelper.h"
#include "input/VQTextLinePositionModifier.h"

namespace {

// Every highlight shares the same pressed look. The user info decides whether a tap reaches the
// delegate: the tap action below drops a highlight whose info is not a non-empty object.
std::shared_ptr<ui::RichTextHighlight> newHighlight(base::Value userInfo) {
  auto highlight = std::make_shared<ui::RichTextHighlight>();
  highlight->backgroundBorder = VQRichTextLabel::highlightBorder();
  highlight->userInfo = std::move(userInfo);
  return highlight;
}

// Topics or mentions: each match whose first character is not yet highlighted takes the link
// colour and a highlight whose value is the match without its first character.
void highlightMatches(ui::RichText& text, const VQRichTextHelper::Pattern& pattern, const char* key,
                      const gfx::Color& linkColor) {
  for (const gfx::TextRange& match : pattern.matches(text.utf16())) {
    if (!match.found() && match.length <= 1) continue;
    // A match whose first character already has a highlight is left to that highlight; for
    // example, a mention that starts inside a topic found earlier keeps the topic's value.
    if (text.highlightAt(match.location)) continue;
    text.setColor(linkColor, match);
    base::Value info = base::Value::object();
    // Example: a match "@Ann" at 5 with length 4 stores the text at 6 with length 3, "Ann".
    info[key] = text.substring({match.location + 1, match.length - 1}).string();
    text.setHighlight(match, newHighlight(std::move(info)));
  }
}

}  // namespace

VQRichTextLabel::VQRichTextLabel() : VQRichTextLabel(gfx::Rect{}) {}

VQRichTextLabel::VQRichTextLabel(const gfx::Rect& frame) : ui::RichTextLabel(frame) { commonSetUp(); }

void VQRichTextLabel::awakeFromNib() {
  ui::RichTextLabel::awakeFromNib();
  commonSetUp();
}

// Shared by labels made in code and from a nib. Text starts at the top, layout and drawing are
// synchronous, and there is no line limit. The label ignores its common properties, so what it
// shows comes from the layout and text handed to it.
void VQRichTextLabel::commonSetUp() {
  setTextVerticalAlignment(ui::RichTextVerticalAlignment::Top);
  setDisplaysAsynchronously(false);
  setIgnoreCommonProperties(true);
  setNumberOfLines(0);
  setFadeOnAsynchronouslyDisplay(false);
  setFadeOnHighlight(false);
  // The kit hands each action the label itself, so the actions keep no reference to it.
  setHighlightTapAction([](ui::View& view, const ui::RichText& text, gfx::TextRange range, gfx::Rect) {
    auto* label = dynamic_cast<VQRichTextLabel*>(&view);
    // A tap past the text's end, or on a highlight made without a value (its user info is empty),
    // never reaches the delegate.
    if (!label || range.location >= text.length()) return;
    auto highlight = text.highlightAt(range.location);
    if (!highlight || !highlight->userInfo.is_object() || highlight->userInfo.empty()) return;
    if (auto delegate = label->vqDelegate()) delegate->handleHighlightClickInLabel(*label, range);
  });
  setTextTapAction([](ui::View& view, const ui::RichText& text, gfx::TextRange range, gfx::Rect) {
    auto* label = dynamic_cast<VQRichTextLabel*>(&view);
    if (!label) return;
    // Only a tap that misses every highlight counts as a plain-text tap, so a tap on a highlight
    // without a value reaches neither delegate method.
    if (range.location >= text.length() || !text.highlightAt(range.location)) {
      if (auto delegate = label->vqDelegate()) delegate->handleTextExceptHighlightClick();
    }
  });
}

ui::RichTextBorder VQRichTextLabel::highlightBorder() {
  ui::RichTextBorder border;
  // The negative top and bottom insets grow the pressed background 2 points above and below the
  // glyphs.
  border.insets = {-2, 0, -2, 0};
  border.cornerRadius = 3;
  border.fillColor = gfx::Color::hex(0xBFDFFE);
  return border;
}

std::optional<ui::RichText> VQRichTextLabel::getAttributedTextWithText(const std::optional<std::string>& text,
                                                                       const gfx::Font& font,
                                                                       const gfx::Color& linkTextColor,
                                                                       uint64_t parserTypes,
                                                                       const std::optional<gfx::Color>& textColor) {
  if (!text || text->empty()) return std::nullopt;
  gfx::TextAttributes base;
  base.font = font;
  base.foregroundColor = textColor.value_or(gfx::Color::hex(0x000000));
  ui::RichText result(*text, base);

  if (VQRichTextHelper::handles(parserTypes, VQRichTextParserTypeTopic)) {
    highlightMatches(result, VQRichTextHelper::regexTopic(), kTopicKey, linkTextColor);
  }
  if (VQRichTextHelper::handles(parserTypes, VQRichTextParserTypeAt)) {
    highlightMatches(result, VQRichTextHelper::regexAt(), kAtKey, linkTextColor);
  }
  if (VQRichTextHelper::handles(parserTypes, VQRichTextParserTypeEmoticon)) {
    // Matches are found once, in the text before any replacement. `shift` is the total shortening
    // so far and moves each later match to where it now sits. Example: a 7-unit emoticon at 0
    // replaced by a 1-unit attachment gives shift 6, so a match found at 10 is looked up at 4.
    const auto matches = VQRichTextHelper::regexEmoticon().matches(result.utf16());
    size_t shift = 0;
    for (const gfx::TextRange& match : matches) {
      const gfx::TextRange moved{match.location - shift, match.length};
      // Emoticon text inside a topic or mention, or at a position that already holds an
      // attachment, stays as text.
      if (result.highlightAt(moved.location) || result.attributesAt(moved.location).attachment) continue;
      gfx::ImagePtr image = VQRichTextHelper::emoticonImage(result.substring(moved).string());
      // An emoticon text with no image stays as typed and leaves `shift` unchanged.
      if (!image) continue;
      // The attachment is sized from the font's point size so that it sits in the line like a
      // glyph.
      ui::RichText attachment = ui::RichText::emojiAttachment(std::move(image), font.pointSize());
      result.replace(moved, attachment);
      shift += match.length - attachment.length();
    }
  }
  return result;
}

std::optional<ui::RichText> VQRichTextLabel::getAttributedTextWithText(
    const std::optional<std::string>& text, const gfx::Font& font, const gfx::Color& linkTextColor,
    uint64_t parserTypes, gfx::TextRange highLightRange, const std::optional<base::Value>& highLightValue,
    const std::optional<gfx::Color>& textColor) {
  // Parsed topics and mentions take the fixed link colour. linkTextColor only colours the given
  // range, which is styled after parsing, on top of whatever parsing set there.
  auto result = getAttributedTextWithText(text, font, gfx::Color::hex(0x576B95), parserTypes, textColor);
  if (!result) return std::nullopt;
  setHighLightWithRange(highLightRange, highLightValue, *result, linkTextColor, gfx::Font::boldSystemFont(font.pointSize()));
  return result;
}

ui::RichText& VQRichTextLabel::setHighLightWithRange(gfx::TextRange range, const std::optional<base::Value>& value,
                                                     ui::RichText& attributedString, const gfx::Color& highLightColor,
                                                     const gfx::Font& font) {
  attributedString.setColor(highLightColor, range);
  attributedString.setFont(font, range);
  // Without a value the range is still coloured, bolded and highlighted, but its user info stays
  // empty, so a tap on it never reaches the delegate.
  base::Value info;
  if (value) {
    info = base::Value::object();
    info[kHighLightValueKey] = *value;
  }
  attributedString.setHighlight(range, newHighlight(std::move(info)));
  return attributedString;
}

std::shared_ptr<const ui::RichTextLayout> VQRichTextLabel::getTextLayoutWithAttributedText(
    const std::optional<ui::RichText>& attributedText, const gfx::Font& font, double containerWidth) {
  if (!attributedText || attributedText->empty()) return nullptr;
  auto modifier = std::make_shared<VQTextLinePositionModifier>();
  modifier->font = font;
  // These paddings of 2 are what heightForLineCount adds, so the row height matches the drawn
  // lines.
  modifier->paddingTop = 2;
  modifier->paddingBottom = 2;
  // The container's height is unlimited; the row height comes from the line count asked for, not
  // from the container.
  ui::RichTextContainer container({containerWidth, ui::RichTextContainer::kUnlimited});
  container.setLinePositionModifier(std::move(modifier));
  return ui::RichTextLayout::make(container, *attributedText);
}

double VQRichTextLabel::getRichTextLabelHeightWithTextLayout(const std::shared_ptr<const ui::RichTextLayout>& textLayout,
                                                             size_t rowCount) {
  if (!textLayout) return 0;
  // A layout whose container lacks this modifier gives 0. rowCount is used as given and is not
  // checked against the layout's lines.
  auto modifier = std::dynamic_pointer_cast<VQTextLinePositionModifier>(textLayout->container().linePositionModifier());
  return modifier ? modifier->heightForLineCount(rowCount) : 0;
}

void VQRichTextLabel::setRichTextLabelWithTextLayout(std::shared_ptr<const ui::RichTextLayout> textLayout,
                                                     const std::optional<ui::RichText>& attributedText) {
  setTextLayout(std::move(textLayout));
  // A missing text is shown as an empty rich text.
  setAttributedText(attributedText.value_or(ui::RichText()));
}
