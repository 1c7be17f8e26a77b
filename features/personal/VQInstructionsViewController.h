#pragma once
// The instructions ("VQInstructionsViewController" of the storyboard "Me"): the server's page
// "Personal/Instructions", asked for only after the login token has been confirmed.
#include <memory>

#include "core/ui/VQBaseViewController.h"
#include "platform/ui/WebView.h"

class VQInstructionsViewController : public VQBaseViewController, public ui::WebViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQInstructionsViewController";
  static constexpr const char* kPath = "Personal/Instructions";

  std::shared_ptr<ui::WebView> webView;

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  void loadWebViewData();

  void webViewDidStartLoad(ui::WebView& webView) override;
  void webViewDidFinishLoad(ui::WebView& webView) override;
  void didFailLoadWithError(ui::WebView& webView, const base::Error& error) override;
};
