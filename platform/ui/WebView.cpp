/*
 * Keeps one loaded or given HTML page per view: it fetches the page, hands the text to
 * web::HtmlDocument, lays the document out at the view's width, draws it under the scroll view's
 * offset and routes taps on links. Each new page raises a generation counter, and late image or
 * network callbacks check it, or the current request, through a weak pointer before touching the
 * view. Height changes after a load are gathered into a single notice posted to the main run loop.
 * Dialog handlers, the image source and the bridge log sink are shared by every view in the
 * process.
 */
#include "platform/ui/WebView.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <span>

#include <gumbo.h>

#include "platform/base/ProcessReset.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Strings.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/net/RequestOperation.h"
#include "platform/net/UrlReference.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Touch.h"
#include "platform/ui/web/HtmlDocument.h"

namespace ui {
namespace {

// The installed dialog handlers; an empty member leaves that dialog unanswered, so an alert does
// nothing and a confirm answers false.
struct Panels {
  WebView::AlertPanel alert;
  WebView::ConfirmPanel confirm;
};

Panels& panels() {
  static Panels installed;
  return installed;
}

// Allocated once and never freed, so a reset at the Screens stage can still empty it; an empty
// sink sends lines to std::clog.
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

// The default image source: a plain GET whose body is decoded as image bytes; a failed request
// calls done with null, and so does a body that does not decode, if Image::decode answers null.
void fetchImage(const std::string& url, std::function<void(gfx::ImagePtr)> done) {
  auto request = net::RequestOperation::GET(url);
  request->setCompletionBlock(
      [done](const std::shared_ptr<net::RequestOperation>&, const std::string& body) {
        done(gfx::Image::decode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(body.data()), body.size())));
      },
      [done](const std::shared_ptr<net::RequestOperation>&, const base::Error&) { done(nullptr); });
  request->start();
}

// Starts as fetchImage; a Screens reset puts fetchImage back, so a loader installed for one run
// does not carry into the next.
WebView::ImageSource& imageSource() {
  static WebView::ImageSource* source = [] {
    auto* made = new WebView::ImageSource(fetchImage);  // lives for the process
    base::registerReset(base::ResetStage::Screens, [made] { *made = fetchImage; });
    return made;
  }();
  return *source;
}

// The first title element of the HTML namespace in tree order, as the HTML parser builds the tree.
const GumboNode* firstTitle(const GumboNode& node) {
  // Searched depth first, in document order; text, comments and every other node type end their
  // branch with no match.
  if (node.type != GUMBO_NODE_ELEMENT && node.type != GUMBO_NODE_DOCUMENT) return nullptr;
  if (node.type == GUMBO_NODE_ELEMENT && node.v.element.tag == GUMBO_TAG_TITLE &&
      node.v.element.tag_namespace == GUMBO_NAMESPACE_HTML) {
    return &node;
  }
  const GumboVector& children = node.type == GUMBO_NODE_DOCUMENT ? node.v.document.children : node.v.element.children;
  for (unsigned i = 0; i < children.length; ++i) {
    if (const GumboNode* found = firstTitle(*static_cast<const GumboNode*>(children.data[i]))) return found;
  }
  return nullptr;
}

bool isAsciiWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// The text of the element's text children, its runs of ASCII white space made one space and the
// ends stripped.
std::string strippedAndCollapsedText(const GumboNode& element) {
  std::string text;
  const GumboVector& children = element.v.element.children;
  for (unsigned i = 0; i < children.length; ++i) {
    const auto* child = static_cast<const GumboNode*>(children.data[i]);
    // Only direct children count, so text inside an element nested in the title is left out.
    if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE || child->type == GUMBO_NODE_CDATA) {
      text += child->v.text.text;
    }
  }
  // Leading white space is dropped because space is only set once collapsed has content, and
  // trailing white space is dropped because no character follows to add the space: "  A \n\t B  "
  // gives "A B".
  std::string collapsed;
  bool space = false;
  for (char c : text) {
    if (isAsciiWhitespace(c)) {
      space = !collapsed.empty();
      continue;
    }
    if (space) collapsed += ' ';
    space = false;
    collapsed += c;
  }
  return collapsed;
}

