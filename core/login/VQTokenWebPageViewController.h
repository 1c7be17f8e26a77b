#pragma once
// A page the server renders for the signed-in user: a GET of `ca` under the API base with the user's
// token (escaped) as its only query pair, asked for only once the login check has said yes (an
// expired login ends through the request road; the page stays blank meanwhile). The page does not
// bounce and is scaled to fit; the progress overlay shows while it loads. The instructions and the
// notes on collecting membership dues are such pages.
#include <memory>
#include <optional>
#include <string>

#include "core/ui/VQBaseViewController.h"
#include "platform/ui/WebView.h"

class VQTokenWebPageViewController : public VQBaseViewController, public ui::WebViewDelegate {
 public:
  // The page's path under the API base.
  std::string ca;

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  // None when `ca` is no plain relative path.
  std::optional<std::string> pageURL() const;
  const std::shared_ptr<ui::WebView>& webView() const { return webView_; }

  void webViewDidStartLoad(ui::WebView& webView) override;
  void webViewDidFinishLoad(ui::WebView& webView) override;
  void didFailLoadWithError(ui::WebView& webView, const base::Error& error) override;

 protected:
  VQTokenWebPageViewController(std::string title, std::string path);

 private:
  std::string title_;
  std::shared_ptr<ui::WebView> webView_;
};
