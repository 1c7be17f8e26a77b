#pragma once
// The link label: a label whose links can be tapped. A link is a range of the attributed text that
// carries a link target, or a web address found in the text ("http://", "https://" or "www."
// followed by anything but white space). Links are drawn in the link colour; a finger that goes
// down and comes up on the same link sends its target to the link tap action. A finger that goes
// down beside the links is not the label's: its touch goes on to the views below (a row's cell).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/AttributedString.h"
#include "platform/ui/Label.h"

namespace ui {

class LinkLabel : public Label {
 public:
  struct Link {
    gfx::TextRange range;
    std::string target;
    friend bool operator==(const Link&, const Link&) = default;
  };
  using LinkTapAction = std::function<void(LinkLabel& label, const std::string& target)>;

  LinkLabel();
  explicit LinkLabel(const gfx::Rect& frame);

  // The links of the text, in order: the ranges with a link target, then the web addresses found in
  // the rest of the text.
  std::vector<Link> links() const;
  // The link under a point of the label (its own coordinates), as the label draws the text.
  std::optional<Link> linkAt(gfx::Point point) const;

  const gfx::Color& linkColor() const { return linkColor_; }
  void setLinkColor(const gfx::Color& color) { linkColor_ = color; setNeedsDisplay(); }
  void setLinkTapAction(LinkTapAction action) { linkTap_ = std::move(action); }

  void touchesBegan(const Touch& touch) override;
  void touchesMoved(const Touch& touch) override;
  void touchesEnded(const Touch& touch) override;
  void touchesCancelled(const Touch& touch) override;
  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;

 private:
  // The text as drawn: links in the link colour.
  gfx::AttributedString displayedText() const;
  // Where the drawn text starts below the top (the label centres it vertically).
  double textTop(const gfx::AttributedString& text) const;

  gfx::Color linkColor_ = gfx::Color::rgba(0, 0.478, 1);
  LinkTapAction linkTap_;
  std::optional<Link> pressed_;
  // The touch under way began beside the links and goes on to the superview.
  bool passingOn_ = false;
};

}  // namespace ui
