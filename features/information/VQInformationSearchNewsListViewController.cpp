/*
 * Shows one search section's full list of results, page by page, under the section's title.
 * viewDidLoad builds the table, hands paging to feed_ (whose load calls requestPage) and starts
 * the first refresh. Each page is posted to the section's ca with the keyword and the page's last
 * id, and handleReply checks the reply through feed_ before adding rows. Once rows exist, failures
 * show as an overlay message; before that, they show as a tappable placeholder.
 */
#include "features/information/VQInformationSearchNewsListViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "features/information/VQInformationSearchCellTableViewCell.h"
#include "features/information/VQInformationSearchOpening.h"
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQRefreshHeaderView.h"
#include "platform/ui/DequeueCell.h"

using List = VQInformationSearchNewsListViewController;

void List::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle(model.nextNavigationTitle);
  listArray.clear();
  // The table goes under every other subview. The controller keeps only a weak reference, and the
  // view hierarchy holds the table.
  auto table = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  view()->insertSubview(table, 0);
  tableView = table;
  configureTableView();
  // configureTableView must run first, because it sets feed_'s load before beginRefreshing asks
  // for a page.
  feed_->beginRefreshing();
}

void List::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  if (auto table = tableView.lock()) table->setFrame(view()->bounds());
}

void List::configureTableView() {
  auto table = tableView.lock();
  if (!table) return;
  table->setBackgroundColor(VQColor::backgroundColor());
  auto self = sharedThis<List>();
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->registerNib(VQInformationSearchCellTableViewCell::kIdentifier, VQInformationSearchCellTableViewCell::kIdentifier);

  feed_->load = bind(&List::requestPage);
  feed_->install(*table);
}

void List::refresh() { feed_->refresh(); }

void List::loadMore() { feed_->loadMore(); }

void List::requestList() { feed_->retry(); }

void List::requestPage(const PagedFeed::Page& page) {
  base::Value parameters = base::Value::object();
  // The token is sent only when the user has one.
  if (const auto& token = VQUserHelper::sharedInstance().token()) parameters["token"] = *token;
  parameters["keyword"] = model.keyword;
  parameters["last_id"] = page.lastID;
  parameters["page_size"] = kPageSize;
  VQNetworking::sharedInstance().POST(
      model.ca, parameters,
      feed_->answering(
          page,
          guarded<List>([page](List& self, const VQNetworking::Task&, const base::Value& reply) {
            self.handleReply(page, reply);
          }),
          // A page since superseded (a pull meanwhile) keeps out of the list; its refusal still shows.
          guarded<List>([](List&, const VQNetworking::Task&, const base::Value& reply) {
            PagedFeed::sayRefusalInOverlay(reply);
          })),
      feed_->answering(
          page,
          guarded<List>([page](List& self, const VQNetworking::Task&, const base::Error& error) {
            self.handleFailure(page, error);
          }),
          guarded<List>([](List& self, const VQNetworking::Task&, const base::Error& error) { self.sayFailure(error); })));
}

void List::reloadTable() {
  if (auto table = tableView.lock()) table->reloadData();
}

void List::handleReply(const PagedFeed::Page& page, const base::Value& reply) {
  // accepts may send a bad reply to handleFailure, and then the reply goes no further.
  if (!feed_->accepts(page, reply, [&](const base::Error& error) { handleFailure(page, error); })) return;
  // A replacing page clears the old rows before the code is checked, so even a refused refresh
  // leaves the list empty.
  if (page.replaces()) {
    listArray.clear();
    reloadTable();
  }
  if (base::intValue(reply, "code") != 200) {
    feed_->refused(page);
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    return;
  }
  const base::Value* data = base::member(reply, "data");
  auto rows = base::modelsFromArray<VQInformationSearchSectionModel>(data ? *data : base::Value::array());
  const size_t received = rows.size();
  listArray.insert(listArray.end(), rows.begin(), rows.end());
  // feed_ learns the rows received, the total now shown and the last row's sID. An empty list
  // gives an empty id.
  feed_->arrived(page, received, listArray.size(), listArray.empty() ? std::string() : listArray.back().sID);
  reloadTable();
  // The empty placeholder shows only when there are no rows and feed_ reports that the page came
  // back short.
  if (listArray.empty() && feed_->cameBackShort()) {
    emptyDataView()->showEmptyData();
  } else {
    emptyDataView()->hide();
  }
}

void List::handleFailure(const PagedFeed::Page& page, const base::Error& error) {
  feed_->failed(page);
  // With rows on screen, a failure only raises an overlay message and keeps the rows.
  if (!listArray.empty()) {
    sayFailure(error);
    return;
  }
  // Nothing shown yet: the placeholder covers the list, and a tap on it asks again.
  emptyDataView()->singleTapRecognizerBlock = bind(&List::requestList);
  emptyDataView()->showFailedToLoad();
}

void List::sayFailure(const base::Error& error) {
  // Stays silent while the list is empty, where the placeholder shows the failure instead.
  if (!listArray.empty()) VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
}

void List::toDetailViewWithModel(const VQInformationSearchSectionModel& result) {
  // Results open under the section's title, not their own.
  VQInformationSearchOpening::openResult(shared_from_this(), result, model.nextNavigationTitle);
}

size_t List::numberOfRowsInSection(ui::TableView&, size_t) { return listArray.size(); }

std::shared_ptr<ui::TableViewCell> List::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQInformationSearchCellTableViewCell>(
      table, VQInformationSearchCellTableViewCell::kIdentifier, indexPath);
  cell->configureCellWithModel(listArray.at(indexPath.row), model.keyword);
  return cell;
}

std::optional<double> List::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  return VQInformationSearchCellTableViewCell::cellHeightWithModel(listArray.at(indexPath.row));
}

void List::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  // A row index beyond listArray is ignored.
  if (indexPath.row < listArray.size()) toDetailViewWithModel(listArray[indexPath.row]);
}
