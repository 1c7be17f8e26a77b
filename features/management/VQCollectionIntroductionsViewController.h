#pragma once
// "党费收缴说明": the server's page of collection instructions, a GET of `ca` under the API base with
// the user's token (escaped) as its only query pair, loaded once the login check has passed.
#include <memory>
#include <optional>
#include <string>

#include "core/ui/VQBaseViewController.h"
#include "platform/ui/WebView.h"

class VQCollectionIntroductionsViewController : public VQBaseViewController, public ui::WebViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQCollectionIntroductionsViewController";
  static constexpr const char* kTitle = "党费收缴说明";

  std::string ca;

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  // None when `ca` is no plain relative path.
  std::optional<std::string> pageURL() const;
  const std::shared_ptr<ui::WebView>& webView() const { return webView_; }

  void webViewDidStartLoad(ui::WebView& webView) override;
  void webViewDidFinishLoad(ui::WebView& webView) override;
  void didFailLoadWithError(ui::WebView& webView, const base::Error& error) override;

 private:
  std::shared_ptr<ui::WebView> webView_;
};
