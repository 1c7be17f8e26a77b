#include "features/personal/VQMyChannelHostViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "features/personal/VQMyChannelListViewController.h"
#include "platform/ui/Storyboard.h"

namespace {
using Self = VQMyChannelHostViewController;
}

void VQMyChannelHostViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle(design_.title);
  channelArray_.clear();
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
  if (emptyDataView()) view()->bringSubviewToFront(emptyDataView().get());
  requestChannelData();
}

void VQMyChannelHostViewController::viewWillLayoutSubviews() {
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

void VQMyChannelHostViewController::requestChannelData() {
  showActivityIndicatorViewInView();
  base::Value parameters = base::Value::object();
  if (const auto& token = VQUserHelper::sharedInstance().token()) parameters["token"] = *token;
  VQNetworking::sharedInstance().POST(
      design_.channelPath, parameters,
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Value& reply) { self.handleChannels(reply); }),
      guarded<Self>(
          [](Self& self, const VQNetworking::Task&, const base::Error& error) { self.handleChannelFailure(error); }));
}

void VQMyChannelHostViewController::handleChannels(const base::Value& reply) {
  hideActivityIndicatorViewInView();
  if (base::intValue(reply, "code") != 200) {
    if (!design_.placeholderOnFailure) {
      VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    } else if (auto placeholder = emptyDataView()) {
      placeholder->singleTapRecognizerBlock = nullptr;
      placeholder->showFailedToLoad();
    }
    return;
  }
  // The channels arrive once; a second answer (a retry after a failure) must not add lists twice.
  if (!lists_.empty()) return;
  if (design_.placeholderOnFailure && emptyDataView()) emptyDataView()->hide();
  if (const base::Value* data = base::member(reply, "data")) {
    channelArray_ = base::modelsFromArray<VQChannelModel>(*data);
  }
  addChildControllers();
  configTagBar();
}

void VQMyChannelHostViewController::handleChannelFailure(const base::Error& error) {
  hideActivityIndicatorViewInView();
  if (!design_.placeholderOnFailure) {
    VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
    return;
  }
  if (auto placeholder = emptyDataView()) {
    placeholder->singleTapRecognizerBlock = bind(&Self::requestChannelData);
    placeholder->showFailedToLoad();
  }
}

void VQMyChannelHostViewController::addChildControllers() {
  const double width = scrollView_->bounds().width();
  scrollView_->setContentSize({static_cast<double>(channelArray_.size()) * width, 0});
  for (const VQChannelModel& channel : channelArray_) {
    auto list = ui::Storyboard::instantiateAs<VQMyChannelListViewController>(kListStoryboard, design_.listIdentifier);
    if (!list) continue;
    list->channelModel = channel;
    addChildViewController(list);
    lists_.push_back(list);
  }
}

void VQMyChannelHostViewController::configTagBar() {
  std::vector<std::string> titles;
  for (const auto& channel : channelArray_) titles.push_back(channel.title.value_or(""));
  tagBar_->tagBarWidget_delegate = std::static_pointer_cast<TagBarWidgetProtocol>(sharedThis<Self>());
  tagBar_->creatCategoryViewBySuperViewByTagBarArray(titles, tagBar_->bounds().height(), 0);
  // No channel leaves the host empty: there is no list to select.
  if (!lists_.empty()) tagBar_->selectedTagAtIndex(0);
}

std::shared_ptr<VQMyChannelListViewController> VQMyChannelHostViewController::listAt(size_t index) const {
  return index < lists_.size() ? lists_[index] : nullptr;
}

void VQMyChannelHostViewController::handleTagBarWidgetChangeTag(int index, bool) {
  if (index < 0 || static_cast<size_t>(index) >= lists_.size()) return;
  const double width = scrollView_->bounds().width();
  scrollView_->setContentOffset({width * index, 0}, false);
  auto& list = lists_[static_cast<size_t>(index)];
  list->index = index;
  if (!list->isViewLoaded() || !list->view()->superview()) {
    list->view()->setFrame(scrollView_->bounds());
    scrollView_->addSubview(list->view());
  }
}

void VQMyChannelHostViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (&scrollView == scrollView_.get()) tagBar_->changeTitleLabelByOffSetX(scrollView.contentOffset().x);
}

void VQMyChannelHostViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  if (&scrollView != scrollView_.get()) return;
  const double width = scrollView_->bounds().width();
  if (width <= 0) return;
  tagBar_->selectedTagAtIndex(static_cast<int>(scrollView.contentOffset().x / width));
}

void VQMyChannelHostViewController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) {
  if (!willDecelerate) scrollViewDidEndDecelerating(scrollView);
}

std::vector<std::shared_ptr<ui::ViewController>> VQMyChannelHostViewController::childrenForAppearance() const {
  std::vector<std::shared_ptr<ui::ViewController>> shown;
  for (const auto& list : lists_) {
    if (list->isViewLoaded() && list->view()->superview()) shown.push_back(list);
  }
  return shown;
}
