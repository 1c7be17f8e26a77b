/*
 * Holds the attachment models and feeds a table with one section per model. Each cell load resets
 * the model's fileStatus from the manager to either finished or not downloaded.
 * handleDownloadBtnClick uses that status to choose download, pause, resume or open. build
 * registers the list as the manager's delegate, so downloadResponse receives each download record
 * and installs blocks that update the model's status and the shown cell on the main queue.
 * initWithFrame constructs the view and then builds it; the constructor alone makes no table.
 */
#include "features/shared/VQFileDownloadView.h"

#include "platform/base/RunLoop.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/DequeueCell.h"

using services::DownloadState;
using services::ResumableDownloadManager;

std::shared_ptr<VQFileDownloadView> VQFileDownloadView::initWithFrame(const gfx::Rect& frame) {
  auto view = std::make_shared<VQFileDownloadView>(frame);
  view->build();
  return view;
}

VQFileDownloadView::VQFileDownloadView(const gfx::Rect& frame) : ui::View(frame) {}

VQFileDownloadView::~VQFileDownloadView() {
  auto& manager = ResumableDownloadManager::shared();
  // Our own weak reference has expired by now; a list built after this one keeps the calls.
  if (!manager.delegate()) manager.setDelegate({});
  // Leaving the page stops what is still loading; finished files stay.
  for (const auto& url : manager.runningURLs()) manager.cancel(url);
}

std::optional<std::filesystem::path> VQFileDownloadView::filePathForURL(const std::string& url) {
  return ResumableDownloadManager::filePathForURL(url);
}

std::string VQFileDownloadView::fileURLForPath(const std::filesystem::path& path) const {
  for (const auto& model : dataArray) {
    // The first attachment whose finished-file path equals the given path wins. Addresses with no
    // path never match.
    if (model && filePathForURL(model->fileUrl) == path) return model->fileUrl;
  }
  return {};
}

void VQFileDownloadView::build() {
  // The row nib is registered once; later lists reuse it.
  if (!ui::Nib::exists(VQFileDownloadTableViewCell::kNibName)) VQFileDownloadTableViewCell::registerNib();
  auto self = sharedThis<VQFileDownloadView>();
  tableView = std::make_shared<ui::TableView>(bounds(), ui::TableViewStyle::Grouped);
  tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  tableView->setScrollEnabled(false);
  tableView->setAllowsSelection(false);
  tableView->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  tableView->registerNib(VQFileDownloadTableViewCell::kNibName, VQFileDownloadTableViewCell::kNibName);
  // The table header and footer take the screen's width, not the view's.
  const double width = ui::Screen::main().bounds().width();
  auto header = std::make_shared<ui::View>(gfx::Rect{0, 0, width, 5});
  header->setBackgroundColor(gfx::Color::whiteColor());
  auto footer = std::make_shared<ui::View>(gfx::Rect{0, 0, width, 20});
  footer->setBackgroundColor(gfx::Color::whiteColor());
  tableView->setTableHeaderView(header);
  tableView->setTableFooterView(footer);
  addSubview(tableView);
  // This replaces any list registered before, so from now on only this list hears download
  // reports.
  ResumableDownloadManager::shared().setDelegate(std::weak_ptr<services::ResumableDownloadManagerDelegate>(self));
}

void VQFileDownloadView::refreshView() { tableView->reloadData(); }

std::shared_ptr<ui::TableViewCell> VQFileDownloadView::cellForRowAtIndexPath(ui::TableView& table,
                                                                            const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQFileDownloadTableViewCell>(table, VQFileDownloadTableViewCell::kNibName, indexPath);
  // For a section beyond the models, the cell is returned unfilled.
  if (!cell || indexPath.section >= dataArray.size()) return cell;
  auto model = dataArray[indexPath.section];
  cell->dataModel = model;
  cell->refreshView();
  // The section becomes the tag that the cell reports back as the tapped index.
  cell->setTag(static_cast<int>(indexPath.section));
  cell->externalTableView = tableView;
  cell->delegate = sharedThis<VQFileDownloadView>();
  // Only completion is read from the manager. A running or paused download shows the download
  // image after a reload, and its model is set to kNotDownloaded, so the next tap calls download
  // rather than pause or resume.
  if (ResumableDownloadManager::shared().isCompletion(model->fileUrl)) {
    model->fileStatus = VQFileDownloadTableViewCellModel::kFinished;
    cell->makeFinishStatus();
  } else {
    model->fileStatus = VQFileDownloadTableViewCellModel::kNotDownloaded;
    cell->makeNormalStatus();
  }
  return cell;
}