std::string withoutQuery(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

}  // namespace

WebView::WebView() : WebView(gfx::Rect{}) {}

WebView::WebView(const gfx::Rect& frame) : View(frame) { setBackgroundColor(gfx::Color::whiteColor()); }

WebView::~WebView() {
  if (loading_) loading_->cancel();
}

// An empty function restores the default GET loader.
void WebView::setImageSource(ImageSource source) { imageSource() = source ? std::move(source) : fetchImage; }

void WebView::showPage(const std::string& html) {
  html_ = html;
  // Raised before the document is built because the document may ask for images while it parses,
  // and those requests must carry the new generation.
  ++pageGeneration_;
  page_ = std::make_unique<web::HtmlDocument>(html_, url_, [this](const std::string& url) { requestImage(url); });
  layoutPage();
  // Taken as the baseline, so only later changes (images, width) reach the delegate.
  reportedHeight_ = page_->height();
}

void WebView::layoutPage() {
  if (!page_) return;
  const gfx::Rect b = bounds();
  page_->layout(b.width(), b.height());
  if (scrollView_) scrollView_->setContentSize({b.width(), page_->height()});
  setNeedsDisplay();
}

void WebView::requestImage(const std::string& url) {
  // Called while the page is parsed or laid out: the fetch answers on a later turn.
  std::weak_ptr<View> weak = weak_from_this();
  const unsigned generation = pageGeneration_;
  // The weak pointer lets the view die while a fetch is out. The generation drops an image meant
  // for a page since replaced. A null image, meaning the fetch failed, leaves the layout as it is.
  imageSource()(url, [weak, generation, url](gfx::ImagePtr image) {
    auto self = std::static_pointer_cast<WebView>(weak.lock());
    if (!self || !self->page_ || self->pageGeneration_ != generation || !image) return;
    self->page_->setImage(url, std::move(image));
    self->layoutPage();
    self->noteHeightChange();
  });
}

void WebView::noteHeightChange() {
  // Any number of changes in one turn post a single task; the flag clears when that task runs.
  if (heightNoticePending_) return;
  heightNoticePending_ = true;
  std::weak_ptr<View> weak = weak_from_this();
  base::RunLoop::main().post([weak] {
    auto self = std::static_pointer_cast<WebView>(weak.lock());
    if (!self) return;
    self->heightNoticePending_ = false;
    // Heights are not reported while a load is running; finish rebuilds the page and resets the
    // baseline.
    if (!self->page_ || self->isLoading()) return;
    const double height = self->contentHeight();
    if (height == self->reportedHeight_) return;
    self->reportedHeight_ = height;
    if (auto d = self->delegate()) d->webViewContentHeightDidChange(*self);
  });
}

double WebView::contentHeight() {
  if (!page_) return 0;
  // Lays out again at the current bounds and returns the height that layout gives, so callers
  // always see a layout for the present width.
  return page_->layout(bounds().width(), bounds().height());
}

double WebView::bodyOffsetHeight() {
  if (!page_) return 0;
  // Called only so the body's box reflects the current width.
  contentHeight();
  return page_->bodyHeight();
}

void WebView::boundsDidChange(const gfx::Rect& oldBounds) {
  View::boundsDidChange(oldBounds);
  // Only a width change alters the layout; a change of height alone is ignored.
  if (!page_ || bounds().width() == oldBounds.width()) return;
  layoutPage();
  noteHeightChange();
}

void WebView::draw(gfx::DrawingContext& context, const gfx::Rect& rect) {
  if (!page_) return;
  contentHeight();
  const gfx::Point offset = scrollView_ ? scrollView_->contentOffset() : gfx::Point{};
  context.saveState();
  context.clipToRect(rect);
  context.translate(-offset.x, -offset.y);
  // The dirty rect is moved into page coordinates: with the content offset at y 200, the view rect
  // (0,0,320,480) asks the page for (0,200,320,480).
  page_->draw(context, {rect.x() + offset.x, rect.y() + offset.y, rect.width(), rect.height()});
  context.restoreState();
}

