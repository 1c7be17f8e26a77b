#pragma once
// The rich-text kit's layout: a text laid out by the text-metrics model in a container (a size and
// an optional line-position modifier that may move the laid-out lines, so that a height computed
// before display matches what is drawn).
#include <limits>
#include <memory>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/ui/RichText.h"

namespace ui {

// One laid-out line: its text range, its row (0 for the first line), where its baseline starts
// (x from the container's left, y from its top) and its extent around the baseline.
struct RichTextLine {
  gfx::TextRange range;
  size_t row = 0;
  gfx::Point position;
  double width = 0;
  double ascent = 0;
  double descent = 0;

  gfx::Rect bounds() const { return {{position.x, position.y - ascent}, {width, ascent + descent}}; }
};

class RichTextContainer;

class RichTextLinePositionModifier {
 public:
  virtual ~RichTextLinePositionModifier() = default;
  // Called while a text is laid out: may move the lines.
  virtual void modifyLines(std::vector<RichTextLine>& lines, const RichText& text,
                           const RichTextContainer& container) const = 0;
  virtual std::shared_ptr<RichTextLinePositionModifier> copy() const = 0;
};

class RichTextContainer {
 public:
  static constexpr double kUnlimited = std::numeric_limits<float>::max();

  RichTextContainer() = default;
  explicit RichTextContainer(gfx::Size size) : size_(size) {}

  gfx::Size size() const { return size_; }
  void setSize(gfx::Size size) { size_ = size; }
  const std::shared_ptr<RichTextLinePositionModifier>& linePositionModifier() const { return modifier_; }
  void setLinePositionModifier(std::shared_ptr<RichTextLinePositionModifier> modifier) { modifier_ = std::move(modifier); }

 private:
  gfx::Size size_{kUnlimited, kUnlimited};
  std::shared_ptr<RichTextLinePositionModifier> modifier_;
};

class RichTextLayout {
 public:
  // Lays the text out within the container's width; lines whose box would pass the container's
  // height are left out. Null for the empty text.
  static std::shared_ptr<const RichTextLayout> make(const RichTextContainer& container, const RichText& text);

  const RichTextContainer& container() const { return container_; }
  const RichText& text() const { return text_; }
  const std::vector<RichTextLine>& lines() const { return lines_; }
  size_t rowCount() const { return lines_.size(); }
  // The union of the line boxes.
  gfx::Rect textBoundingRect() const;
  // The index of the character under a point of the container (the text's length when the point
  // lies after the last character of its line or below the last line).
  size_t characterIndexAt(gfx::Point point) const;

 private:
  RichTextContainer container_;
  RichText text_;
  std::vector<RichTextLine> lines_;
};

}  // namespace ui
