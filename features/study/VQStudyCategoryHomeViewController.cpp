#include "features/study/VQStudyCategoryHomeViewController.h"

#include <algorithm>
#include <cmath>

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "features/study/VQStudyVideoTitleLabel.h"
#include "platform/ui/Screen.h"

namespace {
double screenWidth() { return ui::Screen::main().bounds().width(); }
}  // namespace

void VQStudyCategoryHomeViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle(model.title.value_or(""));
  const double width = view()->bounds().width();
  tagsScrollView_ = std::make_shared<ui::ScrollView>(gfx::Rect{0, 0, width, kTitleBarHeight});
  tagsScrollView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
  tagsScrollView_->setBackgroundColor(gfx::Color::whiteColor());
  tagsScrollView_->setClipsToBounds(true);
  listsScrollView_ = std::make_shared<ui::ScrollView>(
      gfx::Rect{0, kTitleBarHeight, width, view()->bounds().height() - kTitleBarHeight});
  listsScrollView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  listsScrollView_->setDelegate(sharedThis<VQStudyCategoryHomeViewController>());
  view()->addSubview(tagsScrollView_);
  view()->addSubview(listsScrollView_);
  if (emptyDataView()) view()->bringSubviewToFront(emptyDataView().get());
  setTagsArray({});
  loadData();
}

void VQStudyCategoryHomeViewController::loadData() {
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  using Self = VQStudyCategoryHomeViewController;
  VQNetworking::sharedInstance().POST(
      model.ca.value_or(""), parameters,
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Value& reply) { self.handleReply(reply); }),
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Error& error) { self.handleFailure(error); }));
}

void VQStudyCategoryHomeViewController::handleReply(const base::Value& reply) {
  if (base::intValue(reply, "code") != 200) {
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    showFailedToLoad();
    return;
  }
  if (emptyDataView()) emptyDataView()->hide();
  std::vector<VQStudyCategoryModel> tags;
  if (const base::Value* data = base::member(reply, "data")) tags = base::modelsFromArray<VQStudyCategoryModel>(*data);
  if (tags.empty()) {
    if (auto placeholder = emptyDataView()) {
      placeholder->singleTapRecognizerBlock = nullptr;
      placeholder->showEmptyData();
    }
    return;
  }
  setTagsArray(tags);
}

void VQStudyCategoryHomeViewController::handleFailure(const base::Error& error) {
  if (!tagsArray_.empty()) {
    VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
    return;
  }
  showFailedToLoad();
}

void VQStudyCategoryHomeViewController::showFailedToLoad() {
  auto placeholder = emptyDataView();
  if (!placeholder) return;
  placeholder->singleTapRecognizerBlock = bind(&VQStudyCategoryHomeViewController::loadData);
  view()->bringSubviewToFront(placeholder.get());
  placeholder->showFailedToLoad();
}

void VQStudyCategoryHomeViewController::setTagsArray(const std::vector<VQStudyCategoryModel>& tags) {
  if (tags.empty() || tags == tagsArray_) return;
  tagsArray_ = tags;
  configureViews();
}

std::vector<std::shared_ptr<VQStudyListViewController>> VQStudyCategoryHomeViewController::lists() const {
  std::vector<std::shared_ptr<VQStudyListViewController>> found;
  for (const auto& child : childViewControllers()) {
    if (auto list = std::dynamic_pointer_cast<VQStudyListViewController>(child)) found.push_back(list);
  }
  return found;
}

std::shared_ptr<VQStudyVideoTitleLabel> VQStudyCategoryHomeViewController::titleLabel(size_t index) const {
  for (const auto& subview : tagsScrollView_->subviews()) {
    auto label = std::dynamic_pointer_cast<VQStudyVideoTitleLabel>(subview);
    if (label && label->tag() == static_cast<int>(index)) return label;
  }
  return nullptr;
}

void VQStudyCategoryHomeViewController::configureViews() {
  // A changed list of categories starts the bar and the pages over.
  for (const auto& list : lists()) {
    if (list->isViewLoaded()) list->view()->removeFromSuperview();
    list->removeFromParentViewController();
  }
  tagsScrollView_->removeAllSubviews();
  const double width = screenWidth();
  listsScrollView_->setPagingEnabled(true);
  listsScrollView_->setContentSize({static_cast<double>(tagsArray_.size()) * width, 0});
  listsScrollView_->setShowsHorizontalScrollIndicator(false);
  listsScrollView_->setShowsVerticalScrollIndicator(false);
  listsScrollView_->setContentOffset({0, 0});
  addControllers();
  tagsScrollView_->setShowsHorizontalScrollIndicator(false);
  tagsScrollView_->setShowsVerticalScrollIndicator(false);
  addTitles();
  scrollViewDidEndScrollingAnimation(*listsScrollView_);
}

