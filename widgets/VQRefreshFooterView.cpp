/*
 * Sets up the load-more footer on top of the platform RefreshFooter. prepare styles the base state
 * label, fixes the height and assigns titles for the refreshing and no-more states, leaving the
 * idle title to setLabelByState. placeSubviews moves the base spinner beside the title, or to the
 * centre when the refreshing title is hidden.
 */
#include "widgets/VQRefreshFooterView.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"

std::shared_ptr<VQRefreshFooterView> VQRefreshFooterView::footerWithRefreshingBlock(RefreshingBlock block) {
  return create<VQRefreshFooterView>(std::move(block));
}

void VQRefreshFooterView::prepare() {
  ui::RefreshFooter::prepare();
  // One footer height before the footer's top edge comes into view.
  triggerAutomaticallyRefreshPercent = -1;
  stateLabel().setTextColor(textColor());
  stateLabel().setFont(gfx::Font::systemFont(15));
  stateLabel().setTextAlignment(gfx::TextAlignment::Center);
  const gfx::Rect f = frame();
  // Only the height changes; the origin and width set by the base are kept.
  setFrame({f.x(), f.y(), f.width(), kHeight});
  // The idle title starts as the more-to-load text.
  setLabelByState(kLabelMore);
  setTitle(kLoadingText, ui::RefreshState::Refreshing);
  setTitle(kNoMoreText, ui::RefreshState::NoMoreData);
}

void VQRefreshFooterView::setLabelByState(unsigned labelState) {
  if (labelState == kLabelMore) setTitle(kMoreText, ui::RefreshState::Idle);
  else if (labelState == kLabelRetry) setTitle(kRetryText, ui::RefreshState::Idle);
}

void VQRefreshFooterView::placeSubviews() {
  ui::RefreshFooter::placeSubviews();
  auto spinner = loadingView();
  // Without a loading view, the base layout is left as it is.
  if (!spinner) return;
  const double width = bounds().width();
  // Example: width 375 puts the spinner at 187.5 when the title is hidden, or at 125.5 beside the
  // title.
  const double x = refreshingTitleHidden ? width / 2 : width / 2 - kSpinnerOffset;
  spinner->setCenter({x, spinner->center().y});
}
