/*
 * Shows one news item in a table. The page body sits in a web view as the table header, comment
 * rows come from a comment thread below a section header, and a bottom toolbar lets the user
 * write, jump to the comments or collect. viewDidLoad builds the views and then asks
 * "News/Detail". Until a successful reply fills basicModel, the section header has almost no
 * height, the toolbar stays out of view and the comment footer stays hidden. The reply draws and
 * reveals the toolbar and starts the thread. New comment counts and collect states reach the
 * opener through addCommentBlock and collectStatusBlock.
 */
#include "features/information/VQNewsDetailViewController.h"

#include <algorithm>
#include <cmath>

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQGetUrlFormat.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQAnimationHelper.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/shared/VQCommentThread.h"
#include "features/shared/VQDetailToolbar.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

// A missing token is sent as empty text.
std::string token() { return VQUserHelper::sharedInstance().token().value_or(""); }
double screenWidth() { return ui::Screen::main().bounds().width(); }

}  // namespace

// Loading ----------------------------------------------------------------------------------------------

void VQNewsDetailViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  // An empty titleString falls back to a fixed title.
  setTitle(titleString.empty() ? "新闻详情" : titleString);
  buildViews();
  requestBasicData();
}

void VQNewsDetailViewController::buildViews() {
  const double width = screenWidth();
  auto me = sharedThis<VQNewsDetailViewController>();
  // The screen serves as both the table's data source and its delegate.
  tableView = VQDetailToolbar::table(*view(), me, me);

  // Section header: "评论", the comment count beside it, and the sort switch at the right.
  commentHeader = std::make_shared<ui::View>();
  // 35 high, the height heightForHeaderInSection returns once the item has arrived.
  commentHeader->setFrame({0, 0, width, 35});
  commentHeader->setBackgroundColor(gfx::Color::whiteColor());
  commentLabel = VQDetailToolbar::addSubview<ui::Label>(commentHeader);
  commentLabel->setFont(VQFont::titleFont());
  commentLabel->setText("评论");
  commentCountLabel = VQDetailToolbar::addSubview<ui::Label>(commentHeader);
  commentCountLabel->setFont(VQFont::subinfoFont());
  commentCountLabel->setTextColor(VQColor::color666());
  VQDetailToolbar::placeAfter(*commentLabel, 15, 0);
  buildCommentThread();

  // The body as the table's header, grown to its height once loaded.
  webView = std::make_shared<ui::WebView>();
  // Load and height reports come back to this screen, which resizes the header to fit them.
  webView->setDelegate(std::static_pointer_cast<ui::WebViewDelegate>(me));
  VQDetailToolbar::scrollWithTable(*webView);
  // A placeholder height until webViewDidFinishLoad measures the page.
  webView->setFrame({0, 0, width, 0.01});
  tableView->setTableHeaderView(webView);
  base::Value query = base::Value::object();
  query["token"] = token();
  query["id"] = newsId;
  // If no URL can be built, nothing loads and the header keeps its placeholder height.
  if (const auto url = VQGetUrlFormat::getURLWithURLPath(query, "News/WebDetail")) webView->loadRequest(*url);

  // Toolbar, out of view until the item has arrived.
  bottomToolView = VQDetailToolbar::make(*view(), bottomToolViewSpaceConstraint);
  commentButton = VQDetailToolbar::button(*bottomToolView, "写评论...");
  checkCommentButton = VQDetailToolbar::button(*bottomToolView, "0");
  collectButton = VQDetailToolbar::button(*bottomToolView, "收藏");
  for (const auto& button : {commentButton, checkCommentButton, collectButton}) button->setTitleColor(VQColor::color666());
  checkCommentButton->addAction(ui::ControlEventTouchUpInside,
                                guarded<VQNewsDetailViewController>([](VQNewsDetailViewController& screen, ui::Control&) {
                                  screen.checkCommentBtnClick();
                                }));
  collectButton->addAction(ui::ControlEventTouchUpInside,
                           guarded<VQNewsDetailViewController>([](VQNewsDetailViewController& screen, ui::Control&) {
                             screen.collectBtnClick();
                           }));
}

