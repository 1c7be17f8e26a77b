/*
 * Shows the files attached to a news item or an activity on its detail page. install points the
 * page's requestFileDataHook at requestFileData, which posts the item's id to the path for its
 * kind. handleReply turns the reply into rows of a file download view, wraps that view in an
 * attachment view placed under the table header, and hands it to the page. A tap on a file goes
 * from the download view to its delegate, the attachment view, which opens the file from the page.
 */
#include "features/information/VQActivityDetailAttachments.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "features/information/VQActivityDetailViewController.h"
#include "features/shared/VQFileDownloadOpening.h"
#include "features/shared/VQFileDownloadTableViewCellModel.h"
#include "platform/ui/Screen.h"

std::shared_ptr<VQActivityDetailAttachmentView> VQActivityDetailAttachmentView::make(
    const gfx::Rect& frame, std::weak_ptr<VQActivityDetailViewController> page) {
  // Construction goes through make rather than the constructor alone, because the view passes
  // itself as a weak delegate, and a weak_ptr needs shared ownership.
  auto view = std::make_shared<VQActivityDetailAttachmentView>(frame, std::move(page));
  view->fileDownloadView = VQFileDownloadView::initWithFrame(view->bounds());
  // The download view fills the attachment view and follows its size.
  view->fileDownloadView->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  view->fileDownloadView->setDelegate(std::weak_ptr<VQFileDownloadViewDelegate>(view));
  view->addSubview(view->fileDownloadView);
  return view;
}

VQActivityDetailAttachmentView::VQActivityDetailAttachmentView(const gfx::Rect& frame,
                                                               std::weak_ptr<VQActivityDetailViewController> page)
    : ui::View(frame), page_(std::move(page)) {}

void VQActivityDetailAttachmentView::handleOpenFile(const std::filesystem::path& path) {
  auto page = page_.lock();
  // The page is held weakly; once it is gone, a tap opens nothing.
  if (!page) return;
  // Without a download view, the file URL passed is empty text.
  VQFileDownloadOpening::openFile(*page, path, fileDownloadView ? fileDownloadView->fileURLForPath(path) : std::string());
}

namespace VQActivityDetailAttachments {

void install() {
  VQActivityDetailViewController::requestFileDataHook() = [](VQActivityDetailViewController& page) {
    requestFileData(page);
  };
}

void requestFileData(VQActivityDetailViewController& page) {
  // Kind 1 is news and kind 2 an activity; any other kind sends no request.
  const char* path = page.newsOrActivityType == 1   ? "News/NewsAffix"
                     : page.newsOrActivityType == 2 ? "Activities/ActAffix"
                                                    : nullptr;
  if (!path) return;
  base::Value params = base::Value::object();
  // Without a token, the request sends empty text.
  params["token"] = VQUserHelper::sharedInstance().token().value_or("");
  params["nid"] = page.newsID;
  // A page left before the answer arrives is gone and the answer is dropped.
  using Page = VQActivityDetailViewController;
  VQNetworking::sharedInstance().POST(
      path, params,
      page.guarded<Page>([](Page& shown, const VQNetworking::Task&, const base::Value& reply) { handleReply(shown, reply); }),
      page.guarded<Page>([](Page&, const VQNetworking::Task&, const base::Error& error) {
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      }));
}

void handleReply(VQActivityDetailViewController& page, const base::Value& reply) {
  if (base::intValue(reply, "code") != 200) {
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    return;
  }
  auto models = VQFileDownloadTableViewCellModel::modelsFromArray(
      base::member(reply, "data") ? *base::member(reply, "data") : base::Value::array());
  // A reply without "data", or with an empty list, adds nothing to the page.
  if (models.empty()) return;
  // The list starts right under the table header, or at the top when there is none, and its height
  // grows with the number of files.
  const double top = page.tableHeaderView ? page.tableHeaderView->frame().height() : 0;
  const double width = ui::Screen::main().bounds().width();
  const double height = VQFileDownloadView::getViewHeightWithNum(static_cast<int64_t>(models.size()));
  auto list = VQActivityDetailAttachmentView::make({0, top, width, height}, page.weakThis<VQActivityDetailViewController>());
  list->fileDownloadView->setDataArray(std::move(models));
  // The body may report a finished load more than once; the newest list replaces the one before,
  // so the attachments are shown once.
  page.setAttachmentView(list);
  list->fileDownloadView->refreshView();
}

}  // namespace VQActivityDetailAttachments
