/*
 * Fetches the solutions to a post by mid and shows them as a strip of tabs over a horizontally
 * paged area, with one detail page per tab. Tabs and pages line up by index in tagsArray_. tabX_
 * and tabWidths_ hold the strip's layout, tabs_ holds only the labels near the visible part of the
 * strip, and pages_ holds the pages created so far. The flow runs requestList, then setTagsArray,
 * then build, then showCurrentPage. showCurrentPage also runs when paging stops, when an animated
 * scroll ends and when a tab is tapped. It works out the page from the scroll offset, hides the
 * previous page and shows the new one.
 */
#include "features/interaction/VQFriendCircleSolutionViewController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "features/interaction/VQFriendCircleSolutionAllCommentsViewController.h"
#include "features/interaction/VQFriendCircleSolutionAllLikesViewController.h"
#include "features/interaction/VQFriendCircleSolutionDetailViewController.h"
#include "features/interaction/VQInteractionRequests.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "widgets/ReachableTabs.h"

namespace {

using Self = VQFriendCircleSolutionViewController;
using Page = VQFriendCircleSolutionDetailViewController;

const gfx::Color kTabColor = gfx::Color::rgb255(114, 114, 114);
const gfx::Color kIndicatorColor = gfx::Color::rgb255(255, 172, 28);
const gfx::Font kTabFont = gfx::Font::systemFont(14);
constexpr double kIndicatorHeight = 3;
constexpr int64_t kMalformedReply = 3840;

}  // namespace

void VQFriendCircleSolutionViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("解决方案");
  // −1 means no page is shown, so the first showCurrentPage has no page to hide.
  selectedIndex_ = -1;
  const gfx::Rect b = view()->bounds();
  tagsScrollView_ = std::make_shared<ui::ScrollView>(gfx::Rect{0, 0, b.width(), kStripHeight});
  tagsScrollView_->setBackgroundColor(gfx::Color::whiteColor());
  // The pages area takes whatever height the strip leaves below itself.
  listsScrollView_ = std::make_shared<ui::ScrollView>(gfx::Rect{0, kStripHeight, b.width(), b.height() - kStripHeight});
  // The pages area's scrolling changes the page; the strip's only brings its tabs.
  listsScrollView_->setDelegate(weakThis<Self>());
  tagsScrollView_->setDelegate(weakThis<Self>());
  view()->addSubview(tagsScrollView_);
  view()->addSubview(listsScrollView_);
  requestList();
}

void VQFriendCircleSolutionViewController::viewWillLayoutSubviews() {
  VQBaseViewController::viewWillLayoutSubviews();
  const gfx::Rect b = view()->bounds();
  tagsScrollView_->setFrame({0, 0, b.width(), kStripHeight});
  // The height is clamped so a view shorter than the strip gets no negative frame.
  listsScrollView_->setFrame({0, kStripHeight, b.width(), std::max(0.0, b.height() - kStripHeight)});
  // A relayout rebuilds the set of visible tabs for the new strip width.
  placeReachableTabs();
}

void VQFriendCircleSolutionViewController::requestList() {
  showActivityIndicatorViewInView();
  base::Value parameters = interactionParameters();
  parameters["mid"] = mid;
  VQNetworking::sharedInstance().POST(
      "moments/getSolutionList", parameters,
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Value& reply) {
        self.hideActivityIndicatorViewInView();
        // A refused reply keeps whatever tabs and pages are already built.
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        const base::Value* data = base::member(reply, "data");
        // No list at all leaves the screen as it is.
        if (!data) return;
        if (!data->is_array()) {
          VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfo("获取的数据不太正确", kMalformedReply));
          return;
        }
        std::vector<base::Value> tags;
        // An entry that is no record names no solution.
        for (const auto& entry : *data) {
          if (entry.is_object()) tags.push_back(entry);
        }
        // Non-record entries are dropped here, so every tag that reaches build is an object.
        self.setTagsArray(std::move(tags));
      }),
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Error& error) {
        self.hideActivityIndicatorViewInView();
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      }));
}

