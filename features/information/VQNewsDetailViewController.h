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

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQScreenNames.h"
#include "features/shared/VQNewsDetailBasicModel.h"
#include "platform/base/Value.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebView.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class VQCommentThread;

class VQNewsDetailViewController : public VQBaseViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public ui::WebViewDelegate {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kNewsDetail.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kNewsDetail.identifier;

  // Entry properties.
  std::string newsId;
  std::string titleString;
  std::function<void(bool collected)> collectStatusBlock;
  std::function<void(int64_t commentCount)> addCommentBlock;

  // Screen state.
  std::optional<VQNewsDetailBasicModel> basicModel;
  // The comments, sorted by popularity first.
  std::shared_ptr<VQCommentThread> commentThread;

  // Views.
  std::shared_ptr<ui::TableView> tableView;
  std::shared_ptr<ui::WebView> webView;
  std::shared_ptr<ui::View> commentHeader;
  std::shared_ptr<ui::Label> commentLabel, commentCountLabel;
  std::shared_ptr<ui::View> bottomToolView;
  std::shared_ptr<ui::Button> commentButton, checkCommentButton, collectButton;
  double bottomToolViewSpaceConstraint = -50;
  double checkCommentWidthConstraint = 0, collectWidthConstraint = 0;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  void requestBasicData();
  void refreshToolBar();
  void checkCommentBtnClick();
  void collectBtnClick();

  // Web body.
  bool shouldStartLoadWithRequest(ui::WebView& webView, const std::string& url) override { return true; }
  void webViewDidFinishLoad(ui::WebView& webView) override;
  void didFailLoadWithError(ui::WebView& webView, const base::Error& error) override {}
  // The page's pictures arrived after it finished: the header follows its new height.
  void webViewContentHeightDidChange(ui::WebView& webView) override;

  // Table.
  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::optional<double> heightForFooterInSection(ui::TableView& tableView, size_t section) override { return 0.001; }
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  void buildViews();
  void buildCommentThread();
  void revealToolbar();
  void commentSent(const std::string& count);
};