bool WebView::tapAt(gfx::Point point) {
  if (!page_) return false;
  contentHeight();
  const gfx::Point offset = scrollView_ ? scrollView_->contentOffset() : gfx::Point{};
  auto link = page_->linkAt({point.x + offset.x, point.y + offset.y});
  if (!link) return false;
  if (net::isHttpScheme(*link)) {
    loadRequest(*link);  // asks the delegate first
  } else if (auto d = delegate()) {
    // Other schemes are the screen's to handle if it wants to; the view itself never loads them.
    d->shouldStartLoadWithRequest(*this, *link);
  }
  // True whenever a link was hit, even if the delegate refused it or its scheme is not http(s).
  return true;
}

void WebView::touchesEnded(const Touch& touch) {
  if (!tapAt(touch.locationIn(this))) View::touchesEnded(touch);
}

void WebView::loadRequest(const std::string& url) {
  // The delegate is asked before anything is stopped, so a refused address leaves the current load
  // running.
  if (auto d = delegate(); d && !d->shouldStartLoadWithRequest(*this, url)) return;
  stopLoading();
  url_ = url;
  auto operation = net::RequestOperation::GET(url);
  loading_ = operation;
  std::weak_ptr<View> weak = weak_from_this();
  // Identifies this operation: a callback from a request that was cancelled or replaced finds a
  // different loading_ and reports nothing.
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
  // The delegate hears of the start before the request is started.
  if (auto d = delegate()) d->webViewDidStartLoad(*this);
  operation->start();
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
  stopLoading();
  url_ = baseURL;
  if (auto d = delegate()) d->webViewDidStartLoad(*this);
  // 0 marks a page that came with no HTTP response.
  statusCode_ = 0;
  showPage(html);
  if (auto d = delegate()) d->webViewDidFinishLoad(*this);
}

void WebView::reload() {
  // Nothing happens before the first load, when the address is still empty.
  if (!url_.empty()) loadRequest(url_);
}

void WebView::stopLoading() {
  if (!loading_) return;
  // loading_ is emptied before cancel runs, so any callback that fires during the cancel fails the
  // which check and is silent.
  auto operation = std::move(loading_);
  loading_.reset();
  operation->cancel();
}

void WebView::finish(const std::string& body, int status) {
  // Cleared before showPage, so isLoading is false by the time later height notices are checked.
  loading_.reset();
  statusCode_ = status;
  showPage(body);
  if (auto d = delegate()) d->webViewDidFinishLoad(*this);
}

void WebView::fail(const base::Error& error) {
  loading_.reset();
  if (auto d = delegate()) d->didFailLoadWithError(*this, error);
}

void WebView::runJavaScriptAlert(const std::string& message) {
  // A copy, so a handler that installs new panels while it runs keeps its own function alive.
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
    // A page laid out before the scroll view existed gives it its content size now.
    if (page_) scrollView_->setContentSize({bounds().width(), page_->height()});
  }
  return scrollView_;
}

std::string WebView::documentTitle() const {
  // The page parsed as a browser parses it, so that character references are decoded and a
  // "<title" inside a comment or a script is no title.
  GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html_.data(), html_.size());
  // Parses the stored HTML on every call; the output is freed before returning.
  if (!output) return "";
  std::string title;
  if (const GumboNode* element = firstTitle(*output->document)) title = strippedAndCollapsedText(*element);
  gumbo_destroy_output(&kGumboDefaultOptions, output);
  return title;
}

void WebView::registerBridgeHandler(const std::string& name, BridgeHandler handler) {
  bridgeHandlers_[name] = std::move(handler);
}

void WebView::removeBridgeHandlers() { bridgeHandlers_.clear(); }

bool WebView::deliverBridgeMessage(const std::string& name, const base::Value& data) {
  // Logged before the lookup, so names that no handler takes are logged too.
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
  std::string details = "url=" + url_ + (loading_ ? " loading" : "") + " html=" + std::to_string(html_.size()) + "B";
  if (page_) details += " page=" + base::format("%g", page_->height());
  return details;
}

}  // namespace ui
