#pragma once
// One questionnaire as the server's page ("VQQuestionnaireDetailViewController" of the storyboard
// "Interaction"). The list sets `qID` and `finishedBlock`; every "finished" message of the page runs
// the block while the screen lives, covered by another screen too.
#include <functional>
#include <memory>
#include <string>

#include "core/ui/VQBaseViewController.h"
#include "platform/ui/WebView.h"

class VQQuestionnaireDetailViewController : public VQBaseViewController, public ui::WebViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Interaction";
  static constexpr const char* kIdentifier = "VQQuestionnaireDetailViewController";

  std::string qID;
  std::function<void()> finishedBlock;

  void viewDidLoad() override;
  void setupWebView();
  void loadWebViewData();
  void webViewDidFinishLoad(ui::WebView& webView) override;

  const std::shared_ptr<ui::WebView>& webView() const { return webView_; }

 private:
  std::shared_ptr<ui::WebView> webView_;
};
