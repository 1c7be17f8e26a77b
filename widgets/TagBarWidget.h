#pragma once
// The row of category tabs above a horizontally paging area of lists. Titles that fit are spread
// over the width; otherwise the tabs scroll and the selected one is brought towards the middle.
// Each distinct title is measured once, and a tab exists as a view only while it is within reach
// of the visible part of the bar, so a bar of many thousands of titles costs what its titles do.
// While the host's paging area is swiped, the titles of the two pages involved blend between the
// selected and the unselected look. An optional "+" button at the right asks to edit the categories.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "widgets/TagBar.h"

namespace ui {
class Button;
class Control;
class ImageView;
}  // namespace ui

// What the bar tells its host; both optional.
class TagBarWidgetProtocol {
 public:
  virtual ~TagBarWidgetProtocol() = default;
  // Sent on every selection before selectedIndex changes (the host can still read the old index).
  virtual void handleTagBarWidgetChangeTag(int index, bool forceRefresh) {}
  virtual void handleTagBarWidgetEditBtnClick() {}
};

class TagBarWidget : public ui::View, public TagBarProtocol, public ui::ScrollViewDelegate {
 public:
  static constexpr int kFirstTabTag = 1000;
  static constexpr double kEditButtonWidth = 50;
  static constexpr double kMaskWidth = 16;

  // Type 0 gives the tabs the whole screen width; type 1 keeps 50 pt at the right for "+".
  enum TagBarType : unsigned { TagBarTypeFullWidth = 0, TagBarTypeWithEditButton = 1 };

  explicit TagBarWidget(const gfx::Rect& frame = {});
  void awakeFromNib() override;

  std::weak_ptr<TagBarWidgetProtocol> tagBarWidget_delegate;
  std::vector<std::string> tagBarArray;
  int selectedIndex = 0;
  // Each tab's left x, in the scrolling layout only.
  std::vector<float> tagBarOffsetXArray;
  double edgeSpace = 15;
  double middleSpace = 15;
  bool isHypodispersion = true;

  // Builds the bar once: measures the titles, lays them out spread or scrolling, adds the edge masks.
  void creatCategoryViewBySuperViewByTagBarArray(const std::vector<std::string>& titles, double tagHeight,
                                                 unsigned tagBarType);
  // Selects tab i as a tap would. An index without a tab is ignored.
  void selectedTagAtIndex(int index);
  // Follows the host's paging scroll view (its horizontal content offset).
  void changeTitleLabelByOffSetX(double offsetX);
  void handleTagBar(int tag, TagBar* lpView) override;
  // In the scrolling layout, brings the tab with this tag towards the middle.
  void changeLineStatus(int tag);
  void restoreTextSizeAndColor();
  void hideTagBar();
  void showTagBar();
  void cleanLineStatus();
  void editBtnClick(ui::Control& sender);

  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  // The tab for a tag (1000 + i) while it exists as a view (on screen or near it), else none.
  std::shared_ptr<TagBar> tabWithTag(int tag);
  // How many tabs exist as views now.
  size_t madeTabCount() const { return tabs_.size(); }
  std::shared_ptr<ui::ScrollView> tagBarScroView() const { return tagBarScroView_; }
  std::shared_ptr<ui::Button> editButton() const { return editButton_.lock(); }
  bool isTagArrayLongEnough() const { return isTagArrayLongEnough_; }
  double totalTagLength() const { return totalTagLength_; }
  double tagBarShowLength() const { return tagBarShowLength_; }
  double tagBarLength() const { return tagBarLength_; }

 private:
  void applyDefaults();
  void judgeIsTagEnough();
  std::shared_ptr<TagBar> makeTab(size_t index);
  void layoutShortTags();
  void layoutScrollingTags();
  // Makes the tabs within reach of what the bar shows and lets go of the others.
  void placeReachableTabs();
  bool hasTab(int tag) const;
  void creatEditButton();
  void creatBorderShadow(unsigned tagBarType);
  void makeTagBarHorizontalCenter(size_t index);
  std::vector<std::shared_ptr<TagBar>> allTabs();

  // Per title: its measured width and its tab's left x (in the bar or in the scrolling content).
  std::vector<double> tabWidths_;
  std::vector<double> tabX_;
  double tagHeight_ = 0;
  std::map<size_t, std::shared_ptr<TagBar>> tabs_;
  // What a tab made now must look like to match the others.
  bool tabsRestored_ = false;
  bool tabsHidden_ = false;
  double totalTagLength_ = 0;
  bool isTagArrayLongEnough_ = false;
  double tagBarShowLength_ = 0;
  std::shared_ptr<ui::ScrollView> tagBarScroView_;
  double tagBarLength_ = 0;
  std::weak_ptr<ui::Button> editButton_;
};
