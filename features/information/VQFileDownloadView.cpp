/*
 * Shows an item's attachments as a table with one section per attachment and drives their
 * downloads through the shared ResumableDownloadManager. initWithFrame creates the view under a
 * shared pointer and then calls build, because build hands out sharedThis as the table's data
 * source and delegate and as the manager's delegate. Each cell's model status is set from whether
 * the manager reports the file complete. Button taps from cells arrive in handleDownloadBtnClick,
 * which starts, pauses, resumes or opens a file by that status. downloadResponse hangs progress
 * and state blocks on a download record, and these update the model and its cell on the main run
 * loop.
 */
#include "features/information/VQFileDownloadView.h"

#include "platform/base/RunLoop.h"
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

void VQFileDownloadView::build() {
  // The cell nib is registered only when it is not known yet.
  if (!ui::Nib::exists(VQFileDownloadTableViewCell::kNibName)) VQFileDownloadTableViewCell::registerNib();
  auto self = sharedThis<VQFileDownloadView>();
  tableView = std::make_shared<ui::TableView>(bounds(), ui::TableViewStyle::Grouped);
  tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  tableView->setScrollEnabled(false);
  tableView->setAllowsSelection(false);
  tableView->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  tableView->registerNib(VQFileDownloadTableViewCell::kNibName, VQFileDownloadTableViewCell::kNibName);
  // The white 5-point header and 20-point footer span the full screen width.
  const double width = ui::Screen::main().bounds().width();
  auto header = std::make_shared<ui::View>(gfx::Rect{0, 0, width, 5});
  header->setBackgroundColor(gfx::Color::whiteColor());
  auto footer = std::make_shared<ui::View>(gfx::Rect{0, 0, width, 20});
  footer->setBackgroundColor(gfx::Color::whiteColor());
  tableView->setTableHeaderView(header);
  tableView->setTableFooterView(footer);
  addSubview(tableView);
  // The manager gets only a weak reference, so it does not keep the view alive.
  ResumableDownloadManager::shared().setDelegate(std::weak_ptr<services::ResumableDownloadManagerDelegate>(self));
}

void VQFileDownloadView::refreshView() { tableView->reloadData(); }

std::shared_ptr<ui::TableViewCell> VQFileDownloadView::cellForRowAtIndexPath(ui::TableView& table,
                                                                            const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQFileDownloadTableViewCell>(table, VQFileDownloadTableViewCell::kNibName, indexPath);
  // For a section past the data, the dequeued cell is returned unfilled.
  if (!cell || indexPath.section >= dataArray.size()) return cell;
  auto model = dataArray[indexPath.section];
  cell->dataModel = model;
  cell->refreshView();
  // The tag is the section index, which comes back as the index in handleDownloadBtnClick.
  cell->setTag(static_cast<int>(indexPath.section));
  cell->externalTableView = tableView;
  cell->delegate = sharedThis<VQFileDownloadView>();
  // Status is recomputed on every cell build. Only a completed file counts as finished, and any
  // other state, including paused or running, is set to kNotDownloaded.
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
  // Each section gets a fresh white header 15 points tall.
  auto header = std::make_shared<ui::View>(gfx::Rect{0, 0, bounds().width(), 15});
  header->setBackgroundColor(gfx::Color::whiteColor());
  return header;
}

void VQFileDownloadView::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
}

void VQFileDownloadView::handleDownloadBtnClick(int64_t index) {
  // An index outside dataArray is ignored.
  if (index < 0 || static_cast<size_t>(index) >= dataArray.size()) return;
  auto model = dataArray[static_cast<size_t>(index)];
  auto& manager = ResumableDownloadManager::shared();
  switch (model->fileStatus) {
    case VQFileDownloadTableViewCellModel::kNotDownloaded:
      // The download starts with empty callbacks. The cell follows progress through the blocks
      // that downloadResponse installs on the record.
      manager.download(model->fileUrl, [](double) {}, [](DownloadState) {});
      break;
    case VQFileDownloadTableViewCellModel::kDownloading:
      manager.pause(model->fileUrl);
      break;
    case VQFileDownloadTableViewCellModel::kFinished: {
      const auto path = filePathForURL(model->fileUrl);
      auto target = delegate.lock();
      // A finished file opens only when it has a local path and the delegate still exists.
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
  // The loop keeps scanning after a match, so the last matching section wins.
  for (size_t i = 0; i < dataArray.size(); ++i) {
    if (dataArray[i]->fileUrl == record->url) section = i;
  }
  if (!section) return;
  auto model = dataArray[*section];
  // The cell is looked up only for row 0 of that section, and is empty when the row is not on
  // screen. The model's status is still updated in that case.
  std::weak_ptr<VQFileDownloadTableViewCell> weakCell = std::dynamic_pointer_cast<VQFileDownloadTableViewCell>(
      tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, *section)));
  std::weak_ptr<VQFileDownloadTableViewCellModel> weakModel = model;
  record->progressBlock = [weakCell](double fraction) {
    // Progress may arrive off the main thread, so the cell update is posted to the main run loop.
    base::RunLoop::main().post([weakCell, fraction] {
      if (auto cell = weakCell.lock()) cell->changeWithProgress(fraction);
    });
  };
  record->stateBlock = [weakCell, weakModel](DownloadState state) {
    base::RunLoop::main().post([weakCell, weakModel, state] {
      // With the model gone the state is dropped. With only the cell gone, the status still
      // changes.
      auto model = weakModel.lock();
      if (!model) return;
      auto cell = weakCell.lock();
      switch (state) {
        case DownloadState::Started:
          // Started changes only the status. The cell's look follows from the progress updates.
          model->fileStatus = VQFileDownloadTableViewCellModel::kDownloading;
          break;
        case DownloadState::Paused:
          model->fileStatus = VQFileDownloadTableViewCellModel::kPaused;
          if (cell) cell->makePauseStatus();
          break;
        case DownloadState::Completed:
          model->fileStatus = VQFileDownloadTableViewCellModel::kFinished;
          if (cell) cell->makeFinishStatus();
          break;
        case DownloadState::Failed:
          model->fileStatus = VQFileDownloadTableViewCellModel::kNotDownloaded;
          if (cell) cell->makeNormalStatus();
          break;
        default:
          break;
      }
    });
  };
}
