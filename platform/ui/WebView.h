#pragma once
// A web view stand-in: it loads a page with a real GET (or takes an HTML text), keeps the page's
// HTML for the screens and tests to read, and tells its delegate when a load starts, finishes or
// fails. Pages cannot run scripts here; the JavaScript dialogs a page opens come in through
// runJavaScriptAlert / runJavaScriptConfirm and are answered by the process-wide dialog handlers
// (the program installs its own; without them an alert shows nothing and a confirm answers no).
// A page's messages to its screen (the script bridge) come in by name through deliverBridgeMessage,
// called by whoever hosts the page: a test, the demo pages' host, the console.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/ui/View.h"

namespace net {
class RequestOperation;
}

namespace ui {

class ScrollView;
class WebView;

class WebViewDelegate {
 public:
  virtual ~WebViewDelegate() = default;
  // A load of this address may start (default yes).
  virtual bool shouldStartLoadWithRequest(WebView& webView, const std::string& url) { return true; }
  virtual void webViewDidStartLoad(WebView& webView) {}
  virtual void webViewDidFinishLoad(WebView& webView) {}
  virtual void didFailLoadWithError(WebView& webView, const base::Error& error) {}
};

class WebView : public View {
 public:
  using AlertPanel = std::function<void(WebView&, const std::string& message)>;
  using ConfirmPanel = std::function<bool(WebView&, const std::string& message)>;

  WebView();
  explicit WebView(const gfx::Rect& frame);
  ~WebView() override;

  void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }

  // GET of the address; a load in progress is cancelled first (without a failure report).
  void loadRequest(const std::string& url);
  // Shows the text as the page, as loaded from the base address.
  void loadHTMLString(const std::string& html, const std::string& baseURL = "");
  void reload();
  // Cancels a load in progress; the delegate hears nothing more of it.
  void stopLoading();
  bool isLoading() const { return loading_ != nullptr; }

  // The address of the current (or last) load and the page's HTML once it finished.
  const std::string& url() const { return url_; }
  const std::string& html() const { return html_; }
  // What the page's "document.title" gives: the text of its first <title> element, trimmed of
  // white space at both ends; empty without one.
  std::string documentTitle() const;
  int statusCode() const { return statusCode_; }

  // A page's alert() and confirm(), answered by the installed dialog handlers.
  void runJavaScriptAlert(const std::string& message);
  bool runJavaScriptConfirm(const std::string& message);
  static void setJavaScriptPanels(AlertPanel alert, ConfirmPanel confirm);

  // The scroll view the page scrolls in (filling the web view); screens watch it through its
  // delegate. Until pages are laid out its content size is whatever its owner gives it.
  const std::shared_ptr<ScrollView>& scrollView();
  bool scalesPageToFit() const { return scalesPageToFit_; }
  void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }

  // The script bridge: a screen registers handlers by message name; a message nobody handles is
  // dropped. With logging on, each message is written to the log (its name and the page's address
  // without the query, which may carry the user's token).
  using BridgeHandler = std::function<void(const base::Value& data)>;
  using LogSink = std::function<void(const std::string& line)>;
  void registerBridgeHandler(const std::string& name, BridgeHandler handler);
  void removeBridgeHandlers();
  bool hasBridgeHandler(const std::string& name) const { return bridgeHandlers_.count(name) > 0; }
  // A message from the page; answers whether a handler took it.
  bool deliverBridgeMessage(const std::string& name, const base::Value& data = base::Value());
  void setBridgeLoggingEnabled(bool enabled) { bridgeLogging_ = enabled; }
  bool isBridgeLoggingEnabled() const { return bridgeLogging_; }
  // Where bridge log lines go (standard error until a program or test sets its own).
  static void setLogSink(LogSink sink);

  std::string debugDetails() const override;

 private:
  void finish(const std::string& body, int status);
  void fail(const base::Error& error);

  std::weak_ptr<WebViewDelegate> delegate_;
  std::shared_ptr<net::RequestOperation> loading_;
  std::string url_;
  std::string html_;
  int statusCode_ = 0;
  std::map<std::string, BridgeHandler> bridgeHandlers_;
  bool bridgeLogging_ = false;
  std::shared_ptr<ScrollView> scrollView_;
  bool scalesPageToFit_ = false;
};

}  // namespace ui
