/*
 * Builds a category home from the categories that the tile's `ca` path returns. It puts a bar of
 * titles above a horizontally paging area with one list per category. A reply with categories
 * calls setTagsArray, and then configureViews drops the old lists, rebuilds the title positions
 * and selects page 0. Both scroll views report to this controller, and each callback first checks
 * which scroll view moved. The titles, the underline and the lazily made lists are all driven by
 * the page area's offset. Title views and lists are kept in index-keyed maps, so only some indices
 * have views.
 */
#include "features/study/VQStudyCategoryHomeViewController.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "features/study/VQStudyVideoTitleLabel.h"
#include "platform/ui/Screen.h"
#include "widgets/ReachableTabs.h"

namespace {
// Page widths in configureViews come from the main screen's width, not from the view's bounds.
double screenWidth() { return ui::Screen::main().bounds().width(); }
}  // namespace

void VQStudyCategoryHomeViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle(model.title.value_or(""));
  const double width = view()->bounds().width();
  // The title bar spans the view's width at the top and is kTitleBarHeight high. The page area
  // fills the rest below it.
  tagsScrollView_ = std::make_shared<ui::ScrollView>(gfx::Rect{0, 0, width, kTitleBarHeight});
  tagsScrollView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
  tagsScrollView_->setBackgroundColor(gfx::Color::whiteColor());
  tagsScrollView_->setClipsToBounds(true);
  // Setting this controller as delegate of both scroll views routes their scroll callbacks to the
  // handlers below.
  tagsScrollView_->setDelegate(sharedThis<VQStudyCategoryHomeViewController>());
  listsScrollView_ = std::make_shared<ui::ScrollView>(
      gfx::Rect{0, kTitleBarHeight, width, view()->bounds().height() - kTitleBarHeight});
  listsScrollView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  listsScrollView_->setDelegate(sharedThis<VQStudyCategoryHomeViewController>());
  view()->addSubview(tagsScrollView_);
  view()->addSubview(listsScrollView_);
  // Keeps the placeholder above both scroll views just added.
  if (emptyDataView()) view()->bringSubviewToFront(emptyDataView().get());
  setTagsArray({});
  loadData();
}

void VQStudyCategoryHomeViewController::loadData() {
  base::Value parameters = base::Value::object();
  // The token is always sent, as an empty string when the user is signed out.
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  using Self = VQStudyCategoryHomeViewController;
  VQNetworking::sharedInstance().POST(
      model.ca.value_or(""), parameters,
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Value& reply) { self.handleReply(reply); }),
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Error& error) { self.handleFailure(error); }));
}

void VQStudyCategoryHomeViewController::handleReply(const base::Value& reply) {
  // Any code other than 200 shows the reply's "msg" and the retryable failure placeholder.
  if (base::intValue(reply, "code") != 200) {
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    showFailedToLoad();
    return;
  }
  if (emptyDataView()) emptyDataView()->hide();
  std::vector<VQStudyCategoryModel> tags;
  if (const base::Value* data = base::member(reply, "data")) tags = base::modelsFromArray<VQStudyCategoryModel>(*data);
  // An empty category list shows the empty placeholder with its tap cleared, so tapping does not
  // retry.
  if (tags.empty()) {
    if (auto placeholder = emptyDataView()) {
      placeholder->singleTapRecognizerBlock = nullptr;
      placeholder->showEmptyData();
    }
    return;
  }
  // If the list equals the one already shown, nothing is rebuilt.
  setTagsArray(tags);
}

void VQStudyCategoryHomeViewController::handleFailure(const base::Error& error) {
  // With categories already on screen, a failed reload keeps them and only shows the error.
  if (!tagsArray_.empty()) {
    VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
    return;
  }
  showFailedToLoad();
}

void VQStudyCategoryHomeViewController::showFailedToLoad() {
  auto placeholder = emptyDataView();
  if (!placeholder) return;
  // Tapping the failure placeholder runs loadData again.
  placeholder->singleTapRecognizerBlock = bind(&VQStudyCategoryHomeViewController::loadData);
  view()->bringSubviewToFront(placeholder.get());
  placeholder->showFailedToLoad();
}

void VQStudyCategoryHomeViewController::setTagsArray(const std::vector<VQStudyCategoryModel>& tags) {
  // Skipping an identical list keeps the made lists and the current page. Rebuilding would drop
  // them and go back to page 0.
  if (tags.empty() || tags == tagsArray_) return;
  tagsArray_ = tags;
  configureViews();
}

std::shared_ptr<VQStudyListViewController> VQStudyCategoryHomeViewController::listAt(size_t index) const {
  auto it = lists_.find(index);
  return it == lists_.end() ? nullptr : it->second;
}

