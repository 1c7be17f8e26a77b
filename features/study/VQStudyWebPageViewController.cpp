#include "features/study/VQStudyWebPageViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQGetUrlFormat.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQProgressOverlay.h"
#include "platform/gfx/Color.h"
#include "platform/ui/ScrollView.h"

namespace {

// A message on show (a success, an error, a text or a picture), not a spinner or a progress ring.
bool showsMessage(const VQProgressOverlay& overlay) {
  using Kind = VQProgressOverlay::Kind;
  return overlay.isVisible() && overlay.kind() != Kind::Spinner && overlay.kind() != Kind::Progress;
}

}  // namespace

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

void VQStudyWebPageViewController::viewWillAppear(bool animated) {
  VQBaseViewController::viewWillAppear(animated);
  // Back from a screen that covered the page: the message that screen showed meanwhile and still
  // shows (its "操作成功" as it closed, an error the user went back from) is its own.
  const auto& overlay = VQProgressOverlay::shared();
  leftByCover_.reset();
  if (coveredAt_ && showsMessage(overlay) && overlay.showCount() > *coveredAt_) leftByCover_ = overlay.showCount();
  coveredAt_.reset();
  // Back while the page still loads: its spinner again.
  if (webView_ && webView_->isLoading() && !loadOverlay_) showLoadOverlay();
}

void VQStudyWebPageViewController::viewWillDisappear(bool animated) {
  VQBaseViewController::viewWillDisappear(animated);
  dismissLoadOverlay();
  coveredAt_ = VQProgressOverlay::shared().showCount();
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
  // A load running while the page is covered (the login check answered after a screen was pushed
  // over it) shows nothing over that screen.
  if (!isViewLoaded() || !view()->window()) return;
  showLoadOverlay();
}

void VQStudyWebPageViewController::showLoadOverlay() {
  // The overlay is one and the spinner replaces what it shows (a list's message over the page just
  // pushed, the page's own message), except what a screen that covered the page left: that stays
  // for its time.
  if (coverMessageShows()) return;
  VQProgressHUD::show();
  loadOverlay_ = VQProgressOverlay::shared().showCount();
}

bool VQStudyWebPageViewController::coverMessageShows() const {
  const auto& overlay = VQProgressOverlay::shared();
  return leftByCover_ && showsMessage(overlay) && overlay.showCount() == *leftByCover_;
}

void VQStudyWebPageViewController::webViewDidFinishLoad(ui::WebView&) { dismissLoadOverlay(); }

void VQStudyWebPageViewController::didFailLoadWithError(ui::WebView&, const base::Error&) { dismissLoadOverlay(); }

void VQStudyWebPageViewController::dismissLoadOverlay() {
  if (!loadOverlay_) return;
  const uint64_t shown = *loadOverlay_;
  loadOverlay_.reset();
  // Only the page's own spinner: a message or spinner shown since (by a screen pushed over the page,
  // or by the page as it goes) stays.
  if (VQProgressOverlay::shared().showCount() == shown) VQProgressHUD::dismiss();
}
