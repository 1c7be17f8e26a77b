/*
 * Lays out one tab per title. If the measured titles plus their gaps fit the available width,
 * every tab is placed directly in the bar. Otherwise the tabs go into a horizontal scroll view,
 * and only those that placeReachableTabs keeps in reach exist as views. A selection, whether
 * tapped or set through selectedTagAtIndex, runs through handleTagBar. That path centres the tab,
 * tells the host, resets every made tab to the unselected look, and gives the selected tab the
 * selected look. tabsRestored_ and tabsHidden_ remember the last styling, so that tabs made later
 * by scrolling match the rest.
 */
#include "widgets/TagBarWidget.h"

#include <cmath>
#include <string_view>
#include <unordered_map>

#include "core/ui/theme/CalculateLabelSizeUtil.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/ReachableTabs.h"

namespace {

// The screen width serves both as the width available to the bar and as the page width for the
// title blending.
double screenWidth() { return ui::Screen::main().bounds().width(); }

gfx::Color barBackground() { return gfx::Color::rgb255(243, 243, 243); }

double measuredTitleWidth(const std::string& title) {
  return CalculateLabelSizeUtil::calculateHorizontalSizeWithText(title, TagBar::kTitleFontSize, TagBar::kTitleHeight)
      .width;
}

}  // namespace

TagBarWidget::TagBarWidget(const gfx::Rect& frame) : View(frame) { applyDefaults(); }

void TagBarWidget::awakeFromNib() { applyDefaults(); }

void TagBarWidget::applyDefaults() {
  edgeSpace = 15;
  middleSpace = 15;
  isHypodispersion = true;
  setBackgroundColor(barBackground());
  setUserInteractionEnabled(true);
}

void TagBarWidget::creatCategoryViewBySuperViewByTagBarArray(const std::vector<std::string>& titles,
                                                             double tagHeight, unsigned tagBarType) {
  tagBarArray = titles;
  tagHeight_ = tagHeight;
  if (tagBarType == TagBarTypeWithEditButton) {
    // Reserves the right-hand 50 pt for the "+" button.
    tagBarShowLength_ = screenWidth() - kEditButtonWidth;
    creatEditButton();
  } else {
    tagBarShowLength_ = screenWidth();
  }
  // Must run before either layout, because both read tabWidths_ and totalTagLength_.
  judgeIsTagEnough();
  if (isTagArrayLongEnough_) {
    layoutScrollingTags();
  } else {
    layoutShortTags();
  }
  creatBorderShadow(tagBarType);
}

void TagBarWidget::judgeIsTagEnough() {
  // Servers repeat titles; each distinct one is measured once.
  std::unordered_map<std::string_view, double> measured;
  tabWidths_.clear();
  tabWidths_.reserve(tagBarArray.size());
  totalTagLength_ = 0;
  for (const auto& title : tagBarArray) {
    auto [entry, fresh] = measured.try_emplace(title, 0.0);
    if (fresh) entry->second = measuredTitleWidth(title);
    tabWidths_.push_back(entry->second);
    totalTagLength_ += entry->second;
  }
  const size_t n = tagBarArray.size();
  // No titles means no gaps, and an empty bar fits.
  const double gaps = n == 0 ? 0 : 2 * edgeSpace + double(n - 1) * middleSpace;
  isTagArrayLongEnough_ = n > 0 && totalTagLength_ + gaps > tagBarShowLength_;
}

std::shared_ptr<TagBar> TagBarWidget::makeTab(size_t index) {
  auto tab = TagBar::getInstance();
  if (!tab) return nullptr;
  tab->nameString = tagBarArray[index];
  tab->tagBar_delegate = sharedThis<TagBarWidget>();
  tab->initIndex(kFirstTabTag + int(index));
  tab->refreshView();
  // Replaces the frame that refreshView set, using the x and width precomputed by the layout and
  // the bar's tag height.
  tab->setFrame({tabX_[index], 0, tabWidths_[index], tagHeight_});
  // A tab made after a selection takes the look its neighbours were given.
  if (tabsRestored_) {
    const bool selected = int(index) == selectedIndex;
    tab->setTitleLabelWithRatio(selected ? 0 : 1);
    // The selected title goes on to pure red, which matches what handleTagBar gives it.
    if (auto title = tab->tagBarName.lock(); title && selected) title->setTextColor(gfx::Color::rgba(1, 0, 0, 1));
  }
  tab->setHidden(tabsHidden_);
  // Indexed by title position, which is the tag minus 1000.
  tabs_[index] = tab;
  return tab;
}

