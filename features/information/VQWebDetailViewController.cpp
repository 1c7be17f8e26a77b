#include "features/information/VQWebDetailViewController.h"

#include <algorithm>
#include <cctype>

#include "core/ui/VQProgressHUD.h"
#include "core/ui/text/NSStringCategories.h"
#include "platform/gfx/Color.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"

namespace {

void setNetworkIndicator(bool visible) { ui::Application::shared().setNetworkActivityIndicatorVisible(visible); }

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

void VQWebDetailViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  view()->setBackgroundColor(gfx::Color::whiteColor());
  webView_ = std::make_shared<ui::WebView>(view()->bounds());
  webView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  webView_->setDelegate(sharedThis<VQWebDetailViewController>());
  view()->addSubview(webView_);
  webView_->loadRequest(urlString);
}

void VQWebDetailViewController::viewWillDisappear(bool animated) {
  VQBaseViewController::viewWillDisappear(animated);
  VQProgressHUD::dismiss();
}

bool VQWebDetailViewController::shouldStartLoadWithRequest(ui::WebView&, const std::string& url) {
  return url.find("about:blank") == std::string::npos;
}

void VQWebDetailViewController::webViewDidStartLoad(ui::WebView&) {
  setNetworkIndicator(true);
  VQProgressHUD::show();
}

void VQWebDetailViewController::webViewDidFinishLoad(ui::WebView& webView) {
  setNetworkIndicator(false);
  VQProgressHUD::dismiss();
  setTitle(documentTitle(webView.html()));
}

void VQWebDetailViewController::didFailLoadWithError(ui::WebView&, const base::Error&) {
  setNetworkIndicator(false);
  VQProgressHUD::dismiss();
}

std::string VQWebDetailViewController::documentTitle(const std::string& html) {
  const std::string lower = lowered(html);
  size_t open = lower.find("<title");
  if (open == std::string::npos) return "";
  open = lower.find('>', open);
  if (open == std::string::npos) return "";
  const size_t close = lower.find("</title", open);
  if (close == std::string::npos) return "";
  return NSStringCategories::stringByTrimingWhitespace(html.substr(open + 1, close - open - 1));
}
