#include "widgets/TagBarWidget.h"

#include <cmath>

#include "core/ui/theme/CalculateLabelSizeUtil.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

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
  if (tagBarType == TagBarTypeWithEditButton) {
    tagBarShowLength_ = screenWidth() - kEditButtonWidth;
    creatEditButton();
  } else {
    tagBarShowLength_ = screenWidth();
  }
  judgeIsTagEnough();
  if (isTagArrayLongEnough_) {
    layoutScrollingTags(tagHeight);
  } else {
    layoutShortTags(tagHeight);
  }
  creatBorderShadow(tagBarType);
}

void TagBarWidget::judgeIsTagEnough() {
  for (const auto& title : tagBarArray) totalTagLength_ += measuredTitleWidth(title);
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
  return tab;
}

void TagBarWidget::layoutShortTags(double tagHeight) {
  const size_t n = tagBarArray.size();
  if (n == 0) return;
  const double free = tagBarShowLength_ - totalTagLength_;
  double x = 0;
  double gap = 0;
  if (isHypodispersion) {
    gap = free / double(n + 1);
    x = gap;
  } else {
    x = edgeSpace;
    gap = n > 1 ? (free - 2 * edgeSpace) / double(n - 1) : 0;
  }
  for (size_t i = 0; i < n; ++i) {
    auto tab = makeTab(i);
    if (!tab) continue;
    const double width = tab->frame().width();
    tab->setFrame({x, 0, width, tagHeight});
    addSubview(tab);
    x += width + gap;
  }
}

void TagBarWidget::layoutScrollingTags(double tagHeight) {
  auto scroll = std::make_shared<ui::ScrollView>(
      gfx::Rect{bounds().x(), bounds().y(), tagBarShowLength_, bounds().height()});
  scroll->setDelegate(sharedThis<TagBarWidget>());
  scroll->setUserInteractionEnabled(true);
  scroll->setShowsHorizontalScrollIndicator(false);
  addSubview(scroll);
  tagBarScroView_ = scroll;

  tagBarLength_ = 0;
  tagBarOffsetXArray.clear();
  for (size_t i = 0; i < tagBarArray.size(); ++i) {
    auto tab = makeTab(i);
    if (!tab) continue;
    tagBarLength_ += i == 0 ? edgeSpace : middleSpace;
    const double width = tab->frame().width();
    tab->setFrame({tagBarLength_, 0, width, tagHeight});
    tagBarOffsetXArray.push_back(float(tagBarLength_));
    tagBarLength_ += width;
    scroll->addSubview(tab);
  }
  tagBarLength_ += edgeSpace;
  scroll->setContentSize({tagBarLength_, tagHeight});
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

  const double rightEdge = tagBarType == TagBarTypeWithEditButton ? screenWidth() - kEditButtonWidth : screenWidth();
  auto right = std::make_shared<ui::ImageView>(gfx::Rect{rightEdge - kMaskWidth, 0, kMaskWidth, height});
  right->setImageNamed("information_icon_透明遮罩-right");
  addSubview(right);
}

std::shared_ptr<TagBar> TagBarWidget::tabWithTag(int tag) {
  if (tag < kFirstTabTag) return nullptr;
  return std::dynamic_pointer_cast<TagBar>(viewWithTag(tag));
}

std::vector<std::shared_ptr<TagBar>> TagBarWidget::allTabs() {
  std::vector<std::shared_ptr<TagBar>> tabs;
  for (size_t i = 0; i < tagBarArray.size(); ++i) {
    if (auto tab = tabWithTag(kFirstTabTag + int(i))) tabs.push_back(tab);
  }
  return tabs;
}

void TagBarWidget::selectedTagAtIndex(int index) { handleTagBar(kFirstTabTag + index, nullptr); }

void TagBarWidget::handleTagBar(int tag, TagBar* lpView) {
  // A tag without a tab would select a category that does not exist (and has no place to centre).
  auto tab = tabWithTag(tag);
  if (!tab) return;
  const int index = tag - kFirstTabTag;
  changeLineStatus(tag);
  if (auto delegate = tagBarWidget_delegate.lock()) delegate->handleTagBarWidgetChangeTag(index, false);
  selectedIndex = index;
  restoreTextSizeAndColor();
  changeTitleLabelByOffSetX(double(index) * screenWidth());
  if (auto title = tab->tagBarName.lock()) title->setTextColor(gfx::Color::rgba(1, 0, 0, 1));
}

void TagBarWidget::changeLineStatus(int tag) {
  if (!isTagArrayLongEnough_) return;
  if (auto tab = tabWithTag(tag)) makeTagBarHorizontalCenter(*tab, tag);
}

void TagBarWidget::makeTagBarHorizontalCenter(const TagBar& tab, int tag) {
  const size_t index = size_t(tag - kFirstTabTag);
  if (!tagBarScroView_ || index >= tagBarOffsetXArray.size()) return;
  const double centred = double(tagBarOffsetXArray[index]) - (tagBarShowLength_ - tab.frame().width()) / 2;
  const double max = tagBarLength_ - tagBarShowLength_;
  double x = centred;
  if (centred <= 0) {
    x = 0;
  } else if (centred >= max) {
    x = max;
  }
  tagBarScroView_->setContentOffset({x, 0}, true);
}

void TagBarWidget::changeTitleLabelByOffSetX(double offsetX) {
  const double width = screenWidth();
  const float page = std::floor(float(offsetX) / float(width));
  const double fraction = (offsetX - double(page) * width) / width;
  const int tag = kFirstTabTag + int(page);
  if (auto leaving = tabWithTag(tag)) leaving->setTitleLabelWithRatio(fraction);
  if (auto entering = tabWithTag(tag + 1)) entering->setTitleLabelWithRatio(1 - fraction);
}

void TagBarWidget::restoreTextSizeAndColor() {
  for (auto& tab : allTabs()) tab->setTitleLabelWithRatio(1);
}

void TagBarWidget::hideTagBar() {
  for (auto& tab : allTabs()) tab->setHidden(true);
}

void TagBarWidget::showTagBar() {
  for (auto& tab : allTabs()) tab->setHidden(false);
}

void TagBarWidget::cleanLineStatus() {
  for (auto& tab : allTabs()) {
    if (auto line = tab->tagBarLine.lock()) line->setHidden(true);
  }
}

void TagBarWidget::editBtnClick(ui::Control&) {
  if (auto delegate = tagBarWidget_delegate.lock()) delegate->handleTagBarWidgetEditBtnClick();
}
