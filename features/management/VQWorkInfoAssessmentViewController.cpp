#include "features/management/VQWorkInfoAssessmentViewController.h"

#include "features/management/VQWorkInfoAssessmentListViewController.h"
#include "platform/ui/Storyboard.h"

using Self = VQWorkInfoAssessmentViewController;

namespace {

VQChannelModel channel(const char* cId, const char* title, const char* ca, const char* type) {
  VQChannelModel model;
  model.cId = cId;
  model.title = title;
  model.ca = ca;
  model.type = type;
  return model;
}

}  // namespace

void Self::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  channelArray.clear();
  channelArray.push_back(channel("10", "工作信息审核", "Pending/ActList", "0"));
  channelArray.push_back(channel("11", "党员风采审核", "Pending/PartyList", "1"));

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

  scrollView_->setContentSize({static_cast<double>(channelArray.size()) * scrollView_->bounds().width(), 0});
  for (const VQChannelModel& model : channelArray) {
    auto list = ui::Storyboard::instantiateAs<VQWorkInfoAssessmentListViewController>(
        VQWorkInfoAssessmentListViewController::kStoryboard, VQWorkInfoAssessmentListViewController::kIdentifier);
    if (!list) continue;
    list->channelModel = model;
    addChildViewController(list);
    lists_.push_back(list);
  }

  std::vector<std::string> titles;
  for (const auto& model : channelArray) titles.push_back(model.title.value_or(""));
  tagBar_->tagBarWidget_delegate = std::static_pointer_cast<TagBarWidgetProtocol>(sharedThis<Self>());
  tagBar_->creatCategoryViewBySuperViewByTagBarArray(titles, tagBar_->bounds().height(), 0);
  if (!lists_.empty()) tagBar_->selectedTagAtIndex(0);
}

void Self::viewWillLayoutSubviews() {
  VQBaseViewController::viewWillLayoutSubviews();
  const gfx::Rect bounds = view()->bounds();
  scrollView_->setFrame({0, kTagBarHeight, bounds.width(), bounds.height() - kTagBarHeight});
  const double width = scrollView_->bounds().width();
  const double height = scrollView_->bounds().height();
  scrollView_->setContentSize({width * static_cast<double>(lists_.size()), 0});
  for (size_t i = 0; i < lists_.size(); ++i) {
    if (lists_[i]->isViewLoaded() && lists_[i]->view()->superview()) {
      lists_[i]->view()->setFrame({width * static_cast<double>(i), 0, width, height});
    }
  }
}

std::shared_ptr<VQWorkInfoAssessmentListViewController> Self::listAt(size_t index) const {
  return index < lists_.size() ? lists_[index] : nullptr;
}

void Self::handleTagBarWidgetChangeTag(int index, bool) {
  if (index < 0 || static_cast<size_t>(index) >= lists_.size()) return;
  const double width = scrollView_->bounds().width();
  scrollView_->setContentOffset({width * index, 0}, false);
  auto& list = lists_[static_cast<size_t>(index)];
  if (!list->isViewLoaded() || !list->view()->superview()) {
    list->view()->setFrame(scrollView_->bounds());
    scrollView_->addSubview(list->view());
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
  for (const auto& list : lists_) {
    if (list->isViewLoaded() && list->view()->superview()) shown.push_back(list);
  }
  return shown;
}