void TagBarWidget::layoutShortTags() {
  const size_t n = tagBarArray.size();
  if (n == 0) return;
  const double free = tagBarShowLength_ - totalTagLength_;
  double x = 0;
  double gap = 0;
  if (isHypodispersion) {
    // Free space is split into n+1 equal gaps, with both edges included. For example, 120 pt free
    // across 3 tabs gives a gap of 30 and x values of 30, 120 and 210.
    gap = free / double(n + 1);
    x = gap;
  } else {
    x = edgeSpace;
    // The outer tabs sit 15 pt from the edges and the rest of the free space goes between them.
    // For example, 120 pt free across 3 tabs gives a gap of 45 and x values of 15, 120 and 225. A
    // single tab sits at 15.
    gap = n > 1 ? (free - 2 * edgeSpace) / double(n - 1) : 0;
  }
  tabX_.clear();
  for (size_t i = 0; i < n; ++i) {
    tabX_.push_back(x);
    x += tabWidths_[i] + gap;
  }
  // All of them fit on the screen.
  for (size_t i = 0; i < n; ++i) {
    if (auto tab = makeTab(i)) addSubview(tab);
  }
}

void TagBarWidget::layoutScrollingTags() {
  auto scroll = std::make_shared<ui::ScrollView>(
      gfx::Rect{bounds().x(), bounds().y(), tagBarShowLength_, bounds().height()});
  scroll->setDelegate(sharedThis<TagBarWidget>());
  scroll->setUserInteractionEnabled(true);
  scroll->setShowsHorizontalScrollIndicator(false);
  addSubview(scroll);
  tagBarScroView_ = scroll;

  tagBarLength_ = 0;
  tabX_.clear();
  tabX_.reserve(tagBarArray.size());
  tagBarOffsetXArray.clear();
  tagBarOffsetXArray.reserve(tagBarArray.size());
  for (size_t i = 0; i < tagBarArray.size(); ++i) {
    // Produces the same gaps as judgeIsTagEnough, so the content length equals totalTagLength_
    // plus the gaps and is longer than the visible width.
    tagBarLength_ += i == 0 ? edgeSpace : middleSpace;
    tabX_.push_back(tagBarLength_);
    tagBarOffsetXArray.push_back(float(tagBarLength_));
    tagBarLength_ += tabWidths_[i];
  }
  tagBarLength_ += edgeSpace;
  scroll->setContentSize({tagBarLength_, tagHeight_});
  // Makes the tabs for offset 0 right away; later scrolls keep the set of made tabs current
  // through scrollViewDidScroll.
  placeReachableTabs();
}

void TagBarWidget::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (&scrollView == tagBarScroView_.get()) placeReachableTabs();
}

void TagBarWidget::placeReachableTabs() {
  if (!tagBarScroView_) return;
  const auto reach = ReachableTabs::around(tabX_, tabWidths_, tagBarScroView_->contentOffset().x, tagBarShowLength_);
  reach.dropOthers(tabs_);
  // Only indices in the reach range that have no tab yet are made. The new tabs go into the scroll
  // content, not into the bar itself.
  for (size_t i = reach.first; i < reach.end; ++i) {
    if (tabs_.count(i)) continue;
    if (auto tab = makeTab(i)) tagBarScroView_->addSubview(tab);
  }
}

void TagBarWidget::creatEditButton() {
  auto button = ui::Button::make(ui::ButtonType::Custom);
  button->setFrame({screenWidth() - kEditButtonWidth, 0, kEditButtonWidth, frame().height()});
  button->setBackgroundColor(barBackground());
  button->setTitle("+", ui::ControlStateNormal);
  button->setTitleColor(gfx::Color::rgb255(92, 167, 170), ui::ControlStateNormal);
  button->addTarget(sharedThis<TagBarWidget>(), &TagBarWidget::editBtnClick, ui::ControlEventTouchUpInside);
  addSubview(button);
  editButton_ = button;
}

void TagBarWidget::creatBorderShadow(unsigned tagBarType) {
  const double height = frame().height();
  auto left = std::make_shared<ui::ImageView>(gfx::Rect{0, 0, kMaskWidth, height});
  left->setImageNamed("information_icon_透明遮罩-left");
  addSubview(left);

  // The right mask sits against the edge of the tab area, to the left of the "+" button when there
  // is one.
  const double rightEdge = tagBarType == TagBarTypeWithEditButton ? screenWidth() - kEditButtonWidth : screenWidth();
  auto right = std::make_shared<ui::ImageView>(gfx::Rect{rightEdge - kMaskWidth, 0, kMaskWidth, height});
  right->setImageNamed("information_icon_透明遮罩-right");
  addSubview(right);
}

bool TagBarWidget::hasTab(int tag) const {
  // The range check comes before the unsigned cast, so tags below 1000 never wrap around to huge
  // indices.
  return tag >= kFirstTabTag && size_t(tag - kFirstTabTag) < tagBarArray.size();
}

