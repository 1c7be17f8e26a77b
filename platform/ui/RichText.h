#pragma once
// The rich-text kit's text: an attributed text plus the kit's own marks over ranges of it.
// - highlight: a tappable range with the border drawn behind it while pressed and a user-info
//   dictionary that a tap reports (topics, mentions, names);
// - backed text: what copying, cutting and reading the plain text give for the range instead of its
//   characters (the emoticon code behind an inline image);
// - binding: a range that a rich-text view treats as one unit for caret moves and backspace.
// Indices and lengths are UTF-16 code units.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"
#include "platform/gfx/AttributedString.h"
#include "platform/ui/RichTextMarks.h"

namespace ui {

struct RichTextBorder {
  gfx::EdgeInsets insets;
  double cornerRadius = 0;
  gfx::Color fillColor;
};

struct RichTextHighlight {
  std::optional<RichTextBorder> backgroundBorder;
  base::Value userInfo;  // an object, or null for a highlight without a value
};

struct RichTextBacked {
  std::string text;
};

struct RichTextBinding {
  // Off: one backspace deletes the whole range; on: the first press only selects it.
  bool deleteConfirm = false;
};

class RichText {
 public:
  RichText() = default;
  explicit RichText(gfx::AttributedString text) : text_(std::move(text)) {}
  explicit RichText(std::string_view utf8, const gfx::TextAttributes& attributes = {}) : text_(utf8, attributes) {}

  // One attachment character whose image is sized to a font of the size: a square of the size
  // standing on the font's descent line, so the emoticon sits in the line like a wide character.
  static RichText emojiAttachment(gfx::ImagePtr image, double fontSize);

  const gfx::AttributedString& attributed() const { return text_; }
  size_t length() const { return text_.length(); }
  bool empty() const { return text_.empty(); }
  const std::u16string& utf16() const { return text_.utf16(); }
  // The characters as they stand (attachments as U+FFFC).
  std::string string() const { return text_.string(); }
  gfx::TextRange rangeOfAll() const { return {0, length()}; }

  void setColor(const gfx::Color& color, std::optional<gfx::TextRange> range = std::nullopt);
  void setFont(const gfx::Font& font, std::optional<gfx::TextRange> range = std::nullopt);
  void addAttributes(gfx::TextRange range, const gfx::TextAttributes& attributes);
  gfx::TextAttributes attributesAt(size_t index, gfx::TextRange* effective = nullptr) const {
    return text_.attributesAt(index, effective);
  }

  // Replaces a range (clamped to the text), marks included.
  void replace(gfx::TextRange range, const RichText& with);
  void append(const RichText& other) { replace({length(), 0}, other); }
  RichText substring(gfx::TextRange range) const;

  // The plain text of the range as copying gives it: backed texts in place of what they cover.
  std::string plainText(std::optional<gfx::TextRange> range = std::nullopt) const;

  std::shared_ptr<const RichTextHighlight> highlightAt(size_t index, gfx::TextRange* effective = nullptr) const {
    return highlights_.at(index, effective);
  }
  void setHighlight(gfx::TextRange range, std::shared_ptr<const RichTextHighlight> highlight);
  std::shared_ptr<const RichTextBacked> backedTextAt(size_t index, gfx::TextRange* effective = nullptr) const {
    return backed_.at(index, effective);
  }
  void setBackedText(gfx::TextRange range, std::shared_ptr<const RichTextBacked> backed);
  std::shared_ptr<const RichTextBinding> bindingAt(size_t index, gfx::TextRange* effective = nullptr) const {
    return bindings_.at(index, effective);
  }
  void setBinding(gfx::TextRange range, std::shared_ptr<const RichTextBinding> binding);
  // The binding marks that meet the range, clipped to it; the callback may stop the walk.
  void enumerateBindings(gfx::TextRange range,
                         const std::function<void(gfx::TextRange, const RichTextBinding&, bool& stop)>& fn) const;

  bool operator==(const RichText& other) const {
    return text_ == other.text_ && highlights_ == other.highlights_ && backed_ == other.backed_ &&
           bindings_ == other.bindings_;
  }

 private:
  gfx::TextRange clamped(gfx::TextRange range) const;

  gfx::AttributedString text_;
  RichTextMarks<RichTextHighlight> highlights_;
  RichTextMarks<RichTextBacked> backed_;
  RichTextMarks<RichTextBinding> bindings_;
};

}  // namespace ui