void VQFriendCircleSolutionViewController::setTagsArray(std::vector<base::Value> tags) {
  // Once something is built, a reply equal to the current list is skipped, so the pages keep their
  // state. With nothing built, even an empty list goes through build and shows the placeholder.
  if (!tabX_.empty() && tags == tagsArray_) return;
  tagsArray_ = std::move(tags);
  build();
}

// Detaches every page, clears the strip and resets all layout and selection state, so build always
// starts from nothing.
void VQFriendCircleSolutionViewController::clearPages() {
  for (auto& [index, page] : pages_) {
    if (page->isViewLoaded()) page->view()->removeFromSuperview();
    page->removeFromParentViewController();
  }
  pages_.clear();
  // It iterates a copy of the list, because each removal changes the strip's subviews. The
  // indicator goes too.
  for (auto subview : std::vector<std::shared_ptr<ui::View>>(tagsScrollView_->subviews())) subview->removeFromSuperview();
  tabs_.clear();
  tabX_.clear();
  tabWidths_.clear();
  indicator_.reset();
  selectedIndex_ = -1;
}

void VQFriendCircleSolutionViewController::build() {
  clearPages();
  // With no empty-data view, the empty case just clears the pages.
  auto empty = emptyDataView();
  if (tagsArray_.empty()) {
    // Nothing to address: no tab and no page, the placeholder says so.
    listsScrollView_->setContentSize({0, 0});
    if (empty) empty->showEmptyData();
    return;
  }
  if (empty) empty->hide();
  const double width = view()->bounds().width();
  listsScrollView_->setPagingEnabled(true);
  listsScrollView_->setShowsHorizontalScrollIndicator(false);
  listsScrollView_->setShowsVerticalScrollIndicator(false);
  // One page width per entry: 3 entries at 375 points wide give 1125.
  listsScrollView_->setContentSize({static_cast<double>(tagsArray_.size()) * width, 0});

  tagsScrollView_->setShowsHorizontalScrollIndicator(false);
  tagsScrollView_->setShowsVerticalScrollIndicator(false);
  // Names repeat; each distinct one is measured once.
  std::unordered_map<std::string, double> measured;
  tabX_.reserve(tagsArray_.size());
  tabWidths_.reserve(tagsArray_.size());
  double x = 0;
  for (const auto& entry : tagsArray_) {
    // Each tab is the name's text width plus 20. Equal names share one measurement, and tabs sit
    // end to end: widths 60 and 80 give x = 0 and 60, and a content width of 140.
    auto [known, fresh] = measured.try_emplace(base::stringValue(entry, "name"), 0.0);
    if (fresh) known->second = gfx::TextMetrics::width(known->first, kTabFont) + 20;
    tabX_.push_back(x);
    tabWidths_.push_back(known->second);
    x += known->second;
  }
  tagsScrollView_->setContentSize({x, 0});
  // The indicator starts zero wide; showCurrentPage sizes it under the selected tab.
  indicator_ = std::make_shared<ui::View>(gfx::Rect{0, 0, 0, kIndicatorHeight});
  indicator_->setTag(kIndicatorTag);
  indicator_->setBackgroundColor(kIndicatorColor);
  tagsScrollView_->addSubview(indicator_);
  // The strip is reset to its start before the reachable tabs are placed, so they are taken from
  // the left edge.
  tagsScrollView_->setContentOffset({0, 0}, false);
  placeReachableTabs();

  // The opening page is the first solution by the current user, or else the first page. An empty
  // user id matches nothing.
  const std::string me = VQUserHelper::sharedInstance().currentUserID();
  size_t opening = 0;
  for (size_t i = 0; i < tagsArray_.size(); ++i) {
    if (!me.empty() && base::stringValue(tagsArray_[i], "uid") == me) {
      opening = i;
      break;
    }
  }
  if (opening > 0) {
    // This scroll is animated, so the page is shown when scrollViewDidEndScrollingAnimation fires,
    // not here.
    listsScrollView_->setContentOffset({static_cast<double>(opening) * width, 0}, true);
  } else {
    listsScrollView_->setContentOffset({0, 0}, false);
    showCurrentPage();
  }
}

