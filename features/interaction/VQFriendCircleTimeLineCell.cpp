/*
 * Builds the parts every timeline row shares and fills them from the row's model. The constructor
 * puts the date column and the accepted mark in the content view, while each subclass places the
 * rich text label in its own body view. refreshView shows the date column only on a post that
 * starts a new day, and puts "今天" in place of the day and month for today. makeTappable sends a
 * tap on a subclass's body to the weak delegate, with the row index read from the cell's tag.
 */
#include "features/interaction/VQFriendCircleTimeLineCell.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/ui/theme/VQColor.h"
#include "input/VQRichTextLabel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

// Prints one integer with a printf format into a 32-byte buffer, cast to long to match the "%ld"
// formats the callers pass; for example "%02ld" with 7 gives "07".
std::string formatted(const char* format, int64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, format, static_cast<long>(value));
  return text;
}

}  // namespace

VQFriendCircleTimeLineCell::VQFriendCircleTimeLineCell(const char* identifier)
    : TableViewCell(ui::TableViewCellStyle::Default, identifier) {
  // Wide enough for "今天" in the day's font; a two-digit day leaves room for the month beside it.
  dayLabel = std::make_shared<ui::Label>(gfx::Rect{10, 5, 65, 30});
  dayLabel->setFont(gfx::Font::boldSystemFont(24));
  monthLabel = std::make_shared<ui::Label>(gfx::Rect{48, 14, 32, 16});
  monthLabel->setFont(gfx::Font::systemFont(12));
  locationLabel = std::make_shared<ui::Label>(gfx::Rect{10, 38, 65, 15});
  locationLabel->setFont(gfx::Font::systemFont(11));
  locationLabel->setTextColor(VQColor::color999());
  // The content label is not added here: each subclass adds it to its own tappable body.
  contentLabel = std::make_shared<VQRichTextLabel>();
  acceptImageView = std::make_shared<ui::ImageView>();
  for (const auto& view : std::vector<std::shared_ptr<ui::View>>{dayLabel, monthLabel, locationLabel, acceptImageView}) {
    contentView().addSubview(view);
  }
  // Rows never highlight on selection; opening a post goes through the body tap set up by
  // makeTappable.
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
}

void VQFriendCircleTimeLineCell::refreshView() {
  // A cell with no model falls back to a default one, whose isShowDate is false, so the whole date
  // column stays hidden.
  const auto model = dataModel.value_or(VQFriendCircleTimeLineTableViewCellModel{});
  dayLabel->setHidden(!model.isShowDate);
  // On today's first post "今天" stands for both day and month, so the month label hides.
  monthLabel->setHidden(!model.isShowDate || model.isToday);
  locationLabel->setHidden(!model.isShowDate);
  if (model.isShowDate) {
    // For day 7 of month 3 this gives "07" and "3月".
    dayLabel->setText(model.isToday ? "今天" : formatted("%02ld", model.postDay));
    monthLabel->setText(formatted("%ld月", model.postMonth));
    locationLabel->setText(model.showLocation.value_or(""));
  }
  // The attributed text and layout were computed beforehand by the subclass's configCellModel.
  contentLabel->setRichTextLabelWithTextLayout(model.contentTextLayout, model.contentAttributedString);
  // The accepted mark is hidden on every refresh, whatever the model's accept holds.
  acceptImageView->setHidden(true);
}

void VQFriendCircleTimeLineCell::makeTappable(ui::View& body, void (VQFriendCircleTimeLineCellDelegate::*handler)(size_t)) {
  body.setUserInteractionEnabled(true);
  body.setTapAction(guarded<VQFriendCircleTimeLineCell>([handler](VQFriendCircleTimeLineCell& self) {
    // A negative tag is clamped to row 0 before the cast; once the delegate has been released the
    // tap does nothing.
    if (auto d = self.delegate.lock()) ((*d).*handler)(static_cast<size_t>(std::max<int64_t>(0, self.tag())));
  }));
}
