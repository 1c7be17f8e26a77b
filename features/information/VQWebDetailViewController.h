#pragma once
// A screen that shows one web page by its absolute address ("VQWebDetailViewController" of the
// storyboard "Information"). Openers set `urlString` before the view loads. The screen's title
// becomes the page's title once it has loaded; blank frames are refused.
#include <memory>
#include <string>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQScreenNames.h"
#include "platform/ui/WebView.h"

class VQWebDetailViewController : public VQBaseViewController, public ui::WebViewDelegate {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kWebDetail.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kWebDetail.identifier;
  std::string urlString;

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  const std::shared_ptr<ui::WebView>& webView() const { return webView_; }

  bool shouldStartLoadWithRequest(ui::WebView& webView, const std::string& url) override;
  void webViewDidStartLoad(ui::WebView& webView) override;
  void webViewDidFinishLoad(ui::WebView& webView) override;
  void didFailLoadWithError(ui::WebView& webView, const base::Error& error) override;

 private:
  std::shared_ptr<ui::WebView> webView_;
};
