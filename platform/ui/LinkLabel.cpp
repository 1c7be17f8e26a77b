/*
 * Finds the tappable links of a label's text and hit-tests touches against them, laid out exactly
 * as draw lays out the text. links() merges the link runs of the attributed text and adds any web
 * addresses that do not overlap them; displayedText() colours every link; linkAt() walks the
 * laid-out lines to the character under a point. The touch methods keep the pressed link and the
 * passingOn_ flag between began and ended or cancelled, so a tap counts only if the finger lifts
 * on the same link it went down on.
 */
#include "platform/ui/LinkLabel.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/gfx/DrawingContext.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Touch.h"

namespace ui {

namespace {

// Web addresses in a UTF-16 text, as ranges of it.
std::vector<gfx::TextRange> webAddresses(const std::u16string& text) {
  // Compiled once and shared by every label; if compiling fails the pattern stays null and no web
  // addresses are ever found.
  static const std::unique_ptr<icu::RegexPattern> pattern = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(icu::UnicodeString(u"(?:https?://|www\\.)[^\\s]+"), UREGEX_CASE_INSENSITIVE, status));
    return U_SUCCESS(status) ? std::move(compiled) : nullptr;
  }();
  std::vector<gfx::TextRange> found;
  if (!pattern) return found;
  // A read-only UnicodeString over the UTF-16 buffer, so match offsets are UTF-16 indices that fit
  // the text's ranges directly.
  const icu::UnicodeString input(false, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(input, status));
  // Every call to find or start/end is followed by a status check, so an ICU error ends the scan
  // with the matches collected so far.
  while (matcher && U_SUCCESS(status) && matcher->find(status) && U_SUCCESS(status)) {
    const int32_t start = matcher->start(status), end = matcher->end(status);
    found.push_back({static_cast<size_t>(start), static_cast<size_t>(end - start)});
  }
  return found;
}

}  // namespace

LinkLabel::LinkLabel() : LinkLabel(gfx::Rect{}) {}

LinkLabel::LinkLabel(const gfx::Rect& frame) : Label(frame) { setUserInteractionEnabled(true); }

std::vector<LinkLabel::Link> LinkLabel::links() const {
  const gfx::AttributedString text = attributedText();
  std::vector<Link> links;
  for (const auto& run : text.runs()) {
    if (!run.attributes.link) continue;
    // Runs that touch and share a target become one link. For example, [0,5) and [5,8) both
    // pointing at A give a single link [0,8).
    if (!links.empty() && links.back().range.end() == run.range.location && links.back().target == *run.attributes.link) {
      links.back().range.length += run.range.length;  // one link split by other attributes
    } else {
      links.push_back({run.range, *run.attributes.link});
    }
  }
  // Only these first marked links are checked for overlap, so found web addresses are never tested
  // against each other.
  const size_t marked = links.size();
  for (const gfx::TextRange& range : webAddresses(text.utf16())) {
    const bool overlaps = std::any_of(links.begin(), links.begin() + marked, [&](const Link& l) {
      // A half-open overlap test: [0,8) and [8,20) do not overlap, so an address that starts right
      // after a marked link still counts.
      return l.range.location < range.end() && range.location < l.range.end();
    });
    if (!overlaps) links.push_back({range, base::toUtf8(text.utf16().substr(range.location, range.length))});
  }
  // After sorting, links come in text order whatever their source, and a marked link and a found
  // address can sit side by side.
  std::sort(links.begin(), links.end(), [](const Link& a, const Link& b) { return a.range.location < b.range.location; });
  return links;
}

gfx::AttributedString LinkLabel::displayedText() const {
  gfx::AttributedString text = attributedText();
  gfx::TextAttributes colour;
  colour.foregroundColor = linkColor_;
  for (const Link& link : links()) text.addAttributes(link.range, colour);
  return text;
}

double LinkLabel::textTop(const gfx::AttributedString& text) const {
  gfx::TextLayoutOptions options;
  options.maxWidth = bounds().width();
  options.maxLines = numberOfLines();
  options.maxHeight = bounds().height();
  // Centres the laid-out text vertically, but never above the top. For example, a label 40 high
  // holding text 20 high gives 10; text 60 high gives 0.
  return std::max(0.0, (bounds().height() - gfx::TextMetrics::boundingSize(text, options).height) / 2);
}