std::shared_ptr<VQStudyVideoTitleLabel> VQStudyCategoryHomeViewController::titleLabel(size_t index) const {
  auto it = titles_.find(index);
  return it == titles_.end() ? nullptr : it->second;
}

// The order matters: lists are cleared, then titles are rebuilt with the underline, then page 0 is
// selected. Selection needs titleX_, titleWidths_ and the underline to exist.
void VQStudyCategoryHomeViewController::configureViews() {
  const double width = screenWidth();
  listsScrollView_->setPagingEnabled(true);
  // One page per category. For example, 4 categories on a 375-wide screen give a 1500-wide
  // content.
  listsScrollView_->setContentSize({static_cast<double>(tagsArray_.size()) * width, 0});
  listsScrollView_->setShowsHorizontalScrollIndicator(false);
  listsScrollView_->setShowsVerticalScrollIndicator(false);
  listsScrollView_->setContentOffset({0, 0});
  addControllers();
  tagsScrollView_->setShowsHorizontalScrollIndicator(false);
  tagsScrollView_->setShowsVerticalScrollIndicator(false);
  addTitles();
  // The offset was just reset to 0, so this selects page 0 and makes its list.
  scrollViewDidEndScrollingAnimation(*listsScrollView_);
}

void VQStudyCategoryHomeViewController::addControllers() {
  // A changed list of categories starts the pages over; each list is made when its page is first
  // selected (madeList).
  for (const auto& [index, list] : lists_) {
    // Only a list whose view was loaded has a view to take out of the page area.
    if (list->isViewLoaded()) list->view()->removeFromSuperview();
    list->removeFromParentViewController();
  }
  lists_.clear();
}

std::shared_ptr<VQStudyListViewController> VQStudyCategoryHomeViewController::madeList(size_t index) {
  // Returns the existing list for this index. Callers pass an index below tagsArray_.size().
  if (auto list = listAt(index)) return list;
  auto list = makeList();
  // If the subclass cannot instantiate the list, there is no page, and the caller stops there.
  if (!list) return nullptr;
  const auto& category = tagsArray_[index];
  list->setTitle(category.title.value_or(""));
  list->model = category;
  // Adds the list as a child controller. The caller puts its view into the page area.
  addChildViewController(list);
  lists_[index] = list;
  return list;
}

void VQStudyCategoryHomeViewController::addTitles() {
  for (const auto& [index, label] : titles_) label->removeFromSuperview();
  titles_.clear();
  tagsScrollView_->removeAllSubviews();
  tagsScrollView_->setContentOffset({0, 0});
  // Servers repeat titles; each distinct one is measured once.
  std::unordered_map<std::string_view, double> measured;
  // Positions are kept for every category, even those without a title view, so centring and reach
  // checks need no views.
  titleX_.assign(tagsArray_.size(), 0);
  titleWidths_.assign(tagsArray_.size(), 0);
  // Titles are laid out left to right with kTitleGap before each one. With widths 40 and 60,
  // titleX_ is 18 and 76, and the final x (content width) is 154.
  float x = kTitleGap;
  for (size_t i = 0; i < tagsArray_.size(); ++i) {
    const std::string& title = tagsArray_[i].title ? *tagsArray_[i].title : std::string();
    auto [entry, fresh] = measured.try_emplace(title, 0.0);
    if (fresh) entry->second = VQStudyVideoTitleLabel::sizeOfTitle(title).width;
    titleX_[i] = x;
    titleWidths_[i] = entry->second;
    x = static_cast<float>(x + entry->second + kTitleGap);
  }
  const double barHeight = tagsScrollView_->bounds().height();
  underline_ = std::make_shared<ui::View>();
  underline_->setTag(kUnderlineTag);
  underline_->setBackgroundColor(VQColor::themeColor());
  // The underline starts with zero width, 3 high at the bar's bottom edge. It gets its place when
  // a page is selected.
  underline_->setFrame({0, barHeight - 3, 0, 3});
  tagsScrollView_->addSubview(underline_);
  tagsScrollView_->setContentSize({x, 0});
  // Makes only the titles near the bar's visible part.
  placeReachableTitles();
}

std::shared_ptr<VQStudyVideoTitleLabel> VQStudyCategoryHomeViewController::makeTitle(size_t index) {
  auto label = std::make_shared<VQStudyVideoTitleLabel>(tagsArray_[index].title.value_or(""));
  label->setFrame({titleX_[index], 0, titleWidths_[index], tagsScrollView_->bounds().height()});
  // The tag and the captured index both equal the category index, so a tap selects that page.
  label->setTag(static_cast<int>(index));
  label->setUserInteractionEnabled(true);
  const int tag = static_cast<int>(index);
  label->setTapAction(guarded<VQStudyCategoryHomeViewController>(
      [tag](VQStudyCategoryHomeViewController& self) { self.tagLabelClick(tag); }));
  // Scale 1 marks the selected title and 0 the others, matching what the selection handler sets.
  label->setScale(index == selected_ ? 1 : 0);
  // The underline stays the bar's last view.
  tagsScrollView_->insertSubviewBelow(label, underline_.get());
  titles_[index] = label;
  return label;
}

