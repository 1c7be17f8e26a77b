#pragma once
// "解决方案": the solutions members gave to one friend-circle post, as a strip of tabs over a paged
// area with one solution page per tab. It opens on the current user's own solution when the list
// holds one. Each page is made, and loads its view and its requests, the first time it is shown;
// a tab exists as a label only while it is within reach of the visible part of the strip, so a list
// of many thousands of solutions costs what its names do. An empty list shows the empty placeholder.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "platform/base/Value.h"
#include "platform/ui/ScrollView.h"

class VQFriendCircleSolutionDetailViewController;
namespace ui {
class Label;
}

class VQFriendCircleSolutionViewController : public VQBaseViewController, public ui::ScrollViewDelegate {
 public:
  static constexpr const char* kStoryboard = "VQFriendCircle";
  static constexpr const char* kIdentifier = "VQFriendCircleSolutionViewController";
  static constexpr int kIndicatorTag = 1008;
  static constexpr double kStripHeight = 40;

  std::string mid;

  // State, for tests.
  const std::vector<base::Value>& tagsArray() const { return tagsArray_; }
  const std::shared_ptr<ui::ScrollView>& tagsScrollView() const { return tagsScrollView_; }
  const std::shared_ptr<ui::ScrollView>& listsScrollView() const { return listsScrollView_; }
  int selectedIndex() const { return selectedIndex_; }
  // The pages made so far (those shown at least once), by index.
  const std::map<size_t, std::shared_ptr<VQFriendCircleSolutionDetailViewController>>& pages() const { return pages_; }
  // The tab labels that exist now.
  size_t madeTabCount() const { return tabs_.size(); }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void requestList();
  // Keeps the list and builds the tabs and pages, unless the list is the one held.
  void setTagsArray(std::vector<base::Value> tags);
  void tagLabelClick(int tag);

  void scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

 protected:
  // Only the pages that were shown appear and disappear with the screen: the others have not loaded.
  std::vector<std::shared_ptr<ui::ViewController>> childrenForAppearance() const override;

 private:
  void build();
  void clearPages();
  void showCurrentPage();
  // The page of an entry, made when first asked for.
  std::shared_ptr<VQFriendCircleSolutionDetailViewController> pageAt(size_t index);
  // Makes the tab labels within reach of what the strip shows and lets go of the others.
  void placeReachableTabs();
  std::shared_ptr<ui::Label> makeTab(size_t index);

  std::vector<base::Value> tagsArray_;
  std::shared_ptr<ui::ScrollView> tagsScrollView_;
  std::shared_ptr<ui::ScrollView> listsScrollView_;
  std::shared_ptr<ui::View> indicator_;
  // Per entry: its tab's left x and width in the strip's content.
  std::vector<double> tabX_;
  std::vector<double> tabWidths_;
  std::map<size_t, std::shared_ptr<ui::Label>> tabs_;
  std::map<size_t, std::shared_ptr<VQFriendCircleSolutionDetailViewController>> pages_;
  int selectedIndex_ = -1;
};

// The solution screens of the friend circle: the tabs, their pages and the full comment and like
// lists.
void registerFriendCircleSolutionScreens();
