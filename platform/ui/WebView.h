#pragma once
// A web view: it loads a page with a real GET (or takes an HTML text), lays it out at its width with
// the HTML and CSS engine (web/HtmlDocument.h), draws it, sizes its scroll view to the page, and
// tells its delegate when a load starts, finishes or fails and when the page's height changes
// (its pictures arrive, its width changes). Pictures come through the process-wide image source,
// http(s) only. A tap on a link asks the delegate and follows only http(s) addresses.
// Pages cannot run scripts here (there is no script engine); the JavaScript dialogs a page opens come in through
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
#include "platform/gfx/Image.h"
#include "platform/ui/View.h"

namespace net {
class RequestOperation;
}

namespace ui {
namespace web {
class HtmlDocument;
}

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
  // The page's height (contentHeight) changed after the load finished: a picture arrived or the
  // width changed. Heard on a later turn of the main queue, once for changes that come together.
  virtual void webViewContentHeightDidChange(WebView& webView) {}
};

class WebView : public View {
 public:
  using AlertPanel = std::function<void(WebView&, const std::string& message)>;
  using ConfirmPanel = std::function<bool(WebView&, const std::string& message)>;
  // Fetches the picture at an http(s) address and calls back on the main queue (none on failure).
  using ImageSource = std::function<void(const std::string& url, std::function<void(gfx::ImagePtr)> done)>;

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
  // What the page's "document.title" gives: the text of its first <title> element as the page is
  // parsed (character references decoded), runs of white space made one space and the ends
  // stripped; empty without one.
  std::string documentTitle() const;
  int statusCode() const { return statusCode_; }

  // A page's alert() and confirm(), answered by the installed dialog handlers.
  void runJavaScriptAlert(const std::string& message);
  bool runJavaScriptConfirm(const std::string& message);
  static void setJavaScriptPanels(AlertPanel alert, ConfirmPanel confirm);

  // The page's height laid out at the view's width: what "document.body.scrollHeight" gives (the
  // whole page, the body's margins included), and the body's own box, "document.body.offsetHeight".
  // 0 before a page has arrived.
  double contentHeight();
  double bodyOffsetHeight();
  // A tap on the page at a point of the view: the link there, if any, resolved against the page,
  // goes through shouldStartLoadWithRequest and loads when allowed and it is http(s). Answers
  // whether a link was hit.
  bool tapAt(gfx::Point point);
  // Where pictures of pages come from (a plain GET until a program installs its image loader).
  static void setImageSource(ImageSource source);

  // The scroll view the page scrolls in (filling the web view); screens watch it through its
  // delegate. Its content size follows the page.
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
  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
  void touchesEnded(const Touch& touch) override;

 protected:
  void boundsDidChange(const gfx::Rect& oldBounds) override;

 private:
  void finish(const std::string& body, int status);
  void showPage(const std::string& html);
  void layoutPage();
  void requestImage(const std::string& url);
  void noteHeightChange();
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
  std::unique_ptr<web::HtmlDocument> page_;
  unsigned pageGeneration_ = 0;  // pictures of an earlier page are not given to a later one
  double reportedHeight_ = 0;
  bool heightNoticePending_ = false;
};

}  // namespace ui