std::optional<double> VQFileDownloadView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return VQFileDownloadTableViewCell::cellHeight();
}

std::shared_ptr<ui::View> VQFileDownloadView::viewForHeaderInSection(ui::TableView&, size_t) {
  auto header = std::make_shared<ui::View>(gfx::Rect{0, 0, bounds().width(), 15});
  header->setBackgroundColor(gfx::Color::whiteColor());
  return header;
}

void VQFileDownloadView::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  // Rows are never left selected; the table already refuses selection.
  table.deselectRowAtIndexPath(indexPath, true);
}

void VQFileDownloadView::handleDownloadBtnClick(int64_t index) {
  // A tag that names no model is ignored.
  if (index < 0 || static_cast<size_t>(index) >= dataArray.size()) return;
  auto model = dataArray[static_cast<size_t>(index)];
  auto& manager = ResumableDownloadManager::shared();
  switch (model->fileStatus) {
    case VQFileDownloadTableViewCellModel::kNotDownloaded:
      // The callbacks passed here do nothing. The row's face and status change only through the
      // blocks that downloadResponse installs.
      manager.download(model->fileUrl, [](double) {}, [](DownloadState) {});
      break;
    case VQFileDownloadTableViewCellModel::kDownloading:
      manager.pause(model->fileUrl);
      break;
    case VQFileDownloadTableViewCellModel::kFinished: {
      const auto path = filePathForURL(model->fileUrl);
      auto target = delegate.lock();
      // With no finished path or no delegate, the tap does nothing.
      if (path && target) target->handleOpenFile(*path);
      break;
    }
    case VQFileDownloadTableViewCellModel::kPaused:
      manager.resume(model->fileUrl);
      break;
    default:
      break;
  }
}

void VQFileDownloadView::downloadResponse(const std::shared_ptr<services::DownloadRecord>& record) {
  if (!record) return;
  // Several attachments may share an address: the last one shows the download.
  std::optional<size_t> section;
  for (size_t i = 0; i < dataArray.size(); ++i) {
    if (dataArray[i]->fileUrl == record->url) section = i;
  }
  if (!section) return;
  auto model = dataArray[*section];
  // Each section has one row, at row 0. The cell is null when that row is off screen, and the
  // blocks then update the model only.
  auto cell = std::dynamic_pointer_cast<VQFileDownloadTableViewCell>(
      tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, *section)));
  using Cell = VQFileDownloadTableViewCell;
  using Model = VQFileDownloadTableViewCellModel;
  // The manager reports on its own thread; the row's model, and its cell while shown, hear it on the
  // main queue.
  record->progressBlock =
      base::onMainQueue(base::whileAlive(cell, [](Cell& shown, double fraction) { shown.changeWithProgress(fraction); }));
  // Applies one of the cell's status setters, through whileAlive on the cell.
  auto showOnCell = base::whileAlive(cell, [](Cell& shown, void (Cell::*show)()) { (shown.*show)(); });
  record->stateBlock = base::onMainQueue(base::whileAlive(model, [showOnCell](Model& row, DownloadState state) {
    switch (state) {
      // Started changes only the status; the face turns to the downloading ring with the first
      // progress report, through changeWithProgress.
      case DownloadState::Started:
        row.fileStatus = Model::kDownloading;
        break;
      case DownloadState::Paused:
        row.fileStatus = Model::kPaused;
        showOnCell(&Cell::makePauseStatus);
        break;
      case DownloadState::Completed:
        row.fileStatus = Model::kFinished;
        showOnCell(&Cell::makeFinishStatus);
        break;
      case DownloadState::Failed:
        // A failed download returns to the start, so the next tap downloads again.
        row.fileStatus = Model::kNotDownloaded;
        showOnCell(&Cell::makeNormalStatus);
        break;
      // Other states leave both the model and the cell unchanged.
      default:
        break;
    }
  }));
}
