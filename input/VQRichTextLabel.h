#pragma once
// The label of table rows that show user text. Its class operations are the whole chain a row runs
// once per item: a styled text from a plain text (topics and mentions as tappable highlights,
// emoticon texts as inline images), its layout for the row's width, and the height of N lines.
// Showing the row then only hands the ready layout to the label.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "input/VQRichTextLabelDelegate.h"
#include "platform/base/Value.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/ui/RichTextLabel.h"

class VQRichTextLabel : public ui::RichTextLabel {
 public:
  // Keys of a highlight's user info.
  static constexpr const char* kTopicKey = "topic";
  static constexpr const char* kAtKey = "at";
  static constexpr const char* kHighLightValueKey = "highLightValue";

  VQRichTextLabel();
  explicit VQRichTextLabel(const gfx::Rect& frame);

  // The look of every highlight the label makes, shown while it is pressed.
  static ui::RichTextBorder highlightBorder();

  // Nothing for a missing or empty text. Text colour: black when none is given.
  static std::optional<ui::RichText> getAttributedTextWithText(const std::optional<std::string>& text,
                                                                const gfx::Font& font,
                                                                const gfx::Color& linkTextColor, uint64_t parserTypes,
                                                                const std::optional<gfx::Color>& textColor);
  // The same with the link colour "576B95", then the range marked in the colour, in the bold font of
  // the font's size, carrying the value.
  static std::optional<ui::RichText> getAttributedTextWithText(const std::optional<std::string>& text,
                                                                const gfx::Font& font,
                                                                const gfx::Color& linkTextColor, uint64_t parserTypes,
                                                                gfx::TextRange highLightRange,
                                                                const std::optional<base::Value>& highLightValue,
                                                                const std::optional<gfx::Color>& textColor);
  static ui::RichText& setHighLightWithRange(gfx::TextRange range, const std::optional<base::Value>& value,
                                             ui::RichText& attributedString, const gfx::Color& highLightColor,
                                             const gfx::Font& font);
  // Nothing for a missing or empty text.
  static std::shared_ptr<const ui::RichTextLayout> getTextLayoutWithAttributedText(
      const std::optional<ui::RichText>& attributedText, const gfx::Font& font, double containerWidth);
  static double getRichTextLabelHeightWithTextLayout(const std::shared_ptr<const ui::RichTextLayout>& textLayout,
                                                     size_t rowCount);

  // Shows a prepared text: the layout first, then a copy of the text.
  void setRichTextLabelWithTextLayout(std::shared_ptr<const ui::RichTextLayout> textLayout,
                                      const std::optional<ui::RichText>& attributedText);

  std::shared_ptr<VQRichTextLabelDelegate> vqDelegate() const { return vqDelegate_.lock(); }
  void setVqDelegate(std::weak_ptr<VQRichTextLabelDelegate> delegate) { vqDelegate_ = std::move(delegate); }

  void awakeFromNib() override;

 private:
  void commonSetUp();

  std::weak_ptr<VQRichTextLabelDelegate> vqDelegate_;
};