std::shared_ptr<ui::Label> VQFriendCircleSolutionViewController::makeTab(size_t index) {
  const double height = tagsScrollView_->bounds().height();
  // The frame comes from the layout that build computed. The tag carries the index for the tap.
  auto label = std::make_shared<ui::Label>(gfx::Rect{tabX_[index], 0, tabWidths_[index], height});
  label->setText(base::stringValue(tagsArray_[index], "name"));
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setFont(kTabFont);
  label->setTextColor(kTabColor);
  label->setAutoresizingMask(ui::AutoresizingFlexibleRightMargin);
  label->setTag(static_cast<int>(index));
  label->setUserInteractionEnabled(true);
  label->setAccessibilityLabel("solution tab " + std::to_string(index + 1));
  // The index is captured by value, so the tap still names this tab after the strip scrolls.
  label->setTapAction(guarded<Self>([tag = static_cast<int>(index)](Self& self) { self.tagLabelClick(tag); }));
  return label;
}

void VQFriendCircleSolutionViewController::placeReachableTabs() {
  if (tabX_.empty()) return;
  // ReachableTabs::around gives the index range [first, end) for the strip's offset and width.
  // Labels outside that range are dropped and missing ones are created, so tabs_ never holds the
  // whole list.
  const auto reach = ReachableTabs::around(tabX_, tabWidths_, tagsScrollView_->contentOffset().x,
                                           tagsScrollView_->bounds().width());
  reach.dropOthers(tabs_);
  for (size_t i = reach.first; i < reach.end; ++i) {
    if (tabs_.count(i)) continue;
    auto label = makeTab(i);
    // Under the indicator bar, which stays the strip's last view.
    tagsScrollView_->insertSubview(label, 0);
    tabs_[i] = label;
  }
}

std::shared_ptr<VQFriendCircleSolutionDetailViewController> VQFriendCircleSolutionViewController::pageAt(size_t index) {
  // operator[] inserts an empty slot on the first visit, and the page made here fills it. Each
  // index gets one page, which lives until clearPages.
  auto& page = pages_[index];
  if (page) return page;
  const base::Value& entry = tagsArray_[index];
  page = ui::Storyboard::instantiateAs<Page>(Page::kStoryboard, Page::kIdentifier);
  // If storyboard instantiation gives nothing, the page is constructed directly, so this never
  // returns null.
  if (!page) page = std::make_shared<Page>();
  page->setTitle(base::stringValue(entry, "name"));
  page->sid = base::stringValue(entry, "sid");
  // The page becomes a child now, but its view joins the pages area only in showCurrentPage.
  addChildViewController(page);
  return page;
}

void VQFriendCircleSolutionViewController::scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) {
  if (&scrollView == listsScrollView_.get()) showCurrentPage();
}

void VQFriendCircleSolutionViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  if (&scrollView == listsScrollView_.get()) showCurrentPage();
}

void VQFriendCircleSolutionViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // The strip's own scrolling is no page change: it only brings its tabs.
  if (&scrollView == tagsScrollView_.get()) placeReachableTabs();
}

void VQFriendCircleSolutionViewController::tagLabelClick(int tag) {
  // A tag outside the list is ignored.
  if (tag < 0 || static_cast<size_t>(tag) >= tagsArray_.size()) return;
  // The jump is not animated, so no end-of-scroll callback follows; the page is shown directly.
  listsScrollView_->setContentOffset({static_cast<double>(tag) * view()->bounds().width(), 0}, false);
  showCurrentPage();
}

