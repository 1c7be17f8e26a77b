/*
 * Records drawing calls instead of performing them. Each drawing method appends a DrawOperation
 * through record(), which stamps it with a copy of the current graphics state; the setters,
 * saveState and restoreState only change that state. Tests read the list whole, by kind or as the
 * texts drawn, and describe() turns one operation into a line for a failure message.
 */
#include "platform/gfx/RecordingContext.h"

#include <cstdio>

namespace gfx {
namespace {

const char* kindName(DrawOperation::Kind kind) {
  switch (kind) {
    case DrawOperation::Kind::FillRect: return "fillRect";
    case DrawOperation::Kind::StrokeRect: return "strokeRect";
    case DrawOperation::Kind::ClearRect: return "clearRect";
    case DrawOperation::Kind::FillPath: return "fillPath";
    case DrawOperation::Kind::StrokePath: return "strokePath";
    case DrawOperation::Kind::ClipRect: return "clipRect";
    case DrawOperation::Kind::ClipPath: return "clipPath";
    case DrawOperation::Kind::DrawImage: return "drawImage";
    case DrawOperation::Kind::DrawText: return "drawText";
    case DrawOperation::Kind::BeginTransparencyLayer: return "beginTransparencyLayer";
    case DrawOperation::Kind::EndTransparencyLayer: return "endTransparencyLayer";
  }
  // Reached only for a value outside the named kinds.
  return "?";
}

}  // namespace

Color DrawOperation::paintColor() const {
  // Only the two stroke kinds use the stroke colour; clears, clips and images report the fill
  // colour too.
  return kind == Kind::StrokeRect || kind == Kind::StrokePath ? state.strokeColor : state.fillColor;
}

std::string DrawOperation::describe() const {
  // Path kinds are described by their path's bounds and all others by rect, which stays at its
  // default for the layer kinds.
  Rect r = (kind == Kind::FillPath || kind == Kind::StrokePath || kind == Kind::ClipPath) ? path.bounds() : rect;
  char buffer[128];
  // snprintf cuts the line at 127 characters rather than overrunning the buffer.
  std::snprintf(buffer, sizeof buffer, "%s {%g, %g, %g, %g} %s", kindName(kind), r.x(), r.y(), r.width(), r.height(),
                paintColor().hexString().c_str());
  std::string text = buffer;
  if (kind == Kind::DrawText) text += " \"" + this->text.string() + "\"";
  return text;
}

std::vector<DrawOperation> RecordingContext::operations(DrawOperation::Kind kind) const {
  std::vector<DrawOperation> matching;
  for (const DrawOperation& op : operations_) {
    // Matching operations are copied out, so the result stays valid after clear() or further
    // drawing.
    if (op.kind == kind) matching.push_back(op);
  }
  return matching;
}

std::vector<std::string> RecordingContext::texts() const {
  std::vector<std::string> texts;
  for (const DrawOperation& op : operations_) {
    if (op.kind == DrawOperation::Kind::DrawText) texts.push_back(op.text.string());
  }
  return texts;
}

void RecordingContext::saveState() { saved_.push_back(state_); }

void RecordingContext::restoreState() {
  if (saved_.empty()) return;  // unbalanced restores are ignored, as the platform does
  state_ = saved_.back();
  saved_.pop_back();
}

// The new transform is the receiver of concat and the current one its argument; swapping them
// changes the result whenever the two do not commute.
void RecordingContext::concatTransform(const AffineTransform& t) { state_.transform = t.concat(state_.transform); }

void RecordingContext::setLineDash(double phase, std::vector<double> lengths) {
  state_.lineDashPhase = phase;
  state_.lineDash = std::move(lengths);
}

DrawOperation& RecordingContext::record(DrawOperation::Kind kind) {
  // The returned reference lives only until the next record, since emplace_back may reallocate;
  // every caller fills it in before recording anything else. Copying state_ here keeps later
  // setter calls from changing operations already made.
  DrawOperation& op = operations_.emplace_back();
  op.kind = kind;
  op.state = state_;
  return op;
}

void RecordingContext::fillRect(const Rect& r) { record(DrawOperation::Kind::FillRect).rect = r; }
void RecordingContext::strokeRect(const Rect& r) { record(DrawOperation::Kind::StrokeRect).rect = r; }
void RecordingContext::clearRect(const Rect& r) { record(DrawOperation::Kind::ClearRect).rect = r; }

void RecordingContext::fillPath(const Path& path, bool evenOdd) {
  DrawOperation& op = record(DrawOperation::Kind::FillPath);
  op.path = path;
  op.evenOdd = evenOdd;
}

void RecordingContext::strokePath(const Path& path) { record(DrawOperation::Kind::StrokePath).path = path; }
// Clips are only recorded; nothing here narrows state_.
void RecordingContext::clipToRect(const Rect& r) { record(DrawOperation::Kind::ClipRect).rect = r; }
void RecordingContext::clipToPath(const Path& path) { record(DrawOperation::Kind::ClipPath).path = path; }

void RecordingContext::drawImage(const ImagePtr& image, const Rect& r) {
  DrawOperation& op = record(DrawOperation::Kind::DrawImage);
  op.image = image;
  op.rect = r;
}

void RecordingContext::drawText(const AttributedString& text, const Rect& r, TextAlignment alignment, int maxLines) {
  DrawOperation& op = record(DrawOperation::Kind::DrawText);
  op.text = text;
  op.rect = r;
  op.alignment = alignment;
  op.maxLines = maxLines;
}

void RecordingContext::beginTransparencyLayer() { record(DrawOperation::Kind::BeginTransparencyLayer); }

void RecordingContext::endTransparencyLayer(const std::optional<Shadow>& shadow) {
  record(DrawOperation::Kind::EndTransparencyLayer).shadow = shadow;
}

}  // namespace gfx