void VQNewsDetailViewController::buildCommentThread() {
  // The thread draws its rows into this screen's table; the request fields below name its list,
  // send and like endpoints and the item they concern.
  commentThread = VQCommentThread::make(tableView);
  auto& requests = commentThread->requests;
  requests.list = "News/CmtList";
  requests.send = "News/CommentNews";
  requests.like = "News/CmtPraise";
  requests.item = {{"id", newsId}};
  commentThread->sortType = VQCommentThread::kByHot;
  // Right-aligned with a 15-point margin: on a 375-wide screen it spans x 280 to 360.
  commentThread->sortSwitch->setFrame({screenWidth() - 95, 5, 80, 25});
  // No comments to page through before the item has arrived, nor for an item the server does not have.
  commentThread->refreshFooter()->setHidden(true);
  commentHeader->addSubview(commentThread->sortSwitch);
  auto& hooks = commentThread->hooks;
  hooks.sortChanging = bind(&VQNewsDetailViewController::refreshToolBar);
  // Gives the thread the comment count text, empty before the item arrives or when the reply has
  // no count.
  hooks.count = guardedOr<VQNewsDetailViewController>(std::string(), [](VQNewsDetailViewController& screen) {
    return screen.basicModel ? screen.basicModel->commentCount.value_or("") : std::string();
  });
  hooks.sent = bind(&VQNewsDetailViewController::commentSent);
  // A comment's answer keeps the screen until it has run, so that the opener hears of the new count
  // even when the user has left meanwhile.
  hooks.keepAlive = guardedOr<VQNewsDetailViewController>(
      std::shared_ptr<const void>(),
      [](VQNewsDetailViewController& screen) -> std::shared_ptr<const void> { return screen.sharedThis<VQNewsDetailViewController>(); });
}

void VQNewsDetailViewController::webViewDidFinishLoad(ui::WebView& web) {
  // "document.body.offsetHeight" of the page at the screen's width.
  const double h = web.bodyOffsetHeight() + 0.001;
  // The measured height plus 0.001 (for example 812 becomes 812.001) sets both the frame and the
  // content size. The header is then assigned again so the table lays out the new height.
  web.setFrame({0, 0, screenWidth(), h});
  tableView->setTableHeaderView(webView);
  web.scrollView()->setContentSize({screenWidth(), h});
  tableView->reloadData();
}

// A later height change reruns the same resizing.
void VQNewsDetailViewController::webViewContentHeightDidChange(ui::WebView& web) { webViewDidFinishLoad(web); }

void VQNewsDetailViewController::viewDidAppear(bool animated) {
  VQBaseViewController::viewDidAppear(animated);
  // The thread works with the comment button only while the screen is visible; viewDidDisappear
  // detaches it.
  commentThread->attach(commentButton);
}

void VQNewsDetailViewController::viewDidDisappear(bool animated) {
  VQBaseViewController::viewDidDisappear(animated);
  commentThread->detach();
}

void VQNewsDetailViewController::requestBasicData() {
  base::Value params = base::Value::object();
  params["token"] = token();
  params["id"] = newsId;
  VQNetworking::sharedInstance().POST(
      "News/Detail", params,
      guarded<VQNewsDetailViewController>([](VQNewsDetailViewController& screen, const VQNetworking::Task&,
                                              const base::Value& reply) {
        // Any code other than 200 shows the reply's message and leaves the screen waiting, with no
        // toolbar, comment header or comments.
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        VQProgressHUD::dismiss();
        // Stored first, because refreshToolBar and the header size and view do nothing useful
        // without basicModel.
        screen.basicModel = base::modelFromDictionary<VQNewsDetailBasicModel>(reply);
        screen.refreshToolBar();
        screen.tableView->reloadData();
        screen.revealToolbar();
        screen.commentThread->refreshFooter()->setHidden(false);
        screen.commentThread->drawSortSwitch();
        screen.commentThread->refresh();
      }),
      [](const VQNetworking::Task&, const base::Error& error) {
        // The failure path only reports the error and does not touch the screen.
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      });
}

