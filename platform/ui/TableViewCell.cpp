/*
 * A table row view: a content view that fills the cell except for an accessory band at the right,
 * plus a text label, a detail label and an image view, each created only on first access.
 * layoutSubviews places those pieces according to the cell style, and draw paints the selection
 * fill, the separator and the standard accessory. The cell finds its TableView by walking up its
 * superviews. Touch handling runs in order: began highlights, moved can cancel the tap, and ended
 * reports the tap to the table through userTappedCell.
 */
#include "platform/ui/TableViewCell.h"

#include <cmath>

#include "platform/gfx/DrawingContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Touch.h"

namespace ui {

// Cell and content view both start at 320 × 44. The content view's flexible width and height let
// it follow the cell's size until layoutSubviews sets its frame directly.
TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(gfx::Rect{0, 0, 320, 44}),
      style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(std::make_shared<View>(gfx::Rect{0, 0, 320, 44})) {
  setBackgroundColor(gfx::Color::whiteColor());
  contentView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
  addSubview(contentView_);
}

TableViewCell::~TableViewCell() = default;

// Asking for the label is what makes it exist and join the content view. A cell that never asks
// has no label, and layout then skips it. setNeedsLayout lets the next pass place it.
Label& TableViewCell::textLabel() {
  if (!textLabel_) {
    textLabel_ = std::make_shared<Label>();
    textLabel_->setFont(gfx::Font::systemFont(style_ == TableViewCellStyle::Subtitle ? 17 : 17));
    contentView_->addSubview(textLabel_);
    setNeedsLayout();
  }
  return *textLabel_;
}

Label& TableViewCell::detailTextLabel() {
  if (!detailLabel_) {
    detailLabel_ = std::make_shared<Label>();
    // The detail label uses 12 points in Subtitle style and 17 in the other styles. Its colour is
    // a fixed colour in Value1 style and black in the others.
    detailLabel_->setFont(gfx::Font::systemFont(style_ == TableViewCellStyle::Subtitle ? 12 : 17));
    detailLabel_->setTextColor(style_ == TableViewCellStyle::Value1 ? gfx::Color::rgb255(142, 142, 147)
                                                                     : gfx::Color::blackColor());
    contentView_->addSubview(detailLabel_);
    setNeedsLayout();
  }
  return *detailLabel_;
}

ImageView& TableViewCell::imageView() {
  if (!imageView_) {
    imageView_ = std::make_shared<ImageView>();
    contentView_->addSubview(imageView_);
    setNeedsLayout();
  }
  return *imageView_;
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
  accessoryType_ = type;
  setNeedsLayout();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
  replaceKeptSubview(accessoryView_, std::move(view));
  setNeedsLayout();
}

// This is the band reserved at the right for the accessory. A custom view takes precedence over
// the type and gets its own width plus a 15-point margin and an 8-point gap, so a 30-wide view
// reserves 53.
double TableViewCell::accessoryWidth() const {
  if (accessoryView_) return accessoryView_->frame().width() + 15 + 8;
  switch (accessoryType_) {
    case TableViewCellAccessoryType::None: return 0;
    case TableViewCellAccessoryType::DisclosureIndicator:
    case TableViewCellAccessoryType::Checkmark:
    case TableViewCellAccessoryType::DetailButton: return 33;
    case TableViewCellAccessoryType::DetailDisclosureButton: return 67;
  }
  // Reached only for a value outside the listed cases.
  return 0;
}

void TableViewCell::setSelected(bool selected, bool) {
  selected_ = selected;
  setNeedsDisplay();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
  highlighted_ = highlighted;
  if (textLabel_) textLabel_->setHighlighted(highlighted);
  if (detailLabel_) detailLabel_->setHighlighted(highlighted);
  setNeedsDisplay();
}

// Returns null when the cell is not inside a TableView, or when the table is not owned by a
// shared_ptr, because weak_from_this().lock() is then empty.
std::shared_ptr<TableView> TableViewCell::tableView() const {
  for (View* v = superviewPtr(); v; v = v->superviewPtr()) {
    if (auto* table = dynamic_cast<TableView*>(v)) {
      return std::static_pointer_cast<TableView>(table->weak_from_this().lock());
    }
  }
  return nullptr;
}

void TableViewCell::layoutSubviews() {
  View::layoutSubviews();
  const gfx::Rect b = bounds();
  const double accessory = accessoryWidth();
  // The width is clamped at 0. For example, a 320-wide cell with a disclosure indicator gets a
  // 287-wide content view.
  contentView_->setFrame({0, 0, std::max(0.0, b.width() - accessory), b.height()});
  if (accessoryView_) {
    const gfx::Rect f = accessoryView_->frame();
    // The custom accessory keeps its own size, with its right edge 15 points in from the cell's
    // and its centre on the cell's vertical middle.
    accessoryView_->setFrame({b.width() - 15 - f.width(), (b.height() - f.height()) / 2, f.width(), f.height()});
  }
  const gfx::Rect c = contentView_->bounds();
  // x is where the text starts. With an image, the image sits at 15 and the text follows after a
  // 15-point gap, so a 29-wide image puts the text at 59.
  double x = 15;
  if (imageView_ && imageView_->image()) {
    const gfx::Size s = imageView_->image()->size();
    imageView_->setFrame({15, (c.height() - s.height) / 2, s.width, s.height});
    x = 15 + s.width + 15;
  }
  const double right = c.width() - 15;
  if (textLabel_) {
    const gfx::Size t = textLabel_->sizeThatFits({right - x, 0});
    if (style_ == TableViewCellStyle::Subtitle && detailLabel_) {
      const gfx::Size d = detailLabel_->sizeThatFits({right - x, 0});
      // Subtitle stacks the two labels and centres them as one block. For example, height 44 with
      // a text height of 20 and a detail height of 15 gives top 4.5, and the detail starts at
      // 24.5.
      const double top = (c.height() - t.height - d.height) / 2;
      textLabel_->setFrame({x, top, std::min(t.width, right - x), t.height});
      detailLabel_->setFrame({x, top + t.height, std::min(d.width, right - x), d.height});
    } else {
      textLabel_->setFrame({x, (c.height() - t.height) / 2, std::min(t.width, right - x), t.height});
    }
  }
  // In every other style the detail label hugs the right limit and is centred vertically.
  if (detailLabel_ && style_ != TableViewCellStyle::Subtitle) {
    const gfx::Size d = detailLabel_->sizeThatFits({right - x, 0});
    detailLabel_->setFrame({right - d.width, (c.height() - d.height) / 2, d.width, d.height});
  }
}

// If the cell has no table or no index path, it highlights without asking the delegate.
void TableViewCell::touchesBegan(const Touch&) {
  touchMoved_ = false;
  auto table = tableView();
  auto ip = table ? table->indexPathForCell(this) : std::nullopt;
  auto delegate = table ? table->tableDelegate() : nullptr;
  if (ip && delegate && !delegate->shouldHighlightRowAtIndexPath(*table, *ip)) return;
  setHighlighted(true, false);
}

void TableViewCell::touchesMoved(const Touch& touch) {
  const gfx::Point a = touch.windowLocation, b = touch.previousWindowLocation;
  // The distance is measured between consecutive window locations, so one step of more than 10
  // points counts but slow drift does not. Leaving the bounds also counts. The flag stays set
  // until the next touchesBegan.
  if (std::hypot(a.x - b.x, a.y - b.y) > 10 || !bounds().contains(touch.locationIn(this))) {
    touchMoved_ = true;
    setHighlighted(false, false);
  }
}

// The highlight always clears. The table, not the cell, decides what the tap selects.
void TableViewCell::touchesEnded(const Touch&) {
  setHighlighted(false, false);
  if (touchMoved_) return;
  if (auto table = tableView()) table->userTappedCell(*this);
}

void TableViewCell::touchesCancelled(const Touch&) { setHighlighted(false, false); }

void TableViewCell::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  if ((selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None) {
    context.setFillColor(gfx::Color::rgb255(217, 217, 217));
    context.fillRect(bounds());
  }
  auto table = tableView();
  if (table && table->separatorStyle() == TableViewSeparatorStyle::SingleLine) {
    const gfx::Rect b = bounds();
    context.setFillColor(table->separatorColor());
    // The separator is a 0.5-point strip along the bottom edge, inset by the cell's own
    // separatorInset_ and coloured by the table.
    context.fillRect({b.x() + separatorInset_.left, b.maxY() - 0.5,
                      b.width() - separatorInset_.left - separatorInset_.right, 0.5});
  }
  // The detail button types draw nothing in drawStandardAccessory.
  if (!accessoryView_) drawStandardAccessory(context);
}

void TableViewCell::drawStandardAccessory(gfx::DrawingContext& context) const {
  const gfx::Rect b = bounds();
  switch (accessoryType_) {
    case TableViewCellAccessoryType::DisclosureIndicator:
      context.setStrokeColor(gfx::Color::rgb255(199, 199, 204));
      context.setLineWidth(2);
      // A chevron whose tip is 16 points from the right edge and whose arms reach 6 points above
      // and below the middle.
      context.strokePath(gfx::Path()
                             .moveTo({b.maxX() - 22, b.midY() - 6})
                             .lineTo({b.maxX() - 16, b.midY()})
                             .lineTo({b.maxX() - 22, b.midY() + 6}));
      break;
    case TableViewCellAccessoryType::Checkmark:
      // A tick 14 × 11 points in the tint colour, 15 points from the right edge.
      context.saveState();
      context.setStrokeColor(tintColor());
      context.setLineWidth(2);
      context.setLineCap(gfx::LineCap::Round);
      context.setLineJoin(gfx::LineJoin::Round);
      context.strokePath(gfx::Path()
                             .moveTo({b.maxX() - 29, b.midY()})
                             .lineTo({b.maxX() - 24, b.midY() + 5})
                             .lineTo({b.maxX() - 15, b.midY() - 6}));
      // Restores the stroke colour, caps and joins set for the tick, so later drawing in this
      // context is unaffected.
      context.restoreState();
      break;
    case TableViewCellAccessoryType::None:
    case TableViewCellAccessoryType::DetailDisclosureButton:
    case TableViewCellAccessoryType::DetailButton:
      break;
  }
}

// A space goes before "selected" only when the reuse part comes first.
std::string TableViewCell::debugDetails() const {
  std::string d;
  if (!reuseIdentifier_.empty()) d += "reuse=\"" + reuseIdentifier_ + "\"";
  if (selected_) d += d.empty() ? "selected" : " selected";
  return d;
}

}  // namespace ui
