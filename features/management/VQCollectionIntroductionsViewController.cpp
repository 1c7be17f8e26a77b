/*
 * Shows a server web page in a web view that fills the screen and resizes with it, and loads it
 * only after the user's token has been checked and found valid. The page address is built by
 * VQGetUrlFormat, with the token as its "token" parameter. A progress HUD shows while the page
 * loads. It is dismissed when loading finishes or fails, or when the screen is about to disappear.
 */
#include "features/management/VQCollectionIntroductionsViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQGetUrlFormat.h"
#include "core/ui/VQProgressHUD.h"
#include "platform/ui/ScrollView.h"

using Self = VQCollectionIntroductionsViewController;

void VQCollectionIntroductionsViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle(kTitle);
  view()->setBackgroundColor(gfx::Color::whiteColor());
  webView_ = std::make_shared<ui::WebView>(view()->bounds());
  webView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  webView_->setDelegate(sharedThis<Self>());
  webView_->scrollView()->setBounces(false);
  webView_->setScalesPageToFit(true);
  view()->addSubview(webView_);
  // Nothing loads until the token check answers; with an invalid token the web view stays empty.
  VQUserHelper::sharedInstance().verifyTokenCallback(guarded<Self>([](Self& self, bool valid) {
    if (!valid) return;
    // When no address can be built, the page is not requested.
    if (auto url = self.pageURL()) self.webView_->loadRequest(*url);
  }));
}

void VQCollectionIntroductionsViewController::viewWillDisappear(bool animated) {
  VQBaseViewController::viewWillDisappear(animated);
  // Dismisses a HUD left up by a load that is still in progress when the screen leaves.
  VQProgressHUD::dismiss();
}

std::optional<std::string> VQCollectionIntroductionsViewController::pageURL() const {
  base::Value parameters = base::Value::object();
  // Without a token, an empty string is still sent as the parameter.
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  return VQGetUrlFormat::getURLWithURLPath(parameters, ca);
}

void VQCollectionIntroductionsViewController::webViewDidStartLoad(ui::WebView&) { VQProgressHUD::show(); }

void VQCollectionIntroductionsViewController::webViewDidFinishLoad(ui::WebView&) { VQProgressHUD::dismiss(); }

// A failed load dismisses the HUD just as a finished one does, so it does not stay up after an
// error.
void VQCollectionIntroductionsViewController::didFailLoadWithError(ui::WebView&, const base::Error&) {
  VQProgressHUD::dismiss();
}