void VQNewsDetailViewController::revealToolbar() {
  // A space of 0 puts the toolbar flush with the bottom edge.
  bottomToolViewSpaceConstraint = 0;
  VQDetailToolbar::reveal(*bottomToolView, view()->bounds().height(), *tableView);
}

// Table --------------------------------------------------------------------------------------------------

size_t VQNewsDetailViewController::numberOfRowsInSection(ui::TableView&, size_t) {
  // The table asks as soon as it is on screen, before the thread is made.
  return commentThread ? commentThread->rowCount() : 0;
}

std::shared_ptr<ui::TableViewCell> VQNewsDetailViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                   const ui::IndexPath& indexPath) {
  // Rows exist only once commentThread does, so it is set whenever this runs.
  return commentThread->cell(table, indexPath);
}

std::optional<double> VQNewsDetailViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  return commentThread->rowHeight(indexPath.row);
}

std::optional<double> VQNewsDetailViewController::heightForHeaderInSection(ui::TableView&, size_t) {
  // Before the item arrives the header is 0.001 high and an empty view, so the comment header does
  // not show.
  return basicModel ? 35 : 0.001;
}

std::shared_ptr<ui::View> VQNewsDetailViewController::viewForHeaderInSection(ui::TableView&, size_t) {
  return basicModel ? commentHeader : std::make_shared<ui::View>();
}

void VQNewsDetailViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  commentThread->selectRow(table, indexPath);
}

// Toolbar -------------------------------------------------------------------------------------------------

void VQNewsDetailViewController::refreshToolBar() {
  // Nothing is drawn before the item arrives.
  if (!basicModel) return;
  VQDetailToolbar::drawCollect(*collectButton, basicModel->isCollected.value_or(""));
  collectWidthConstraint = VQDetailToolbar::titleWidth(collectButton->currentTitle(), 23);
  const std::string count = basicModel->commentCount.value_or("");
  checkCommentButton->setTitle(count);
  checkCommentWidthConstraint = VQDetailToolbar::titleWidth(count, 20);
  // A count of 12 reads "(12)", placed right after the "评论" label.
  commentCountLabel->setText("(" + count + ")");
  VQDetailToolbar::placeAfter(*commentCountLabel, commentLabel->frame().maxX(), 0);
  // Laid out from the right: collect, comment count; the comment button takes the rest.
  VQDetailToolbar::layOut(*bottomToolView, 15, {{collectButton, collectWidthConstraint},
                                                {checkCommentButton, checkCommentWidthConstraint}},
                          *commentButton);
}

void VQNewsDetailViewController::commentSent(const std::string& count) {
  if (!basicModel) return;
  // The new count replaces the item's, and the opener receives it parsed as a number.
  basicModel->commentCount = count;
  refreshToolBar();
  if (addCommentBlock) addCommentBlock(base::parseInt(count));
}

void VQNewsDetailViewController::checkCommentBtnClick() {
  // Scrolls, animated, to the web view's height, where the comment section begins.
  tableView->setContentOffset({0, webView->frame().height()}, true);
}

// The answer keeps the screen until it has run, so that the opener hears of the new state.
void VQNewsDetailViewController::collectBtnClick() {
  // The toggle posts "News/CollNews" with the item's id. The closure holds the screen strongly, so
  // it runs even after the user has left.
  VQDetailToolbar::toggle(collectButton, "News/CollNews", {{"id", newsId}},
                          [screen = sharedThis<VQNewsDetailViewController>()](const base::Value&) {
                            // If the item never arrived there is no state to flip, so nothing
                            // changes.
                            if (!screen->basicModel) return;
                            const bool collected = VQDetailToolbar::flipCollected(*screen->basicModel);
                            screen->refreshToolBar();
                            VQDetailToolbar::flipAnimation(*screen->collectButton);
                            // The opener learns the collected state after the flip.
                            if (screen->collectStatusBlock) screen->collectStatusBlock(collected);
                          });
}
