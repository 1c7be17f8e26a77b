#pragma once
// A text with attributes over ranges of it, and image attachments that each stand in the text as one
// object replacement character (U+FFFC). Indices and lengths count UTF-16 code units, as the
// platform's do; the plain text is also available as UTF-8.
//
// The runs are kept sorted, gap-free and with no two neighbours equal, so that long texts built
// piece by piece (lists, chat logs) stay cheap: appending touches only the last run, a lookup is a
// binary search, and an edit inside the text rewrites only the runs it covers.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Strings.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"

namespace gfx {

// A range of UTF-16 code units.
using TextRange = base::Range;

// An image laid out inline. `bounds` is relative to the baseline: origin.y is how far its bottom
// sits above the baseline (negative: below), as the platform's attachments have it. A zero bounds
// size means the image's own size in points.
struct TextAttachment {
  std::string imageName;
  ImagePtr image;
  Rect bounds;

  // The size the attachment occupies on its line.
  Size layoutSize() const;
};

struct ParagraphStyle {
  double lineSpacing = 0;          // extra space between two lines, in points
  double lineHeightMultiple = 0;   // 0 or 1: the font's own line height
  friend bool operator==(const ParagraphStyle&, const ParagraphStyle&) = default;
};

struct TextAttributes {
  std::optional<Font> font;
  std::optional<Color> foregroundColor;
  std::optional<ParagraphStyle> paragraphStyle;
  // The glyphs' slant: how far a glyph's top leans right per point of height above the baseline
  // (0.2: an oblique of the upright face). It changes no advance or line, only how glyphs are drawn.
  std::optional<double> obliqueness;
  // A link target, or a highlight value that a tap on the text reports (topics, mentions...).
  std::optional<std::string> link;
  std::optional<std::string> highlight;
  std::shared_ptr<const TextAttachment> attachment;

  // These attributes with every attribute that `other` sets taking its place.
  TextAttributes mergedWith(const TextAttributes& other) const;
  bool operator==(const TextAttributes& other) const;
};

class AttributedString {
 public:
  struct Run {
    TextRange range;
    TextAttributes attributes;
  };

  static constexpr char16_t kAttachmentCharacter = u'\uFFFC';

  AttributedString() = default;
  explicit AttributedString(std::string_view utf8, const TextAttributes& attributes = {});
  // One U+FFFC carrying the attachment, with the other attributes given.
  static AttributedString attachment(std::shared_ptr<const TextAttachment> attachment,
                                     const TextAttributes& attributes = {});

  void append(const AttributedString& other);
  void append(std::string_view utf8, const TextAttributes& attributes = {});
  // Replaces a range (clamped to the text) with another attributed text.
  void replace(TextRange range, const AttributedString& with);
  // Sets every attribute of the range to these.
  void setAttributes(TextRange range, const TextAttributes& attributes);
  // Adds (overrides) the attributes that `attributes` sets over the range, keeping the others.
  void addAttributes(TextRange range, const TextAttributes& attributes);
  AttributedString substring(TextRange range) const;

  size_t length() const { return text_.size(); }
  bool empty() const { return text_.empty(); }
  const std::u16string& utf16() const { return text_; }
  // The plain text in UTF-8 (attachments as U+FFFC).
  std::string string() const;
  // The attributes at a UTF-16 index (empty past the end); `effective` gets the run's range.
  TextAttributes attributesAt(size_t index, TextRange* effective = nullptr) const;
  // Runs of equal attributes covering the whole text, in order.
  const std::vector<Run>& runs() const { return runs_; }

  bool operator==(const AttributedString& other) const;

 private:
  // Clamps a range to the text, as [start, end).
  std::pair<size_t, size_t> clamp(TextRange range) const;
  // The index of the run holding the UTF-16 index (which must be inside the text).
  size_t runIndexAt(size_t index) const;
  // Makes a run start at `index` (splitting the run over it) and gives that run's index; the text's
  // length gives runs_.size().
  size_t splitAt(size_t index);
  // Appends a run at the end of the text, merged into the last one when their attributes are equal.
  void pushRun(TextRange range, const TextAttributes& attributes);
  // Merges equal neighbours among the runs [first, last] (clamped), the only ones an edit touched.
  void mergeRuns(size_t first, size_t last);

  std::u16string text_;
  std::vector<Run> runs_;
};

}  // namespace gfx
