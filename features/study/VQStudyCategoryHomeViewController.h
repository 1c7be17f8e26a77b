#pragma once
// What the three study category homes (materials, videos, study office) share: the tile's `ca`
// gives the categories; a bar of their titles sits over a row of pages, one list per category. The
// bar follows the page area: titles are coloured by how far a swipe has gone and the selected one
// is centred and underlined. A page's list is made, and loads, when its page is first selected.
// Each distinct title is measured once, and a title exists as a view only while it is within reach
// of the visible part of the bar, so that thousands of categories cost what their titles do.
#include <map>
#include <memory>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQStudyHomeProperties.h"
#include "features/study/VQStudyListViewController.h"
#include "features/study/VQStudyModels.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"

class VQStudyVideoTitleLabel;

class VQStudyCategoryHomeViewController : public VQBaseViewController,
                                          public VQStudyHomeProperties,
                                          public ui::ScrollViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Study";
  static constexpr double kTitleBarHeight = 44;
  static constexpr double kTitleGap = 18;
  static constexpr int kUnderlineTag = 10086;

  void viewDidLoad() override;
  // Stores a non-empty list that differs from the one shown and builds the views for it.
  void setTagsArray(const std::vector<VQStudyCategoryModel>& tags);

  const std::vector<VQStudyCategoryModel>& tagsArray() const { return tagsArray_; }
  const std::shared_ptr<ui::ScrollView>& tagsScrollView() const { return tagsScrollView_; }
  const std::shared_ptr<ui::ScrollView>& listsScrollView() const { return listsScrollView_; }
  // The list of page i once its page was first selected, else none.
  std::shared_ptr<VQStudyListViewController> listAt(size_t index) const;
  size_t madeListCount() const { return lists_.size(); }
  // The title of category i while it exists as a view (on screen or near it), else none.
  std::shared_ptr<VQStudyVideoTitleLabel> titleLabel(size_t index) const;
  size_t madeTitleCount() const { return titles_.size(); }

 protected:
  // The family's list screen for a category (from the storyboard by its identifier).
  virtual std::shared_ptr<VQStudyListViewController> makeList() const = 0;

 private:
  // The categories (at first, and from the failure placeholder's retry).
  void loadData();
  // A title tapped: its page.
  void tagLabelClick(int index);
  // The page area moved: the titles follow.
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  void scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) override;
  void handleReply(const base::Value& reply);
  void handleFailure(const base::Error& error);
  void showFailedToLoad();
  void configureViews();
  void addControllers();
  void addTitles();
  // The list of page i, made now if it was not.
  std::shared_ptr<VQStudyListViewController> madeList(size_t index);
  std::shared_ptr<VQStudyVideoTitleLabel> makeTitle(size_t index);
  // Makes the titles within reach of what the bar shows and lets go of the others.
  void placeReachableTitles();

  std::vector<VQStudyCategoryModel> tagsArray_;
  std::shared_ptr<ui::ScrollView> tagsScrollView_;
  std::shared_ptr<ui::ScrollView> listsScrollView_;
  std::map<size_t, std::shared_ptr<VQStudyListViewController>> lists_;
  // Per category: its title's left x and width in the bar.
  std::vector<double> titleX_;
  std::vector<double> titleWidths_;
  std::map<size_t, std::shared_ptr<VQStudyVideoTitleLabel>> titles_;
  std::shared_ptr<ui::View> underline_;
  size_t selected_ = 0;  // the page last selected, whose title a title made now shows selected
};

// The family's home: its list screen is `List`, instantiated by its identifier.
template <typename List>
class VQStudyCategoryHome : public VQStudyCategoryHomeViewController {
 protected:
  std::shared_ptr<VQStudyListViewController> makeList() const override {
    return ui::Storyboard::instantiateAs<List>(kStoryboard, List::kIdentifier);
  }
};
