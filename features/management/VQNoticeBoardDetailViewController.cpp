/*
 * Shows one notice. Once the token is confirmed, a web view loads the body page into the table's
 * header, and when that page finishes or fails the attachments are requested once and listed under
 * the body. fitWebViewToPage and layoutTableHeader keep the header as tall as the body plus the
 * attachment list, and set the header again so the table takes the new height. Tapping a finished
 * attachment opens it in a preview, and the right bar button pushes the reading situation list
 * with the notice's id and its publisher's id.
 */
#include "features/management/VQNoticeBoardDetailViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQGetUrlFormat.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "features/shared/VQFileDownloadOpening.h"
#include "features/shared/VQFileDownloadTableViewCellModel.h"
#include "features/management/VQReadingSituationV311ViewController.h"
#include "platform/base/FileSystem.h"
#include "platform/gfx/Color.h"
#include "platform/services/Analytics.h"
#include "platform/services/DocumentPreviewController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"

using Screen = VQNoticeBoardDetailViewController;

namespace {

// Uses the main screen's width rather than the view's, for both the web view and the header.
double screenWidth() { return ui::Screen::main().bounds().width(); }

}  // namespace

void Screen::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  view()->setBackgroundColor(gfx::Color::whiteColor());
  setTitle(typeName.empty() ? kDefaultTitle : typeName);

  // The table fills the view and resizes with it; its only content is the header.
  tableView = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  tableView->setTableFooterView(std::make_shared<ui::View>());
  auto me = sharedThis<Screen>();
  tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  view()->insertSubview(tableView, 0);

  navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
      kReadingTitle, ui::BarButtonItemStyle::Plain,
      guarded<Screen>([](Screen& screen, ui::BarButtonItem&) { screen.toReadingSituationView(); })));

  // A notice opened from a push may find the login gone stale: nothing of it loads unless the
  // server confirms the token (a 1003 answer ends the session).
  VQUserHelper::sharedInstance().verifyTokenCallback(guarded<Screen>([](Screen& screen, bool valid) {
    // When the token is not valid, no header is created, so neither the body nor the attachments
    // are requested.
    if (valid) screen.creatTableHeaderView();
  }));
}

void Screen::viewWillAppear(bool animated) {
  VQBaseViewController::viewWillAppear(animated);
  // Dismisses any progress HUD still showing when the notice comes on screen.
  VQProgressHUD::dismiss();
}

void Screen::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  tableView->setFrame(view()->bounds());
}

void Screen::creatTableHeaderView() {
  const double width = screenWidth();
  // Starts almost flat; fitWebViewToPage sets the real height once the page reports it.
  webView = std::make_shared<ui::WebView>(gfx::Rect{0, 0, width, 0.01});
  webView->setDelegate(std::static_pointer_cast<ui::WebViewDelegate>(sharedThis<Screen>()));
  webView->setBackgroundColor(gfx::Color::clearColor());
  webView->setOpaque(false);
  webView->setScalesPageToFit(true);
  webView->scrollView()->setBounces(false);
  webView->scrollView()->setShowsHorizontalScrollIndicator(false);
  // The web view does not scroll on its own; the table scrolls it as part of the header.
  webView->scrollView()->setScrollEnabled(false);
  tableHeaderView = std::make_shared<ui::View>();
  tableHeaderView->setFrame({0, 0, width, webView->frame().height()});
  tableHeaderView->addSubview(webView);
  tableView->setTableHeaderView(tableHeaderView);

  base::Value query = base::Value::object();
  query["token"] = VQUserHelper::sharedInstance().token().value_or("");
  query["nid"] = nId;
  // The address is built by the helper, which escapes every value.
  if (const auto url = VQGetUrlFormat::getURLWithURLPath(query, kBodyPath)) {
    webView->loadRequest(*url);
  } else {
    // If no address can be built, the failure path runs as if the page had failed, so the
    // attachments are still requested.
    didFailLoadWithError(*webView, base::Error("VQNoticeBoardDetail", -1, "bad body address"));
  }
}

bool Screen::shouldStartLoadWithRequest(ui::WebView&, const std::string&) {
  // The spinner shows each time a load starts and is hidden when it finishes or fails.
  showActivityIndicatorViewInView();
  return true;
}

void Screen::fitWebViewToPage(ui::WebView& web) {
  const double width = screenWidth();
  const double height = web.contentHeight();
  // For example, a page with a content height of 800 gets an 800-point web view, and the
  // attachments move to y = 800.
  web.setFrame({0, 0, width, height});
  web.scrollView()->setContentSize({width, height});
  layoutTableHeader();
}

