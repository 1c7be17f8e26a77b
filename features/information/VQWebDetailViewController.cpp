/*
 * On load, builds a full-size web view, makes this screen its delegate and loads urlString. The
 * delegate callbacks switch the network indicator and the progress HUD on at the start and off at
 * the finish or on failure. The finished page's title becomes the screen's title.
 */
#include "features/information/VQWebDetailViewController.h"

#include "core/ui/VQProgressHUD.h"
#include "platform/gfx/Color.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"

namespace {

void setNetworkIndicator(bool visible) { ui::Application::shared().setNetworkActivityIndicatorVisible(visible); }

}  // namespace

void VQWebDetailViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  view()->setBackgroundColor(gfx::Color::whiteColor());
  webView_ = std::make_shared<ui::WebView>(view()->bounds());
  webView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  webView_->setDelegate(sharedThis<VQWebDetailViewController>());
  webView_->setScalesPageToFit(true);
  view()->addSubview(webView_);
  // urlString must already be set here, because it is read only once, when the view loads.
  webView_->loadRequest(urlString);
}

void VQWebDetailViewController::viewWillDisappear(bool animated) {
  VQBaseViewController::viewWillDisappear(animated);
  // Dismisses a HUD that is still showing when the screen goes away during a load.
  VQProgressHUD::dismiss();
}

bool VQWebDetailViewController::shouldStartLoadWithRequest(ui::WebView&, const std::string& url) {
  // Refuses any address that contains about:blank anywhere, not only an exact match.
  return url.find("about:blank") == std::string::npos;
}

void VQWebDetailViewController::webViewDidStartLoad(ui::WebView&) {
  setNetworkIndicator(true);
  VQProgressHUD::show();
}

void VQWebDetailViewController::webViewDidFinishLoad(ui::WebView& webView) {
  setNetworkIndicator(false);
  VQProgressHUD::dismiss();
  setTitle(webView.documentTitle());
}

void VQWebDetailViewController::didFailLoadWithError(ui::WebView&, const base::Error&) {
  setNetworkIndicator(false);
  VQProgressHUD::dismiss();
}
