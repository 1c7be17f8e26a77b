#pragma once
// The notice detail ("VQNoticeBoardDetailViewController" of the storyboard "Manager"), opened from the
// notice lists and by notice pushes. Once the login is confirmed, the notice's body (the server page
// "Notice/NoticeDetail") heads a table with no rows, and its attachments follow under it: they
// download in the shared download manager and open in the document preview. "阅读情况" opens who has
// read the notice, with or without the body.
#include <filesystem>
#include <memory>
#include <string>

#include "core/ui/VQBaseViewController.h"
#include "features/shared/VQFileDownloadView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebView.h"

namespace services {
class DocumentPreviewController;
}

class VQNoticeBoardDetailViewController : public VQBaseViewController,
                                          public ui::TableViewDataSource,
                                          public ui::TableViewDelegate,
                                          public ui::WebViewDelegate,
                                          public VQFileDownloadViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kIdentifier = "VQNoticeBoardDetailViewController";
  static constexpr const char* kDefaultTitle = "通知详情";
  static constexpr const char* kBodyPath = "Notice/NoticeDetail";
  static constexpr const char* kAttachmentsPath = "Notice/NoticeAffix";
  static constexpr const char* kReadingTitle = "阅读情况";

  // The notice id, the notice's type name (the title when not empty) and the id of its publisher.
  std::string nId;
  std::string typeName;
  std::string publisherId;

  std::shared_ptr<ui::TableView> tableView;
  std::shared_ptr<ui::View> tableHeaderView;
  std::shared_ptr<ui::WebView> webView;
  std::shared_ptr<VQFileDownloadView> fileDownloadView;
  std::filesystem::path currentSelectedFilePath;
  std::shared_ptr<services::DocumentPreviewController> preview;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  void creatTableHeaderView();
  void requestFileData();
  void toReadingSituationView();
  // The attachment opens as every attachment list opens one (VQFileDownloadOpening).
  void openQLPreview();

  bool shouldStartLoadWithRequest(ui::WebView& webView, const std::string& url) override;
  void webViewDidFinishLoad(ui::WebView& webView) override;
  void didFailLoadWithError(ui::WebView& webView, const base::Error& error) override;
  // The page's pictures arrived after it finished: the header follows its new height.
  void webViewContentHeightDidChange(ui::WebView& webView) override;
  // The web view as high as its page ("document.body.scrollHeight"), the attachments under it.
  void fitWebViewToPage(ui::WebView& webView);

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override { return 0; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;

 private:
  // An attachment's button on a finished file.
  void handleOpenFile(const std::filesystem::path& path) override;
  void handleFileReply(const base::Value& reply);
  void layoutTableHeader();
  bool attachmentsRequested_ = false;
};