void Screen::webViewDidFinishLoad(ui::WebView& web) {
  hideActivityIndicatorViewInView();
  fitWebViewToPage(web);
  // Attachments are requested only after the body is in place, so their list can be placed below
  // it.
  requestFileData();
}

void Screen::webViewContentHeightDidChange(ui::WebView& web) { fitWebViewToPage(web); }

void Screen::didFailLoadWithError(ui::WebView&, const base::Error&) {
  hideActivityIndicatorViewInView();
  VQProgressHUD::showErrorWithStatus("网页加载失败");
  // The body keeps the height it has; the attachments still come under it.
  requestFileData();
}

void Screen::layoutTableHeader() {
  const double width = screenWidth();
  // Total height is the body's height plus the list's; for example, 800 plus 150 puts the list at
  // y = 800 and makes the header 950 high.
  double height = webView ? webView->frame().height() : 0;
  if (fileDownloadView) {
    fileDownloadView->setFrame({0, height, width, fileDownloadView->frame().height()});
    height += fileDownloadView->frame().height();
  }
  tableHeaderView->setFrame({tableHeaderView->frame().x(), tableHeaderView->frame().y(), width, height});
  // Setting the header again lets the table take its new height.
  tableView->setTableHeaderView(tableHeaderView);
  tableView->reloadData();
}

void Screen::requestFileData() {
  // A page may report its end more than once; the attachments are asked for (and listed) once.
  if (attachmentsRequested_) return;
  attachmentsRequested_ = true;
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  parameters["nid"] = nId;
  VQNetworking::sharedInstance().POST(
      kAttachmentsPath, parameters,
      guarded<Screen>([](Screen& screen, const VQNetworking::Task&, const base::Value& reply) {
        screen.handleFileReply(reply);
      }),
      guarded<Screen>([](Screen& screen, const VQNetworking::Task&, const base::Error& error) {
        // A later finished load may ask again.
        screen.attachmentsRequested_ = false;
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      }));
}

void Screen::handleFileReply(const base::Value& reply) {
  if (base::intValue(reply, "code") != 200) {
    // A refused reply clears the flag, so the next finished load can ask again.
    attachmentsRequested_ = false;
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    return;
  }
  const base::Value* data = base::member(reply, "data");
  auto models = VQFileDownloadTableViewCellModel::modelsFromArray(data ? *data : base::Value::array());
  // With no attachments, nothing is added, and the flag stays set so the list is not requested
  // again.
  if (models.empty()) return;
  const double width = screenWidth();
  const double height = VQFileDownloadView::getViewHeightWithNum(static_cast<int64_t>(models.size()));
  // Any earlier list is removed before its replacement is added.
  if (fileDownloadView) fileDownloadView->removeFromSuperview();
  fileDownloadView = VQFileDownloadView::initWithFrame({0, 0, width, height});
  fileDownloadView->setDelegate(std::static_pointer_cast<VQFileDownloadViewDelegate>(sharedThis<Screen>()));
  fileDownloadView->setDataArray(std::move(models));
  tableHeaderView->addSubview(fileDownloadView);
  // The list is placed and the header grown before refreshView fills the list.
  layoutTableHeader();
  fileDownloadView->refreshView();
}

void Screen::handleOpenFile(const std::filesystem::path& path) {
  // A finished file that has since gone missing only shows a message.
  if (!base::FileSystem::exists(path)) {
    VQProgressHUD::showErrorWithStatus("糟糕，文件找不到了");
    return;
  }
  // The path is stored first because openQLPreview reads it.
  currentSelectedFilePath = path;
  openQLPreview();
}

void Screen::openQLPreview() {
  // Titled with the name of the file shown, as its address names it.
  preview = VQFileDownloadOpening::openFile(
      *this, currentSelectedFilePath, fileDownloadView ? fileDownloadView->fileURLForPath(currentSelectedFilePath) : std::string());
}

void Screen::toReadingSituationView() {
  services::Analytics::shared().event("Experience_Manager_NoticeBoardDetail_ToReadingSituationView");
  auto reading = ui::Storyboard::instantiateAs<VQReadingSituationV311ViewController>(
      VQReadingSituationV311ViewController::kStoryboard, VQReadingSituationV311ViewController::kIdentifier);
  auto navigation = navigationController();
  // If the screen can't be built or there is no navigation controller, nothing is pushed.
  if (!reading || !navigation) return;
  reading->notifacationId = nId;
  reading->notifacationPublisherId = publisherId;
  navigation->pushViewController(reading, true);
}

std::shared_ptr<ui::TableViewCell> Screen::cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  // The table reports no rows, so this blank cell is only a placeholder.
  return std::make_shared<ui::TableViewCell>();
}
