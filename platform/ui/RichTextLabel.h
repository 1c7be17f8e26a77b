#pragma once
// The rich-text kit's label: shows a text layout (or lays its attributed text out in its own
// bounds), nothing of it outside its bounds, draws the border of a highlight behind it while a finger
// is down on it, and reports taps on highlights and on the rest of the text through two actions.
// Without a text tap action, a touch beside the highlights goes on to the views below.
// Display is synchronous here; the asynchronous and fade switches are kept for callers that set them.
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/RichTextLayout.h"
#include "platform/ui/View.h"

namespace ui {

enum class RichTextVerticalAlignment { Top, Center, Bottom };

class RichTextLabel : public View {
 public:
  // The label, the text, the tapped range and the bounds of the tapped line.
  using TapAction = std::function<void(View& label, const RichText& text, gfx::TextRange range, gfx::Rect rect)>;

  RichTextLabel();
  explicit RichTextLabel(const gfx::Rect& frame);

  const std::shared_ptr<const RichTextLayout>& textLayout() const { return layout_; }
  // Showing a prepared layout also makes its text the label's attributed text.
  void setTextLayout(std::shared_ptr<const RichTextLayout> layout);
  const RichText& attributedText() const { return text_; }
  // Unless common properties are ignored, setting a text lays it out anew in the label's bounds.
  void setAttributedText(RichText text);

  RichTextVerticalAlignment textVerticalAlignment() const { return verticalAlignment_; }
  void setTextVerticalAlignment(RichTextVerticalAlignment a) { verticalAlignment_ = a; setNeedsDisplay(); }
  bool displaysAsynchronously() const { return async_; }
  void setDisplaysAsynchronously(bool on) { async_ = on; }
  bool ignoreCommonProperties() const { return ignoreCommon_; }
  void setIgnoreCommonProperties(bool on) { ignoreCommon_ = on; }
  int numberOfLines() const { return lines_; }
  void setNumberOfLines(int lines) { lines_ = lines; setNeedsDisplay(); }
  // When the text goes on past the last line shown, that line ends in an ellipsis (off: it is cut).
  bool truncatesLastShownLine() const { return truncates_; }
  void setTruncatesLastShownLine(bool on) { truncates_ = on; setNeedsDisplay(); }
  bool fadeOnAsynchronouslyDisplay() const { return fadeAsync_; }
  void setFadeOnAsynchronouslyDisplay(bool on) { fadeAsync_ = on; }
  bool fadeOnHighlight() const { return fadeHighlight_; }
  void setFadeOnHighlight(bool on) { fadeHighlight_ = on; }
  void setHighlightTapAction(TapAction action) { highlightTap_ = std::move(action); }
  void setTextTapAction(TapAction action) { textTap_ = std::move(action); }

  // The highlight range under the finger while it is down.
  std::optional<gfx::TextRange> pressedHighlightRange() const { return pressed_; }
  // A point of the label in the layout's coordinates, after the vertical alignment.
  gfx::Point layoutPointFrom(gfx::Point point) const;

  void touchesBegan(const Touch& touch) override;
  void touchesMoved(const Touch& touch) override;
  void touchesEnded(const Touch& touch) override;
  void touchesCancelled(const Touch& touch) override;
  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
  std::string debugDetails() const override;

 private:
  std::optional<gfx::TextRange> highlightRangeAt(gfx::Point point, size_t* index = nullptr) const;
  double verticalOffset() const;

  std::shared_ptr<const RichTextLayout> layout_;
  RichText text_;
  RichTextVerticalAlignment verticalAlignment_ = RichTextVerticalAlignment::Center;
  bool async_ = false;
  bool ignoreCommon_ = false;
  int lines_ = 1;
  bool truncates_ = false;
  bool fadeAsync_ = true;
  bool fadeHighlight_ = true;
  TapAction highlightTap_;
  TapAction textTap_;
  std::optional<gfx::TextRange> pressed_;
  // The touch under way is not the label's and goes on to the superview.
  bool passingOn_ = false;
};

}  // namespace ui