std::shared_ptr<TagBar> TagBarWidget::tabWithTag(int tag) {
  if (!hasTab(tag)) return nullptr;
  auto it = tabs_.find(size_t(tag - kFirstTabTag));
  // Returns null both for tags outside the title range and for tabs that currently exist only as
  // data.
  return it == tabs_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<TagBar>> TagBarWidget::allTabs() {
  std::vector<std::shared_ptr<TagBar>> tabs;
  tabs.reserve(tabs_.size());
  // Comes out in index order, because tabs_ is an ordered map.
  for (const auto& [index, tab] : tabs_) tabs.push_back(tab);
  return tabs;
}

// Passes no tab view; handleTagBar works from the tag alone.
void TagBarWidget::selectedTagAtIndex(int index) { handleTagBar(kFirstTabTag + index, nullptr); }

void TagBarWidget::handleTagBar(int tag, TagBar* lpView) {
  // A tag without a title would select a category that does not exist (and has no place to centre).
  if (!hasTab(tag)) return;
  const int index = tag - kFirstTabTag;
  changeLineStatus(tag);
  if (auto delegate = tagBarWidget_delegate.lock()) delegate->handleTagBarWidgetChangeTag(index, false);
  selectedIndex = index;
  // Marks the bar restored and puts every made tab in the unselected look before the selected one
  // is drawn.
  restoreTextSizeAndColor();
  // For index 2 on a 320 pt screen the offset is 640, which gives page 2 with fraction 0. Tab 1002
  // gets the selected look and tab 1003 the unselected one.
  changeTitleLabelByOffSetX(double(index) * screenWidth());
  if (auto tab = tabWithTag(tag)) {
    if (auto title = tab->tagBarName.lock()) title->setTextColor(gfx::Color::rgba(1, 0, 0, 1));
  }
}

void TagBarWidget::changeLineStatus(int tag) {
  if (isTagArrayLongEnough_ && hasTab(tag)) makeTagBarHorizontalCenter(size_t(tag - kFirstTabTag));
}

void TagBarWidget::makeTagBarHorizontalCenter(size_t index) {
  if (!tagBarScroView_ || index >= tabX_.size()) return;
  // Left x of the offset that centres the tab. For example, a tab at x 400 and 80 pt wide in a 320
  // pt bar gives 400 − 120 = 280.
  const double centred = tabX_[index] - (tagBarShowLength_ - tabWidths_[index]) / 2;
  const double max = tagBarLength_ - tagBarShowLength_;
  double x = centred;
  // Clamped to 0 and to the last offset, so that near either end the bar does not scroll past its
  // content.
  if (centred <= 0) {
    x = 0;
  } else if (centred >= max) {
    x = max;
  }
  tagBarScroView_->setContentOffset({x, 0}, true);
}

void TagBarWidget::changeTitleLabelByOffSetX(double offsetX) {
  const double width = screenWidth();
  // Finds the page the offset is in and how far it has moved towards the next one. For example,
  // 480 on a 320 pt screen gives page 1 and fraction 0.5. A bounce to −32 gives page −1 and
  // fraction 0.9, so only tab 1000 changes, to ratio 0.1.
  const float page = std::floor(float(offsetX) / float(width));
  const double fraction = (offsetX - double(page) * width) / width;
  const int tag = kFirstTabTag + int(page);
  // The page being left turns unselected as the fraction grows, while the next page's tab turns
  // selected, 1 − fraction.
  if (auto leaving = tabWithTag(tag)) leaving->setTitleLabelWithRatio(fraction);
  if (auto entering = tabWithTag(tag + 1)) entering->setTitleLabelWithRatio(1 - fraction);
}

void TagBarWidget::restoreTextSizeAndColor() {
  tabsRestored_ = true;
  for (auto& tab : allTabs()) tab->setTitleLabelWithRatio(1);
}

void TagBarWidget::hideTagBar() {
  // The flag keeps tabs made later hidden as well.
  tabsHidden_ = true;
  for (auto& tab : allTabs()) tab->setHidden(true);
}

void TagBarWidget::showTagBar() {
  tabsHidden_ = false;
  for (auto& tab : allTabs()) tab->setHidden(false);
}

void TagBarWidget::cleanLineStatus() {
  for (auto& tab : allTabs()) {
    // Acts only on tabs that exist as views now.
    if (auto line = tab->tagBarLine.lock()) line->setHidden(true);
  }
}

void TagBarWidget::editBtnClick(ui::Control&) {
  if (auto delegate = tagBarWidget_delegate.lock()) delegate->handleTagBarWidgetEditBtnClick();
}
