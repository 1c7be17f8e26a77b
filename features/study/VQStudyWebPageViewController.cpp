#include "features/study/VQStudyWebPageViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQGetUrlFormat.h"
#include "core/ui/VQProgressHUD.h"
#include "platform/gfx/Color.h"
#include "platform/ui/ScrollView.h"

void VQStudyWebPageViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("详情");
  view()->setBackgroundColor(gfx::Color::whiteColor());
  webView_ = std::make_shared<ui::WebView>(view()->bounds());
  webView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  webView_->setDelegate(sharedThis<VQStudyWebPageViewController>());
  webView_->scrollView()->setBounces(false);
  webView_->setScalesPageToFit(true);
  view()->addSubview(webView_);
  VQUserHelper::sharedInstance().verifyTokenCallback(
      guarded<VQStudyWebPageViewController>([](VQStudyWebPageViewController& self, bool valid) {
        if (valid) self.loadWebViewData();
      }));
}

void VQStudyWebPageViewController::viewWillDisappear(bool animated) {
  VQBaseViewController::viewWillDisappear(animated);
  if (loadOverlayShown_) {
    loadOverlayShown_ = false;
    VQProgressHUD::dismiss();
  }
}

std::optional<std::string> VQStudyWebPageViewController::pageURL(const std::string& path,
                                                                 const base::Value& parameters) {
  return VQGetUrlFormat::getURLWithURLPath(parameters, path);
}

void VQStudyWebPageViewController::loadWebViewData() {
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  parameters["mid"] = itemID();
  loadPage(pageURL(ca, parameters));
}

void VQStudyWebPageViewController::loadPage(const std::optional<std::string>& url) {
  // A server-given path that is no plain relative path loads nothing rather than an address elsewhere.
  if (url && webView_) webView_->loadRequest(*url);
}

void VQStudyWebPageViewController::webViewDidStartLoad(ui::WebView&) {
  loadOverlayShown_ = true;
  VQProgressHUD::show();
}

void VQStudyWebPageViewController::webViewDidFinishLoad(ui::WebView&) { dismissLoadOverlay(); }

void VQStudyWebPageViewController::didFailLoadWithError(ui::WebView&, const base::Error&) { dismissLoadOverlay(); }

void VQStudyWebPageViewController::dismissLoadOverlay() {
  if (!loadOverlayShown_) return;
  loadOverlayShown_ = false;
  VQProgressHUD::dismiss();
}
