#include "platform/ui/WebView.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "platform/base/ProcessReset.h"
#include "platform/net/RequestOperation.h"
#include "platform/ui/ScrollView.h"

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

WebView::LogSink& logSink() {
  static WebView::LogSink* sink = [] {
    auto* made = new WebView::LogSink();  // lives for the process
    base::registerReset(base::ResetStage::Screens, [made] { *made = nullptr; });
    return made;
  }();
  return *sink;
}

void writeLog(const std::string& line) {
  if (const auto& sink = logSink()) {
    sink(line);
  } else {
    std::clog << line << std::endl;
  }
}

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string withoutQuery(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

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

const std::shared_ptr<ScrollView>& WebView::scrollView() {
  if (!scrollView_) {
    scrollView_ = std::make_shared<ScrollView>(bounds());
    scrollView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    addSubview(scrollView_);
  }
  return scrollView_;
}

std::string WebView::documentTitle() const {
  const std::string lower = lowered(html_);
  size_t open = lower.find("<title");
  if (open == std::string::npos) return "";
  open = lower.find('>', open);
  if (open == std::string::npos) return "";
  const size_t close = lower.find("</title", open);
  if (close == std::string::npos) return "";
  const std::string text = html_.substr(open + 1, close - open - 1);
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void WebView::registerBridgeHandler(const std::string& name, BridgeHandler handler) {
  bridgeHandlers_[name] = std::move(handler);
}

void WebView::removeBridgeHandlers() { bridgeHandlers_.clear(); }

bool WebView::deliverBridgeMessage(const std::string& name, const base::Value& data) {
  if (bridgeLogging_) writeLog("web view bridge: \"" + name + "\" from " + withoutQuery(url_));
  auto it = bridgeHandlers_.find(name);
  if (it == bridgeHandlers_.end() || !it->second) return false;
  // The handler may remove the handlers (and so itself) while it runs.
  BridgeHandler handler = it->second;
  handler(data);
  return true;
}

void WebView::setLogSink(LogSink sink) { logSink() = std::move(sink); }

std::string WebView::debugDetails() const {
  return "url=" + url_ + (loading_ ? " loading" : "") + " html=" + std::to_string(html_.size()) + "B";
}

}  // namespace ui
