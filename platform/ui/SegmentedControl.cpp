/*
 * Holds the segment titles and the selected index, and splits the bounds into equal segments
 * through rectForSegment, which both hit-testing and drawing use. titleAttributes layers each
 * state's title attributes over the default font and feeds both sizeThatFits and draw. A touch
 * ending over a segment selects it in endTracking and sends value-changed, while the setters only
 * change state and mark the control for redisplay.
 */
#include "platform/ui/SegmentedControl.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/DrawingContext.h"
#include "platform/ui/Touch.h"

namespace ui {
namespace {

const gfx::Font kDefaultTitleFont = gfx::Font::systemFont(13);
constexpr double kTitlePadding = 5;
constexpr double kMinimumHeight = 29;

}  // namespace

SegmentedControl::SegmentedControl(std::vector<std::string> titles)
    : Control(gfx::Rect{0, 0, 60.0 * double(titles.size()), 29}), titles_(std::move(titles)) {
  setOpaque(false);
}

void SegmentedControl::setTitle(std::string title, size_t index) {
  // An index out of range changes nothing but still redraws.
  if (index < titles_.size()) titles_[index] = std::move(title);
  setNeedsDisplay();
}

void SegmentedControl::insertSegment(std::string title, size_t index) {
  // An index past the end appends.
  index = std::min(index, titles_.size());
  titles_.insert(titles_.begin() + long(index), std::move(title));
  // The selection follows its segment when one is inserted at or before it (selected 2, insert at
  // 1 gives 3); kNoSegment is never moved, since -1 is below every index.
  if (selected_ >= int(index)) ++selected_;
  setNeedsDisplay();
}

void SegmentedControl::removeAllSegments() {
  titles_.clear();
  selected_ = kNoSegment;
  setNeedsDisplay();
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
  // Any index out of range, including a negative one, clears the selection.
  selected_ = index >= 0 && size_t(index) < titles_.size() ? index : kNoSegment;
  setNeedsDisplay();
}

void SegmentedControl::setTitleTextAttributes(std::optional<gfx::TextAttributes> attributes, unsigned state) {
  // Keyed by the exact state value; lookup does not combine states.
  if (attributes) titleAttributes_[state] = *attributes;
  else titleAttributes_.erase(state);
  setNeedsDisplay();
}

std::optional<gfx::TextAttributes> SegmentedControl::titleTextAttributes(unsigned state) const {
  auto it = titleAttributes_.find(state);
  if (it == titleAttributes_.end()) return std::nullopt;
  return it->second;
}

void SegmentedControl::setSelectionIndicatorColor(std::optional<gfx::Color> color) {
  indicatorColor_ = color;
  setNeedsDisplay();
}

void SegmentedControl::setSelectionIndicatorInsets(gfx::EdgeInsets insets) {
  indicatorInsets_ = insets;
  setNeedsDisplay();
}

void SegmentedControl::setSegmentBorderWidth(double width) {
  borderWidth_ = std::max(0.0, width);
  setNeedsDisplay();
}

gfx::TextAttributes SegmentedControl::titleAttributes(bool selected) const {
  gfx::TextAttributes attributes;
  attributes.font = kDefaultTitleFont;
  // Normal attributes go over the defaults, and a selected title's own go over those.
  if (auto normal = titleTextAttributes(ControlStateNormal)) attributes = attributes.mergedWith(*normal);
  if (selected) {
    if (auto own = titleTextAttributes(ControlStateSelected)) attributes = attributes.mergedWith(*own);
  }
  return attributes;
}

gfx::Rect SegmentedControl::rectForSegment(size_t index) const {
  if (titles_.empty()) return {};
  // Bounds 300 wide with three titles give segments 100 wide, the third starting at x 200.
  const double w = bounds().width() / double(titles_.size());
  return {bounds().x() + w * double(index), bounds().y(), w, bounds().height()};
}

int SegmentedControl::segmentAt(gfx::Point point) const {
  for (size_t i = 0; i < titles_.size(); ++i) {
    if (rectForSegment(i).contains(point)) return int(i);
  }
  return kNoSegment;
}

void SegmentedControl::endTracking(const Touch& touch, bool inside) {
  const int segment = segmentAt(touch.locationIn(this));
  // A touch ending outside every segment does nothing.
  if (segment == kNoSegment) return;
  if (momentary_) {
    // Momentary controls report each tap and keep no selection.
    sendActionsForControlEvents(ControlEventValueChanged);
    return;
  }
  // A tap on the segment already selected sends nothing.
  if (segment == selected_) return;
  selected_ = segment;
  setNeedsDisplay();
  sendActionsForControlEvents(ControlEventValueChanged);
}

gfx::Size SegmentedControl::sizeThatFits(gfx::Size) const {
  double widest = 0, tallest = 0;
  // Both states are measured since their fonts may differ: a widest title of 47.3 and line height
  // 15.5 give segments 58 wide (three titles 174) and height max(29, 26) = 29.
  for (const bool selected : {false, true}) {
    const gfx::Font font = titleAttributes(selected).font.value_or(kDefaultTitleFont);
    tallest = std::max(tallest, font.lineHeight());
    for (const std::string& title : titles_) widest = std::max(widest, gfx::TextMetrics::width(title, font));
  }
  const double segment = std::ceil(widest) + 2 * kTitlePadding;
  return {segment * double(titles_.size()), std::max(kMinimumHeight, std::ceil(tallest) + 2 * kTitlePadding)};
}

void SegmentedControl::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  const gfx::Color tint = tintColor();
  const gfx::Color indicator = selectionIndicatorColor();
  context.saveState();
  for (size_t i = 0; i < titles_.size(); ++i) {
    const gfx::Rect r = rectForSegment(i);
    const bool on = int(i) == selected_;
    gfx::TextAttributes attributes = titleAttributes(on);
    const bool cutOut = on && (!attributes.foregroundColor || *attributes.foregroundColor == indicator);
    // For a cut-out title the black only gives its glyphs full coverage; DestinationOut then
    // erases the indicator under them.
    if (!attributes.foregroundColor || cutOut) attributes.foregroundColor = on ? gfx::Color::blackColor() : tint;
    // The indicator and a title cut out of it are one picture, so that the cut shows what lies
    // beneath the control.
    if (on) {
      // The layer confines the erase to the indicator, leaving what was drawn before it untouched.
      context.beginTransparencyLayer();
      context.setFillColor(indicator);
      context.fillRect(r.inset(indicatorInsets_));
      if (cutOut) context.setBlendMode(gfx::BlendMode::DestinationOut);
    }
    const double lineHeight = attributes.font.value_or(kDefaultTitleFont).lineHeight();
    context.drawText(gfx::AttributedString(titles_[i], attributes),
                     {r.x(), r.midY() - lineHeight / 2, r.width(), lineHeight}, gfx::TextAlignment::Center, 1);
    if (on) {
      // Normal blending is restored before the layer closes, so later segments and the border draw
      // normally.
      context.setBlendMode(gfx::BlendMode::Normal);
      context.endTransparencyLayer();
    }
  }
  if (borderWidth_ > 0 && !titles_.empty()) {
    context.setStrokeColor(tint);
    context.setLineWidth(borderWidth_);
    // Inset by half the line width so the stroke stays inside the bounds: a width of 1 insets by
    // 0.5.
    const double half = borderWidth_ / 2;
    context.strokeRect(bounds().insetBy(half, half));
    // Dividers sit at the left edge of each segment after the first, so n segments get n - 1
    // lines.
    for (size_t i = 1; i < titles_.size(); ++i) {
      const double x = rectForSegment(i).x();
      context.strokeLine({x, bounds().y()}, {x, bounds().maxY()});
    }
  }
  context.restoreState();
}

std::string SegmentedControl::debugDetails() const {
  std::string d = "segments=[";
  // Gives, for example, segments=[Day|Week] selected=1.
  for (size_t i = 0; i < titles_.size(); ++i) d += (i ? "|" : "") + titles_[i];
  return d + "] selected=" + std::to_string(selected_);
}

}  // namespace ui
