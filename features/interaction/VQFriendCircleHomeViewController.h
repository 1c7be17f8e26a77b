#pragma once
// The friend circle's home ("党员视角"): a category tag bar over a pager with one feed page per
// category, the local "全部" first. It loads the categories and the new-message prompt once, makes
// each page the first time its chip is selected, routes every navigation event of the feeds to the
// circle's screens, and applies each announced post operation to every page that shows the post.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQNotificationHelper.h"
#include "features/interaction/VQChannelCompactGridModel.h"
#include "features/interaction/VQFriendCircleHomeTableView.h"
#include "features/interaction/VQFriendCircleNewMessagePromptModel.h"
#include "platform/ui/ScrollView.h"
#include "widgets/TagBarWidget.h"

// One page of the home: the feed of one category. The home makes it in code; like every screen made
// so, it is registered under its class's name.
class VQFriendCircleHomeChildViewController : public VQBaseViewController {
 public:
  static constexpr const char* kStoryboard = "VQFriendCircle";
  static constexpr const char* kIdentifier = "VQFriendCircleHomeChildViewController";
  static int tableViewTag() { return 10086; }
  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  void viewDidAppear(bool animated) override;
  std::shared_ptr<VQFriendCircleHomeTableView> tableView;
};

class VQFriendCircleHomeViewController : public VQBaseViewController,
                                         public VQFriendCircleHomeTableViewDelegate,
                                         public ui::ScrollViewDelegate,
                                         public TagBarWidgetProtocol {
 public:
  static constexpr const char* kStoryboard = "VQFriendCircle";
  static constexpr const char* kIdentifier = "VQFriendCircleHomeViewController";
  static constexpr int kPageTagBase = 100;
  static constexpr double kTagBarHeight = 40;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewWillLayoutSubviews() override;

  // State, for tests.
  const std::vector<VQChannelCompactGridModel>& tagBarDataArray() const { return tagBarDataArray_; }
  const std::shared_ptr<TagBarWidget>& tagBar() const { return tagBar_; }
  const std::shared_ptr<ui::ScrollView>& homeScrollView() const { return homeScrollView_; }
  int64_t maxSelectedTagNum() const { return maxSelectedTagNum_; }
  // The feed of page i, or none while that page does not exist.
  std::shared_ptr<VQFriendCircleHomeTableView> queryTableViewByTag(int index) const;
  std::shared_ptr<VQFriendCircleHomeTableView> currentTableView() const;
  // The feeds of the pages made so far, by category.
  std::map<int, std::shared_ptr<VQFriendCircleHomeTableView>> madeTableViews() const;

  void toPublishPostView();
  // The solutions given to a post whose acceptance is "1".
  void toSolutionViewWithMid(const std::string& mid);
  void refreshAfterPublished(const std::optional<std::string>& type);

  // Tag bar and pager.
  void handleTagBarWidgetChangeTag(int index, bool forceRefresh) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  // A drag that lands exactly on a page ends without decelerating.
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // Feeds.
  void handleHomeViewShowPostContentImagesBrowser(const std::shared_ptr<services::PhotoBrowser>& browser) override;
  void handleHomeViewShowShortVideoView(const std::string& localFileURL) override;
  void handleHomeLongVideoImageClick(const std::string& url) override;
  void handleHomeViewAvatarClick(const std::shared_ptr<VQFriendCircleUserModel>& user) override;
  void handleHomeCheckMoreLikedPeople(const std::string& mid) override;
  void handleHomeLocationClick(const std::string& longitude, const std::string& latitude,
                               const std::string& locationName) override;
  void handleHomeSolutionButtonClick(const std::string& mid, const std::optional<std::string>& myAccept,
                                     const std::string& typeId) override;
  void handleHomeToPostDetailView(const std::string& mid) override;
  void handleHomeViewNewMessagePromptViewClick() override;

  // Notifications.
  void homeViewPostOperation(const base::Value& operation);
  void applicationDidBecomeActiveOperation();
  void homeViewNewMessageCheckd();

 private:
  void getTagBarListWebRequest();
  void getNewMessgaeWebRequest();
  void configTagBar();
  void initTableView();
  void createPage(int index);
  void hideKeyboardAndFunctionView();
  // Applies the operation to page 0 and, once page 0 has loaded, to the pages of the post's
  // category (only the first such page when `firstOnly`).
  void applyToPages(const std::string& typeId, bool firstOnly,
                    const std::function<void(VQFriendCircleHomeTableView&)>& operation);
  void push(const std::shared_ptr<ui::ViewController>& screen);

  std::shared_ptr<TagBarWidget> tagBar_;
  std::shared_ptr<ui::ScrollView> homeScrollView_;
  std::vector<VQChannelCompactGridModel> tagBarDataArray_;
  VQFriendCircleNewMessagePromptModel promptModel_;
  std::optional<std::string> cover_;
  int64_t maxSelectedTagNum_ = 0;
  std::vector<VQNotificationHelper::Token> tokens_;
};
