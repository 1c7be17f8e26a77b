/*
 * Shows the instructions page in a web view. The token is checked first, and only a valid one
 * leads to `loadWebViewData`, which builds the URL from the token and `kPath`. The load callbacks
 * show and hide the progress overlay.
 */
#include "features/personal/VQInstructionsViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQGetUrlFormat.h"
#include "core/ui/VQProgressHUD.h"

using Page = VQInstructionsViewController;

void Page::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("功能介绍");
  webView = std::make_shared<ui::WebView>(view()->bounds());
  webView->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  webView->setDelegate(sharedThis<Page>());
  view()->addSubview(webView);
  // An expired login ends through the request road's 1003; the page stays empty meanwhile.
  VQUserHelper::sharedInstance().verifyTokenCallback(guarded<Page>([](Page& page, bool valid) {
    if (valid) page.loadWebViewData();
  }));
}

void Page::viewWillDisappear(bool animated) {
  VQBaseViewController::viewWillDisappear(animated);
  // Ends the overlay even when a load is still running, so it does not stay on the next screen.
  VQProgressHUD::dismiss();
}

void Page::loadWebViewData() {
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  // If no URL can be built, nothing is loaded and the page stays empty.
  if (auto url = VQGetUrlFormat::getURLWithURLPath(parameters, kPath)) webView->loadRequest(*url);
}

// Shows the overlay when a load starts; the next two callbacks hide it on both success and
// failure.
void Page::webViewDidStartLoad(ui::WebView&) { VQProgressHUD::show(); }
void Page::webViewDidFinishLoad(ui::WebView&) { VQProgressHUD::dismiss(); }
void Page::didFailLoadWithError(ui::WebView&, const base::Error&) { VQProgressHUD::dismiss(); }
