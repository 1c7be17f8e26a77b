#include "platform/ui/WebView.h"

#include "platform/net/RequestOperation.h"

namespace ui {
namespace {

struct Panels {
  WebView::AlertPanel alert;
  WebView::ConfirmPanel confirm;
};

Panels& panels() {
  static Panels installed;
  return installed;
}

}  // namespace

WebView::WebView() : WebView(gfx::Rect{}) {}

WebView::WebView(const gfx::Rect& frame) : View(frame) { setBackgroundColor(gfx::Color::whiteColor()); }

WebView::~WebView() {
  if (loading_) loading_->cancel();
}

void WebView::loadRequest(const std::string& url) {
  if (auto d = delegate(); d && !d->shouldStartLoadWithRequest(*this, url)) return;
  stopLoading();
  url_ = url;
  auto operation = net::RequestOperation::GET(url);
  loading_ = operation;
  std::weak_ptr<View> weak = weak_from_this();
  const net::RequestOperation* which = operation.get();
  operation->setCompletionBlock(
      [weak, which](const std::shared_ptr<net::RequestOperation>& op, const std::string& body) {
        auto self = std::static_pointer_cast<WebView>(weak.lock());
        if (!self || self->loading_.get() != which) return;
        self->finish(body, op->response().statusCode);
      },
      [weak, which](const std::shared_ptr<net::RequestOperation>&, const base::Error& error) {
        auto self = std::static_pointer_cast<WebView>(weak.lock());
        if (!self || self->loading_.get() != which) return;
        self->fail(error);
      });
  if (auto d = delegate()) d->webViewDidStartLoad(*this);
  operation->start();
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
  stopLoading();
  url_ = baseURL;
  if (auto d = delegate()) d->webViewDidStartLoad(*this);
  html_ = html;
  statusCode_ = 0;
  setNeedsDisplay();
  if (auto d = delegate()) d->webViewDidFinishLoad(*this);
}

void WebView::reload() {
  if (!url_.empty()) loadRequest(url_);
}

void WebView::stopLoading() {
  if (!loading_) return;
  auto operation = std::move(loading_);
  loading_.reset();
  operation->cancel();
}

void WebView::finish(const std::string& body, int status) {
  loading_.reset();
  html_ = body;
  statusCode_ = status;
  setNeedsDisplay();
  if (auto d = delegate()) d->webViewDidFinishLoad(*this);
}

void WebView::fail(const base::Error& error) {
  loading_.reset();
  if (auto d = delegate()) d->didFailLoadWithError(*this, error);
}

void WebView::runJavaScriptAlert(const std::string& message) {
  auto alert = panels().alert;
  if (alert) alert(*this, message);
}

bool WebView::runJavaScriptConfirm(const std::string& message) {
  auto confirm = panels().confirm;
  return confirm ? confirm(*this, message) : false;
}

void WebView::setJavaScriptPanels(AlertPanel alert, ConfirmPanel confirm) {
  panels() = {std::move(alert), std::move(confirm)};
}

std::string WebView::debugDetails() const {
  return "url=" + url_ + (loading_ ? " loading" : "") + " html=" + std::to_string(html_.size()) + "B";
}

}  // namespace ui
