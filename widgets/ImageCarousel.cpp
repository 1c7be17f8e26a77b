/*
 * Builds one aspect-fill picture page per entry inside a paging scroll view and lays the pages
 * side by side, each as wide as the carousel. setEntries throws the old pages away and builds new
 * ones. layoutSubviews only sizes and places whatever pages exist.
 */
#include "widgets/ImageCarousel.h"

#include "platform/services/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

ImageCarousel::ImageCarousel(const gfx::Rect& frame) : ui::View(frame) {
  scrollView_ = std::make_shared<ui::ScrollView>(bounds());
  scrollView_->setPagingEnabled(true);
  scrollView_->setBounces(false);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setClipsToBounds(true);
  addSubview(scrollView_);
}

void ImageCarousel::setEntries(std::vector<Entry> entries) {
  entries_ = std::move(entries);
  for (const auto& page : pages_) page->removeFromSuperview();
  pages_.clear();
  // With no entries one page is still made, so the carousel always holds at least one page.
  const size_t count = entries_.empty() ? 1 : entries_.size();
  for (size_t i = 0; i < count; ++i) {
    auto page = std::make_shared<ui::ImageView>();
    page->setContentMode(ui::ContentMode::ScaleAspectFill);
    page->setClipsToBounds(true);
    // The placeholder goes in first, so a ready picture replaces it at once and a picture loaded
    // from an address replaces it later.
    if (!placeholderName_.empty()) page->setImageNamed(placeholderName_);
    if (i < entries_.size()) {
      const Entry& entry = entries_[i];
      if (entry.image) page->setImage(entry.image);
      else if (!entry.address.empty()) services::ImageLoader::shared().setImage(page, entry.address);
    }
    scrollView_->addSubview(page);
    pages_.push_back(std::move(page));
  }
  // Back to the first page, since the old offset may lie past the narrower new content. The layout
  // is forced now so the new pages have frames at once.
  scrollView_->setContentOffset({0, 0});
  setNeedsLayout();
  layoutIfNeeded();
}

void ImageCarousel::layoutSubviews() {
  ui::View::layoutSubviews();
  const double width = bounds().width(), height = bounds().height();
  scrollView_->setFrame({0, 0, width, height});
  // For example, 3 pages at width 320 make content 960 wide, with the pages at x 0, 320 and 640.
  scrollView_->setContentSize({width * double(pages_.size()), height});
  for (size_t i = 0; i < pages_.size(); ++i) pages_[i]->setFrame({width * double(i), 0, width, height});
}
