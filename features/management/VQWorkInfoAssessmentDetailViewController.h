#pragma once
// The approval detail of one pending post ("VQWorkInfoAssessmentDetailViewController" of the
// storyboard "Manager"). Activity-style posts (type 0) show a native header (title, publisher, date,
// pictures with an optional video) above the server's page of the post; member posts (type 1) show
// the page alone. Pass sends at once; reject asks for a reason first. One operation at a time: a tap
// while one is on its way does nothing. A successful operation calls `operationResultBlock` and goes
// back.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "features/shared/VQNewsCommentView.h"
#include "features/shared/VQNewsCommentViewDelegate.h"
#include "features/shared/VQNewsDetailBasicModel.h"
#include "platform/services/PhotoBrowser.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "widgets/ImageCarousel.h"
#include "widgets/VQCarouselBar.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class VQWorkInfoAssessmentDetailViewController : public VQBaseViewController,
                                                 public ui::WebViewDelegate,
                                                 public ui::ScrollViewDelegate,
                                                 public VQNewsCommentViewDelegate,
                                                 public services::PhotoBrowserDataSource,
                                                 public services::PhotoBrowserDelegate {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kIdentifier = "VQWorkInfoAssessmentDetailViewController";
  static constexpr double kButtonBarHeight = 50;

  struct Paths {
    const char* header;
    const char* webBody;
    const char* pass;
    const char* reject;
  };
  // The paths of a type: 0 activity posts, anything else member posts.
  static const Paths& pathsFor(int64_t type);

  std::string workId;
  int64_t type = 0;
  std::function<void()> operationResultBlock;

  // State, for tests and the console.
  const std::optional<std::string>& refuseReason() const { return refuseReason_; }
  const std::optional<VQNewsDetailBasicModel>& basicModel() const { return basicModel_; }
  bool isOperating() const { return operating_; }
  const std::shared_ptr<ui::View>& titleHeader() const { return titleHeader_; }
  const std::shared_ptr<ui::WebView>& webView() const { return webView_; }
  const std::shared_ptr<ImageCarousel>& bannerView() const { return bannerView_; }
  const std::shared_ptr<VQCarouselBar>& bannerBottomView() const { return bannerBottomView_; }
  const std::shared_ptr<ui::Label>& currentImageIndexLabel() const { return currentImageIndexLabel_; }
  const std::shared_ptr<ui::Label>& totalImageCountLabel() const { return totalImageCountLabel_; }
  const std::shared_ptr<ui::ImageView>& videoIcon() const { return videoIcon_; }
  const std::shared_ptr<ui::Button>& passButton() const { return passButton_; }
  const std::shared_ptr<ui::Button>& refuseButton() const { return refuseButton_; }
  const std::shared_ptr<VQNewsCommentView>& commentView() const { return commentView_; }
  double contentHeight() const { return contentBgViewHeight_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

  void passRequest();
  void refuseRequest();
  void bannerDidSelectItemAtIndex(size_t index);
  void bannerDidScrollToIndex(size_t index);

  void commentViewChangeText(VQNewsCommentView& view, const std::string& text) override;
  void commentViewTriggerSend(VQNewsCommentView& view) override;
  void webViewDidStartLoad(ui::WebView& webView) override;
  void webViewDidFinishLoad(ui::WebView& webView) override;
  void didFailLoadWithError(ui::WebView& webView, const base::Error& error) override;
  // The page's pictures arrived after it finished: the content follows its new height.
  void webViewContentHeightDidChange(ui::WebView& webView) override;
  // The web view as high as its page ("document.body.scrollHeight"), the content around it.
  void fitWebViewToPage(ui::WebView& webView);
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  size_t numberOfPhotosInPhotoBrowser(services::PhotoBrowser& browser) override;
  std::optional<services::BrowserPhoto> photoAtIndex(services::PhotoBrowser& browser, size_t index) override;

 private:
  void buildViews();
  void styleButtons();
  void requestHeader();
  void buildPage();
  void fillHeader();
  void setBannerEntries();
  void loadWebBody();
  void requestOperation(const char* path, base::Value parameters);
  void setContentHeight(double height);
  double headerHeight() const;

  std::optional<std::string> refuseReason_;
  std::optional<VQNewsDetailBasicModel> basicModel_;
  std::vector<services::BrowserPhoto> photos_;
  std::vector<std::string> pictureAddresses_;
  std::vector<ImageCarousel::Entry> bannerImages_;
  bool operating_ = false;
  double contentBgViewHeight_ = 0.001;
  size_t bannerIndex_ = 0;

  std::shared_ptr<VQNewsCommentView> commentView_;
  std::shared_ptr<ui::ScrollView> pageScrollView_;
  std::shared_ptr<ui::View> contentBgView_;
  std::shared_ptr<ui::View> titleHeader_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::ImageView> avatarImageView_;
  std::shared_ptr<ui::Label> sourceLabel_;
  std::shared_ptr<ui::Label> publishDateLabel_;
  std::shared_ptr<ImageCarousel> bannerView_;
  std::shared_ptr<VQCarouselBar> bannerBottomView_;
  // The bar's labels and video mark.
  std::shared_ptr<ui::Label> currentImageIndexLabel_;
  std::shared_ptr<ui::Label> totalImageCountLabel_;
  std::shared_ptr<ui::ImageView> videoIcon_;
  std::shared_ptr<ui::ImageView> videoCoverView_;
  std::shared_ptr<ui::WebView> webView_;
  std::shared_ptr<ui::Button> refuseButton_;
  std::shared_ptr<ui::Button> passButton_;
};
