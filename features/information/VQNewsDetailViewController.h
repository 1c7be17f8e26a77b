#pragma once
// The news-only detail screen ("VQNewsDetailViewController" of the storyboard "Information"), shown
// through the navigation extension's news-detail road: the server-rendered body as the table's
// header, the comment thread sorted by popularity first, and a toolbar with comment, comment count
// and collect.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQScreenNames.h"
#include "features/information/VQNewsCommentViewDelegate.h"
#include "features/information/VQNewsDetailBasicModel.h"
#include "features/information/VQNewsDetailCommentCellModel.h"
#include "features/information/VQNewsDetailCommentTableViewCellDelegate.h"
#include "platform/base/Value.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebView.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class VQNewsCommentView;
class VQRefreshFooterView;

class VQNewsDetailViewController : public VQBaseViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public ui::WebViewDelegate,
                                   public VQNewsDetailCommentTableViewCellDelegate,
                                   public VQNewsCommentViewDelegate {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kNewsDetail.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kNewsDetail.identifier;
  static constexpr int kPageSize = 10;

  // Entry properties.
  std::string newsId;
  std::string titleString;
  std::function<void(bool collected)> collectStatusBlock;
  std::function<void(int64_t commentCount)> addCommentBlock;

  // Screen state.
  std::optional<VQNewsDetailBasicModel> basicModel;
  std::vector<std::shared_ptr<VQNewsDetailCommentCellModel>> commentArray;
  int64_t pageIndex = 1;
  int64_t sortType = 2;  // 1 by time, 2 by popularity
  std::string rid;
  std::string re_uid;
  std::shared_ptr<VQNewsCommentView> commentView;
  bool isLikingComment = false;

  // Views.
  std::shared_ptr<ui::TableView> tableView;
  std::shared_ptr<ui::WebView> webView;
  std::shared_ptr<ui::View> commentHeader;
  std::shared_ptr<ui::Label> commentLabel, commentCountLabel;
  std::shared_ptr<ui::ImageView> sortBgImageView;
  std::shared_ptr<ui::Button> sortByHotButton, sortByTimeButton;
  std::shared_ptr<ui::View> emptyPromptView;
  std::shared_ptr<ui::ImageView> emptyPromptImageView;
  std::shared_ptr<ui::Label> emptyPromptLabel;
  std::shared_ptr<VQRefreshFooterView> refreshFooter;
  std::shared_ptr<ui::View> bottomToolView;
  std::shared_ptr<ui::Button> commentButton, checkCommentButton, collectButton;
  double bottomToolViewSpaceConstraint = -50;
  double checkCommentWidthConstraint = 0, collectWidthConstraint = 0;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  void requestBasicData();
  void refreshCommentList();
  void requestCommentListData();
  void sortByHotButtonClick();
  void sortByTimeButtonClick();
  void sortOperation();
  void refreshToolBar();
  void refreshEmptyFooterView(bool show, int64_t kind);
  void checkCommentBtnClick();
  void collectBtnClick();
  void addComment();
  std::shared_ptr<VQNewsDetailCommentCellModel> getNewCommentWithContent(const std::string& text) const;

  // Comment rows and the comment overlay.
  void handleLikeClick(VQNewsDetailCommentTableViewCell& cell) override;
  void handleShowMoreContentButtonClick(int64_t index) override;
  void commentViewChangeText(VQNewsCommentView& view, const std::string& text) override;
  void commentViewTriggerSend(VQNewsCommentView& view) override;

  // Web body.
  bool shouldStartLoadWithRequest(ui::WebView& webView, const std::string& url) override { return true; }
  void webViewDidFinishLoad(ui::WebView& webView) override;
  void didFailLoadWithError(ui::WebView& webView, const base::Error& error) override {}

  // Table.
  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override { return commentArray.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::optional<double> heightForFooterInSection(ui::TableView& tableView, size_t section) override { return 0.001; }
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  std::shared_ptr<VQNewsDetailViewController> self();
  using Success = std::function<void(VQNewsDetailViewController&, const base::Value&)>;
  using Failure = std::function<void(VQNewsDetailViewController&, const base::Error&)>;
  void post(const std::string& path, base::Value params, Success success, Failure failure);
  void buildViews();
  void handleCommentPage(const base::Value& reply);
  void revealToolbar();
  void setSortButtonsEnabled(bool enabled);
};