void VQFriendCircleSolutionViewController::showCurrentPage() {
  if (tabX_.empty()) return;
  const double pageWidth = listsScrollView_->frame().width();
  // The page index is floor(offset / page width), clamped to the last tab. An offset of 760 with
  // width 375 gives floor(2.03) = 2. A zero width gives 0.
  const double position = pageWidth > 0 ? std::floor(listsScrollView_->contentOffset().x / pageWidth) : 0;
  const size_t index = std::min(static_cast<size_t>(std::max(0.0, position)), tabX_.size() - 1);

  // The strip centres the tab, as far as its content allows.
  const double stripWidth = tagsScrollView_->bounds().width();
  const double contentWidth = tagsScrollView_->contentSize().width;
  // The strip centres the tab. A tab at x 300, 80 wide, in a 375-wide strip gives 340 − 187.5 =
  // 152.5, capped at content − strip. A strip wider than its content stays at 0.
  double target = tabX_[index] + tabWidths_[index] / 2 - stripWidth / 2;
  if (target < 0 || contentWidth < stripWidth) {
    target = 0;
  } else {
    target = std::min(target, contentWidth - stripWidth);
  }
  tagsScrollView_->setContentOffset({target, tagsScrollView_->contentOffset().y}, true);

  if (selectedIndex_ >= 0) {
    // The previous page drops its keyboard before the new one is set up. An index with no page is
    // skipped.
    if (auto shown = pages_.find(static_cast<size_t>(selectedIndex_)); shown != pages_.end()) shown->second->hideInView();
  }
  auto page = pageAt(index);
  page->index = static_cast<int64_t>(index);
  page->showInView();
  selectedIndex_ = static_cast<int>(index);

  // The selection shows by the bar alone.
  for (auto& [i, label] : tabs_) label->setTextColor(kTabColor);
  if (indicator_) {
    const double height = tagsScrollView_->bounds().height();
    // The bar is inset 10 points on each side, the same padding that build added to the text: a
    // tab 80 wide at x 60 gets a 60-wide bar at x 70.
    indicator_->setFrame({tabX_[index] + 10, height - kIndicatorHeight, std::max(0.0, tabWidths_[index] - 20), kIndicatorHeight});
  }
  // A page's view is added on its first show only; later shows reuse the view already in place.
  if (!page->view()->superview()) {
    page->view()->setFrame(listsScrollView_->bounds());
    listsScrollView_->addSubview(page->view());
    // A page shown for the first time appears with the screen from now on.
    if (isAppearingOrAppeared()) {
      page->beginAppearanceTransition(true, false);
      page->endAppearanceTransition();
    }
  }
}

std::vector<std::shared_ptr<ui::ViewController>> VQFriendCircleSolutionViewController::childrenForAppearance() const {
  std::vector<std::shared_ptr<ui::ViewController>> shown;
  // Only pages whose views are loaded and attached are listed. A page that has been created but
  // never shown gets no appearance calls.
  for (const auto& [index, page] : pages_) {
    if (page->isViewLoaded() && page->view()->superview()) shown.push_back(page);
  }
  return shown;
}

// Registers the four screens under the storyboard names and identifiers that the instantiateAs
// calls in these files use.
void registerFriendCircleSolutionScreens() {
  using ui::Storyboard;
  Storyboard::registerScreen<VQFriendCircleSolutionViewController>(VQFriendCircleSolutionViewController::kStoryboard,
                                                                   VQFriendCircleSolutionViewController::kIdentifier);
  Storyboard::registerScreen<VQFriendCircleSolutionDetailViewController>(
      VQFriendCircleSolutionDetailViewController::kStoryboard, VQFriendCircleSolutionDetailViewController::kIdentifier);
  Storyboard::registerScreen<VQFriendCircleSolutionAllCommentsViewController>(
      VQFriendCircleSolutionAllCommentsViewController::kStoryboard,
      VQFriendCircleSolutionAllCommentsViewController::kIdentifier);
  Storyboard::registerScreen<VQFriendCircleSolutionAllLikesViewController>(
      VQFriendCircleSolutionAllLikesViewController::kStoryboard,
      VQFriendCircleSolutionAllLikesViewController::kIdentifier);
}
