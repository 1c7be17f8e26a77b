#include "core/login/VQTokenWebPageViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQGetUrlFormat.h"
#include "core/ui/VQProgressHUD.h"
#include "platform/ui/ScrollView.h"

using Page = VQTokenWebPageViewController;

Page::VQTokenWebPageViewController(std::string title, std::string path) : ca(std::move(path)), title_(std::move(title)) {}

void Page::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle(title_);
  view()->setBackgroundColor(gfx::Color::whiteColor());
  webView_ = std::make_shared<ui::WebView>(view()->bounds());
  webView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  webView_->setDelegate(sharedThis<Page>());
  webView_->scrollView()->setBounces(false);
  webView_->setScalesPageToFit(true);
  view()->addSubview(webView_);
  VQUserHelper::sharedInstance().verifyTokenCallback(guarded<Page>([](Page& page, bool valid) {
    if (!valid) return;
    if (auto url = page.pageURL()) page.webView_->loadRequest(*url);
  }));
}

void Page::viewWillDisappear(bool animated) {
  VQBaseViewController::viewWillDisappear(animated);
  VQProgressHUD::dismiss();
}

std::optional<std::string> Page::pageURL() const {
  return VQGetUrlFormat::getURLWithURLPath(VQUserHelper::sharedInstance().tokenParameters(), ca);
}

void Page::webViewDidStartLoad(ui::WebView&) { VQProgressHUD::show(); }
void Page::webViewDidFinishLoad(ui::WebView&) { VQProgressHUD::dismiss(); }
void Page::didFailLoadWithError(ui::WebView&, const base::Error&) { VQProgressHUD::dismiss(); }