std::optional<LinkLabel::Link> LinkLabel::linkAt(gfx::Point point) const {
  const std::vector<Link> all = links();
  if (all.empty()) return std::nullopt;
  const gfx::AttributedString text = displayedText();
  gfx::TextLayoutOptions options;
  options.maxWidth = bounds().width();
  options.maxLines = numberOfLines();
  options.maxHeight = bounds().height();
  // The same width, line and height limits as textTop, so the hit-test lines match the lines that
  // draw() produces.
  const gfx::TextLayout layout = gfx::TextMetrics::layout(text, options);
  const double top = bounds().y() + textTop(text);
  const std::u16string& chars = text.utf16();
  for (const gfx::TextLine& line : layout.lines) {
    // Only the first line whose band holds the point's y is examined; every path through it
    // returns.
    if (point.y < top + line.top || point.y >= top + line.top + line.height) continue;
    double x = bounds().x();
    // Each line's starting x follows the alignment: centred lines begin half the spare width in,
    // right-aligned lines begin the whole spare width in.
    if (textAlignment() == gfx::TextAlignment::Center) x += (bounds().width() - line.width) / 2;
    if (textAlignment() == gfx::TextAlignment::Right) x += bounds().width() - line.width;
    for (size_t i = line.range.location; i < line.range.end();) {
      char32_t c = chars[i];
      size_t units = 1;
      // A UTF-16 high surrogate followed by a low one is combined into a single code point, so its
      // advance is measured once and the index steps over both units.
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < chars.size()) {
        c = 0x10000 + ((c - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
        units = 2;
      }
      const gfx::TextAttributes a = text.attributesAt(i);
      // An attachment placeholder is as wide as its attachment's layout size; any other character
      // uses its font's advance, or the default font when the run has none.
      const double advance = (c == gfx::AttributedString::kAttachmentCharacter && a.attachment)
                                 ? a.attachment->layoutSize().width
                                 : gfx::TextMetrics::advance(c, a.font.value_or(gfx::TextMetrics::kDefaultFont));
      if (point.x >= x && point.x < x + advance) {
        for (const Link& link : all) {
          // The character index is matched against the links' half-open ranges; a character
          // outside every link gives no link, even inside the text.
          if (i >= link.range.location && i < link.range.end()) return link;
        }
        return std::nullopt;
      }
      x += advance;
      i += units;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

// A touch that does not start on a link is not the label's: it goes on to the views below (a row
// takes it as a tap on itself), from beginning to end.
void LinkLabel::touchesBegan(const Touch& touch) {
  // Whether the touch belongs to the label is decided once, here. passingOn_ then routes every
  // later event of this touch.
  pressed_ = linkAt(touch.locationIn(this));
  passingOn_ = !pressed_;
  if (passingOn_) Label::touchesBegan(touch);
}

void LinkLabel::touchesMoved(const Touch& touch) {
  if (passingOn_) return Label::touchesMoved(touch);
  // Dragging off the link clears the press for good, so coming back onto it before lifting does
  // not bring the tap back.
  if (pressed_ && linkAt(touch.locationIn(this)) != pressed_) pressed_.reset();
}

void LinkLabel::touchesCancelled(const Touch& touch) {
  pressed_.reset();
  // std::exchange clears the flag while reading it, so the next touch starts fresh and only a
  // touch that was passed on is cancelled in the superclass.
  if (std::exchange(passingOn_, false)) Label::touchesCancelled(touch);
}

void LinkLabel::touchesEnded(const Touch& touch) {
  // The press is taken out before any return, so no path leaves a stale press for the next touch.
  const auto pressed = std::move(pressed_);
  pressed_.reset();
  if (std::exchange(passingOn_, false)) return Label::touchesEnded(touch);
  const auto link = linkAt(touch.locationIn(this));
  if (!link || link != pressed || !linkTap_) return;
  // Holds a shared reference to the label while the action runs, so it stays alive even if the
  // action drops every other owner.
  auto keep = shared_from_this();
  linkTap_(*this, link->target);
}

void LinkLabel::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  const gfx::AttributedString text = displayedText();
  if (text.empty()) return;
  const double top = textTop(text);
  // The text rectangle starts at textTop and loses the same height, matching the origin that
  // linkAt uses for its lines.
  context.drawText(text, {bounds().x(), bounds().y() + top, bounds().width(), bounds().height() - top},
                   textAlignment(), numberOfLines());
}

}  // namespace ui
