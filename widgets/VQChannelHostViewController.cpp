/*
 * Hosts a tag bar above a horizontally paging scroll view and keeps the two in step. A selection
 * in the bar jumps the scroll view to that page, and scrolling drives the bar's title blending.
 * Once scrolling settles, the host selects the page it landed on. Pages are made lazily from a
 * maker function the first time they are selected, kept as child view controllers, and added to
 * the scroll view only then. Only placed pages are repositioned on layout or receive appearance
 * calls.
 */
#include "widgets/VQChannelHostViewController.h"

using Self = VQChannelHostViewController;

void Self::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  const gfx::Rect bounds = view()->bounds();
  tagBar_ = std::make_shared<TagBarWidget>(gfx::Rect{0, 0, bounds.width(), kTagBarHeight});
  tagBar_->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
  view()->addSubview(tagBar_);
  scrollView_ = std::make_shared<ui::ScrollView>(
      gfx::Rect{0, kTagBarHeight, bounds.width(), bounds.height() - kTagBarHeight});
  scrollView_->setPagingEnabled(true);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  // The host is the paging view's delegate, which is how scrolling reaches
  // changeTitleLabelByOffSetX and the settle handlers.
  scrollView_->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(sharedThis<Self>()));
  view()->addSubview(scrollView_);
}

void Self::viewWillLayoutSubviews() {
  VQBaseViewController::viewWillLayoutSubviews();
  const gfx::Rect bounds = view()->bounds();
  scrollView_->setFrame({0, kTagBarHeight, bounds.width(), bounds.height() - kTagBarHeight});
  const double width = scrollView_->bounds().width();
  const double height = scrollView_->bounds().height();
  // The content spans one screen-wide page per title.
  scrollView_->setContentSize({width * static_cast<double>(pageCount_), 0});
  for (const auto& [index, page] : pages_) {
    // Pages that were made but never placed have no view position to keep.
    if (isPlaced(*page)) page->view()->setFrame({width * static_cast<double>(index), 0, width, height});
  }
}

void Self::setPages(const std::vector<std::string>& titles, PageMaker makePage) {
  pageCount_ = titles.size();
  makePage_ = std::move(makePage);
  scrollView_->setContentSize({static_cast<double>(pageCount_) * scrollView_->bounds().width(), 0});
  // The delegate must be set before the bar is built, so that the first selection below reaches
  // handleTagBarWidgetChangeTag.
  tagBar_->tagBarWidget_delegate = std::static_pointer_cast<TagBarWidgetProtocol>(sharedThis<Self>());
  tagBar_->creatCategoryViewBySuperViewByTagBarArray(titles, tagBar_->bounds().height(), 0);
  // No page leaves the host empty: there is nothing to select.
  if (pageCount_ > 0) tagBar_->selectedTagAtIndex(0);
}

void Self::setPages(std::vector<std::shared_ptr<ui::ViewController>> pages, const std::vector<std::string>& titles) {
  // The vector is moved into the maker. An index past its end gives no page, so that tab selects
  // nothing.
  setPages(titles, [pages = std::move(pages)](size_t index) {
    return index < pages.size() ? pages[index] : nullptr;
  });
}

std::shared_ptr<ui::ViewController> Self::pageAt(size_t index) const {
  auto it = pages_.find(index);
  return it == pages_.end() ? nullptr : it->second;
}

std::shared_ptr<ui::ViewController> Self::madePage(size_t index) {
  if (auto page = pageAt(index)) return page;
  // The maker runs at most once for each index that gives a page; a null result is not cached, so
  // it is asked again on the next selection.
  auto page = makePage_ ? makePage_(index) : nullptr;
  if (!page) return nullptr;
  addChildViewController(page);
  pages_[index] = page;
  return page;
}

bool Self::isPlaced(ui::ViewController& page) { return page.isViewLoaded() && page.view()->superview(); }

void Self::handleTagBarWidgetChangeTag(int index, bool) {
  // Ignores indices outside the titles, so a stray selection cannot make a page that has no slot.
  if (index < 0 || static_cast<size_t>(index) >= pageCount_) return;
  const double width = scrollView_->bounds().width();
  // Jumps without animation. The offset is set before the page is placed, which lets the frame
  // below use the scroll view's bounds at that offset.
  scrollView_->setContentOffset({width * index, 0}, false);
  auto page = madePage(static_cast<size_t>(index));
  if (!page) return;
  // Called on every selection of the page, including its first, and before the view is placed.
  pageWillShow(*page, index);
  if (!isPlaced(*page)) {
    page->view()->setFrame(scrollView_->bounds());
    scrollView_->addSubview(page->view());
  }
}

void Self::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // Forwards every offset change so that the titles of the two pages involved blend while they are
  // dragged.
  if (&scrollView == scrollView_.get()) tagBar_->changeTitleLabelByOffSetX(scrollView.contentOffset().x);
}

void Self::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  if (&scrollView != scrollView_.get()) return;
  const double width = scrollView_->bounds().width();
  if (width <= 0) return;
  // The settled offset is truncated to a page index. For example, 750 with a width of 375 gives
  // page 2, which is then selected as a tap would select it.
  tagBar_->selectedTagAtIndex(static_cast<int>(scrollView.contentOffset().x / width));
}

void Self::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) {
  // A drag that stops without momentum has already settled, so the page is selected right away.
  if (!willDecelerate) scrollViewDidEndDecelerating(scrollView);
}

std::vector<std::shared_ptr<ui::ViewController>> Self::childrenForAppearance() const {
  std::vector<std::shared_ptr<ui::ViewController>> shown;
  for (const auto& [index, page] : pages_) {
    // Only pages whose views are in the hierarchy receive appearance calls.
    if (isPlaced(*page)) shown.push_back(page);
  }
  return shown;
}