void VQStudyCategoryHomeViewController::placeReachableTitles() {
  // With no categories laid out there is nothing to reach.
  if (titleX_.empty()) return;
  const auto reach = ReachableTabs::around(titleX_, titleWidths_, tagsScrollView_->contentOffset().x,
                                           tagsScrollView_->bounds().width());
  reach.dropOthers(titles_);
  // Titles in [first, end) that already exist are kept. Missing ones are made.
  for (size_t i = reach.first; i < reach.end; ++i) {
    if (!titles_.count(i)) makeTitle(i);
  }
}

void VQStudyCategoryHomeViewController::tagLabelClick(int index) {
  // The jump is not animated, so no end-of-animation callback comes, and selection runs directly.
  listsScrollView_->setContentOffset({index * listsScrollView_->bounds().width(), 0}, false);
  scrollViewDidEndScrollingAnimation(*listsScrollView_);
}

void VQStudyCategoryHomeViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  // The end of a swipe goes through the same selection as a title tap.
  scrollViewDidEndScrollingAnimation(scrollView);
}

void VQStudyCategoryHomeViewController::scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) {
  if (&scrollView != listsScrollView_.get() || tagsArray_.empty()) return;
  const double pageWidth = scrollView.bounds().width();
  if (pageWidth <= 0) return;
  // The page is the whole number of page widths scrolled, clamped to a valid index. For example,
  // offset 800 over width 375 gives 2.13, so page 2.
  const double page = std::floor(scrollView.contentOffset().x / pageWidth);
  const size_t index = std::min(tagsArray_.size() - 1, static_cast<size_t>(std::max(0.0, page)));
  selected_ = index;

  // Centre title i: its place is known whether or not its view is made; scrolling the bar makes
  // the titles it brings into reach.
  const double barWidth = tagsScrollView_->bounds().width();
  const double contentWidth = tagsScrollView_->contentSize().width;
  // Centres the title under the bar's middle, clamped to the content. For example, x 300, width 60
  // and bar 375 give 300 + 30 - 187.5 = 142.5. A content narrower than the bar stays at 0.
  double target = titleX_[index] + titleWidths_[index] / 2 - barWidth / 2;
  if (target < 0 || contentWidth < barWidth) {
    target = 0;
  } else {
    target = std::min(target, contentWidth - barWidth);
  }
  tagsScrollView_->setContentOffset({target, tagsScrollView_->contentOffset().y}, true);
  for (const auto& [i, label] : titles_) label->setScale(i == index ? 1 : 0);
  // The underline moves only when the selected title has a view. It slides to that title's x and
  // width and keeps its own y.
  if (auto selected = titleLabel(index); selected && underline_) {
    const gfx::Rect to{selected->frame().x(), underline_->frame().y(), selected->frame().width(), selected->frame().height()};
    ui::View::animate(0.35, [underline = underline_, to] { underline->setFrame(to); });
  }
  auto list = madeList(index);
  if (!list) return;
  // Each selection tells the list which page it is.
  list->index = static_cast<long>(index);
  // A list's view is added once, framed to the page area's bounds when its page is first selected.
  if (!list->view()->superview()) {
    list->view()->setFrame(scrollView.bounds());
    scrollView.addSubview(list->view());
  }
}

void VQStudyCategoryHomeViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (&scrollView == tagsScrollView_.get()) {
    // Moving the bar itself only changes which title views exist.
    placeReachableTitles();
    return;
  }
  if (&scrollView != listsScrollView_.get()) return;
  const double pageWidth = scrollView.bounds().width();
  if (pageWidth <= 0) return;
  // The fraction through the current page sets the emphasis of the two titles it lies between. For
  // example, offset 562.5 over width 375 gives 1.5, so titles 1 and 2 both get 0.5. A bounce to
  // -75 gives 0.2 through fabs, so title 0 gets 0.8 and title 1 gets 0.2.
  const double v = std::fabs(scrollView.contentOffset().x / pageWidth);
  const auto i = static_cast<size_t>(std::floor(v));
  const double f = v - static_cast<double>(i);
  // Titles without a view are skipped. They get their scale when they are made.
  if (auto current = titleLabel(i)) current->setScale(1 - f);
  if (auto next = titleLabel(i + 1)) next->setScale(f);
}
