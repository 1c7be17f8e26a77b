#pragma once
// The information tab's root screen ("VQInformationViewController" of the storyboard
// "Information"): the user's news channels from "App/News" as a scrolling bar of titles over a
// horizontally paged area with one channel list per channel, kept in step while the user swipes or
// taps; a search button and a "more" menu with "发布" (for users with a publishing right) and
// "扫一扫".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQScreenNames.h"
#include "features/information/VQInformationHomeModels.h"
#include "features/information/VQInformationPublishView.h"
#include "platform/base/Error.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/ScrollView.h"

namespace ui {
class Button;
}
class VQNewsTitleLable;
class VQNewsListViewController;

class VQInformationViewController : public VQBaseViewController,
                                    public ui::ScrollViewDelegate,
                                    public VQInformationPublishViewDelegate {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kInformationTab.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kInformationTab.identifier;
  static constexpr const char* kRefreshHomeNotification = "com.vqzt.kNotificationCenter_RefreshTheDataOfHomeView";
  static constexpr const char* kMenuWillAppearNotification = "VQInformationMenuWillAppearNotification";
  static constexpr const char* kMenuWillDisappearNotification = "VQInformationMenuWillDisappearNotification";
  static constexpr int kPublishTag = 100;
  static constexpr int kScanTag = 101;
  static constexpr double kTitleGap = 18;
  static constexpr double kTagBarHeight = 40;
  // The most channels the tab takes: each has its title and its list; a longer answer is
  // refused as unreadable and the channels shown stay.
  static constexpr size_t kMostChannels = 500;

  // The application title the login reply gave; the app fills it at start-up (empty: none).
  static std::function<std::string()>& applicationTitleProvider();

  VQInformationViewController();

  // The bundle pictures the tab shows with its first page (its bar's buttons, the pull-to-refresh
  // header, the rows' marks and cover placeholder), for decoding them ahead (gfx::preloadNamedImages).
  static std::vector<std::string> bundlePictures();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void requestNews();
  // A non-empty list that differs from the one shown rebuilds bar and pages for it.
  void setTagsArray(const std::vector<VQInformationTagModel>& tags);
  void changePage(ui::ScrollView& scrollView);
  void tapTitleAt(size_t index);
  void showMenu();
  void chooseMenuItem(int tag);
  void toSearchView();
  void showPublishView();
  void informationPublishViewDidHidden(VQInformationPublishView& view, int64_t selectedItem) override;

  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  void scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) override;

  const std::shared_ptr<ui::ScrollView>& tagsScrollView() const { return tagsScrollView_; }
  const std::shared_ptr<ui::ScrollView>& listsScrollView() const { return listsScrollView_; }
  const std::shared_ptr<ui::Button>& moreItem() const { return moreItem_; }
  const std::vector<VQInformationTagModel>& tagsArray() const { return tagsArray_; }
  const std::vector<int64_t>& publishItemCodesArray() const { return publishItemCodesArray_; }
  const std::shared_ptr<VQInformationPublishView>& publishView() const { return publishView_; }
  const std::vector<std::shared_ptr<VQNewsTitleLable>>& titleLabels() const { return titleLabels_; }
  const std::vector<std::shared_ptr<VQNewsListViewController>>& lists() const { return lists_; }
  // The menu while it shows, else none; its item titles in order.
  const std::shared_ptr<ui::View>& menuView() const { return menuView_; }
  std::vector<std::string> menuTitles() const;
  std::vector<std::shared_ptr<ui::Button>> menuRows() const;
  // How many "App/News" answers (replies or failures) the screen has handled.
  int newsAnswersHandled() const { return newsAnswersHandled_; }

 private:
  void applyTitle();
  void handleNewsFailure(const base::Error& error);
  void showFailedToLoad();
  void dismissMenu();

  std::shared_ptr<ui::ScrollView> tagsScrollView_;
  std::shared_ptr<ui::ScrollView> listsScrollView_;
  std::shared_ptr<ui::Button> moreItem_;
  std::vector<VQInformationTagModel> tagsArray_;
  std::shared_ptr<VQInformationPublishView> publishView_;
  std::vector<int64_t> publishItemCodesArray_;
  std::vector<std::shared_ptr<VQNewsTitleLable>> titleLabels_;
  std::vector<std::shared_ptr<VQNewsListViewController>> lists_;
  std::shared_ptr<ui::View> menuView_;
  std::vector<base::NotificationCenter::Token> observers_;
  int newsAnswersHandled_ = 0;
};
