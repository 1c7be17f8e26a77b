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
  scrollView_->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(sharedThis<Self>()));
  view()->addSubview(scrollView_);
}

void Self::viewWillLayoutSubviews() {
  VQBaseViewController::viewWillLayoutSubviews();
  const gfx::Rect bounds = view()->bounds();
  scrollView_->setFrame({0, kTagBarHeight, bounds.width(), bounds.height() - kTagBarHeight});
  const double width = scrollView_->bounds().width();
  const double height = scrollView_->bounds().height();
  scrollView_->setContentSize({width * static_cast<double>(pages_.size()), 0});
  for (size_t i = 0; i < pages_.size(); ++i) {
    if (isPlaced(*pages_[i])) pages_[i]->view()->setFrame({width * static_cast<double>(i), 0, width, height});
  }
}

void Self::setPages(std::vector<std::shared_ptr<ui::ViewController>> pages, const std::vector<std::string>& titles) {
  scrollView_->setContentSize({static_cast<double>(titles.size()) * scrollView_->bounds().width(), 0});
  for (const auto& page : pages) addChildViewController(page);
  pages_ = std::move(pages);
  tagBar_->tagBarWidget_delegate = std::static_pointer_cast<TagBarWidgetProtocol>(sharedThis<Self>());
  tagBar_->creatCategoryViewBySuperViewByTagBarArray(titles, tagBar_->bounds().height(), 0);
  // No page leaves the host empty: there is nothing to select.
  if (!pages_.empty()) tagBar_->selectedTagAtIndex(0);
}

std::shared_ptr<ui::ViewController> Self::pageAt(size_t index) const {
  return index < pages_.size() ? pages_[index] : nullptr;
}

bool Self::isPlaced(ui::ViewController& page) { return page.isViewLoaded() && page.view()->superview(); }

void Self::handleTagBarWidgetChangeTag(int index, bool) {
  if (index < 0 || static_cast<size_t>(index) >= pages_.size()) return;
  const double width = scrollView_->bounds().width();
  scrollView_->setContentOffset({width * index, 0}, false);
  auto& page = pages_[static_cast<size_t>(index)];
  pageWillShow(*page, index);
  if (!isPlaced(*page)) {
    page->view()->setFrame(scrollView_->bounds());
    scrollView_->addSubview(page->view());
  }
}

void Self::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (&scrollView == scrollView_.get()) tagBar_->changeTitleLabelByOffSetX(scrollView.contentOffset().x);
}

void Self::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  if (&scrollView != scrollView_.get()) return;
  const double width = scrollView_->bounds().width();
  if (width <= 0) return;
  tagBar_->selectedTagAtIndex(static_cast<int>(scrollView.contentOffset().x / width));
}

void Self::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) {
  if (!willDecelerate) scrollViewDidEndDecelerating(scrollView);
}

std::vector<std::shared_ptr<ui::ViewController>> Self::childrenForAppearance() const {
  std::vector<std::shared_ptr<ui::ViewController>> shown;
  for (const auto& page : pages_) {
    if (isPlaced(*page)) shown.push_back(page);
  }
  return shown;
}
