#pragma once
// A web view stand-in: it loads a page with a real GET (or takes an HTML text), keeps the page's
// HTML for the screens and tests to read, and tells its delegate when a load starts, finishes or
// fails. Pages cannot run scripts here; the JavaScript dialogs a page opens come in through
// runJavaScriptAlert / runJavaScriptConfirm and are answered by the process-wide dialog handlers
// (the program installs its own; without them an alert shows nothing and a confirm answers no).
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Error.h"
#include "platform/ui/View.h"

namespace net {
class RequestOperation;
}

namespace ui {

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
  int statusCode() const { return statusCode_; }

  // A page's alert() and confirm(), answered by the installed dialog handlers.
  void runJavaScriptAlert(const std::string& message);
  bool runJavaScriptConfirm(const std::string& message);
  static void setJavaScriptPanels(AlertPanel alert, ConfirmPanel confirm);

  std::string debugDetails() const override;

 private:
  void finish(const std::string& body, int status);
  void fail(const base::Error& error);

  std::weak_ptr<WebViewDelegate> delegate_;
  std::shared_ptr<net::RequestOperation> loading_;
  std::string url_;
  std::string html_;
  int statusCode_ = 0;
};

}  // namespace ui