void VQStudyCategoryHomeViewController::addControllers() {
  for (const auto& category : tagsArray_) {
    auto list = makeList();
    if (!list) continue;
    list->setTitle(category.title.value_or(""));
    list->model = category;
    addChildViewController(list);
  }
}

void VQStudyCategoryHomeViewController::addTitles() {
  const double barHeight = tagsScrollView_->bounds().height();
  float x = kTitleGap;
  for (size_t i = 0; i < tagsArray_.size(); ++i) {
    auto label = std::make_shared<VQStudyVideoTitleLabel>(tagsArray_[i].title.value_or(""));
    label->setFrame({x, 0, label->titleSize().width, barHeight});
    label->setTag(static_cast<int>(i));
    label->setUserInteractionEnabled(true);
    const int index = static_cast<int>(i);
    label->setTapAction(guarded<VQStudyCategoryHomeViewController>(
        [index](VQStudyCategoryHomeViewController& self) { self.tagLabelClick(index); }));
    tagsScrollView_->addSubview(label);
    x = static_cast<float>(label->frame().maxX() + kTitleGap);
  }
  auto underline = std::make_shared<ui::View>();
  underline->setTag(kUnderlineTag);
  underline->setBackgroundColor(VQColor::themeColor());
  underline->setFrame({0, barHeight - 3, 0, 3});
  tagsScrollView_->addSubview(underline);
  tagsScrollView_->setContentSize({x, 0});
}

void VQStudyCategoryHomeViewController::tagLabelClick(int index) {
  listsScrollView_->setContentOffset({index * listsScrollView_->bounds().width(), 0}, false);
  scrollViewDidEndScrollingAnimation(*listsScrollView_);
}

void VQStudyCategoryHomeViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  scrollViewDidEndScrollingAnimation(scrollView);
}

void VQStudyCategoryHomeViewController::scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) {
  if (&scrollView != listsScrollView_.get() || tagsArray_.empty()) return;
  const double pageWidth = scrollView.bounds().width();
  if (pageWidth <= 0) return;
  const auto pages = lists();
  const double page = std::floor(scrollView.contentOffset().x / pageWidth);
  const size_t index = std::min(pages.size() - 1, static_cast<size_t>(std::max(0.0, page)));
  if (pages.empty()) return;

  auto selected = titleLabel(index);
  if (selected) {
    const double barWidth = tagsScrollView_->bounds().width();
    const double contentWidth = tagsScrollView_->contentSize().width;
    double target = selected->center().x - barWidth / 2;
    if (target < 0 || contentWidth < barWidth) {
      target = 0;
    } else {
      target = std::min(target, contentWidth - barWidth);
    }
    tagsScrollView_->setContentOffset({target, tagsScrollView_->contentOffset().y}, true);
  }
  pages[index]->index = static_cast<long>(index);
  for (const auto& subview : tagsScrollView_->subviews()) {
    auto label = std::dynamic_pointer_cast<VQStudyVideoTitleLabel>(subview);
    if (!label) continue;
    label->setScale(label->tag() == static_cast<int>(index) ? 1 : 0);
  }
  if (selected) {
    if (auto underline = tagsScrollView_->viewWithTag(kUnderlineTag)) {
      const gfx::Rect to{selected->frame().x(), underline->frame().y(), selected->frame().width(), selected->frame().height()};
      ui::View::animate(0.35, [underline, to] { underline->setFrame(to); });
    }
  }
  auto& list = pages[index];
  if (!list->view()->superview()) {
    list->view()->setFrame(scrollView.bounds());
    scrollView.addSubview(list->view());
  }
}

void VQStudyCategoryHomeViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (&scrollView != listsScrollView_.get()) return;
  const double pageWidth = scrollView.bounds().width();
  if (pageWidth <= 0) return;
  const double v = std::fabs(scrollView.contentOffset().x / pageWidth);
  const auto i = static_cast<size_t>(std::floor(v));
  const double f = v - static_cast<double>(i);
  if (auto current = titleLabel(i)) current->setScale(1 - f);
  if (auto next = titleLabel(i + 1)) next->setScale(f);
}
