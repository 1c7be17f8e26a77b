#pragma once
// What the three study category homes (materials, videos, study office) share: the tile's `ca`
// gives the categories; a bar of their titles sits over a row of pages, one list per category. The
// bar follows the page area: titles are coloured by how far a swipe has gone and the selected one
// is centred and underlined. A page's list loads when its page is first selected.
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
  std::vector<std::shared_ptr<VQStudyListViewController>> lists() const;
  std::shared_ptr<VQStudyVideoTitleLabel> titleLabel(size_t index) const;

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

  std::vector<VQStudyCategoryModel> tagsArray_;
  std::shared_ptr<ui::ScrollView> tagsScrollView_;
  std::shared_ptr<ui::ScrollView> listsScrollView_;
};

// The family's home: its list screen is `List`, instantiated by its identifier.
template <typename List>
class VQStudyCategoryHome : public VQStudyCategoryHomeViewController {
 protected:
  std::shared_ptr<VQStudyListViewController> makeList() const override {
    return ui::Storyboard::instantiateAs<List>(kStoryboard, List::kIdentifier);
  }
};
