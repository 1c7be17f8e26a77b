/*
 * Lists friend-circle comment messages. On load it polls the server for new ones, stores them for
 * the current user and shows them with a trailing "more" row. When none arrive, or that row is
 * tapped, it switches to the stored history, which historyFeed_ loads as one page. dataArray_
 * holds the records shown, and dataConfigArray_ holds a layout model per row that laidOut builds
 * the first time the row is sized or shown. showNewMessageType_ and reloadEnabled_ together decide
 * whether the bottom row exists. Clearing deletes the user's stored history after confirmation.
 */
#include "features/interaction/VQFriendCircleRecentMessageViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/store/VQRealmManager.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQCommon.h"
#include "core/ui/VQNotificationHelper.h"
#include "features/interaction/FriendCircleScreens.h"
#include "features/interaction/VQFriendCircleMessageTableViewCell.h"
#include "features/interaction/VQInteractionRequests.h"
#include "platform/db/ObjectStore.h"
#include "core/net/VQNetworking.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/DequeueCell.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

using Self = VQFriendCircleRecentMessageViewController;
using Cell = VQFriendCircleMessageTableViewCell;
using Record = VQFriendCircleMessageRealmModel;

}  // namespace

void VQFriendCircleRecentMessageViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
      "清空", ui::BarButtonItemStyle::Plain, [clean = bind(&Self::cleanMessage)](ui::BarButtonItem&) { clean(); }));
  setTitle("消息");
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  // Rows are measured as they come into view: a history of thousands lays out only what is shown.
  tableView_->setEstimatedRowHeight(Cell::kFixedHeight + 20);
  // Message rows and the bottom "more" row use separate reuse identifiers, so each dequeue gets
  // the right cell type.
  tableView_->registerCellFactory(Cell::getCellId(), [] { return Cell::getInstance(); });
  tableView_->registerCellFactory(kBottomCellIdentifier, [] {
    return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kBottomCellIdentifier);
  });
  auto me = sharedThis<Self>();
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  view()->addSubview(tableView_);
  getNewMessageListWebRequest();
}

void VQFriendCircleRecentMessageViewController::getNewMessageListWebRequest() {
  tableView_->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  showActivityIndicatorViewInView();
  // The server counts polled messages as delivered: what a good reply brings is stored and announced
  // even when the user has left the screen meanwhile; only the screen's own rows need it alive.
  VQNetworking::sharedInstance().POST(
      "Moments/PollComment", interactionParameters(),
      [weak = weakThis<Self>()](const VQNetworking::Task&, const base::Value& reply) {
        // self may be null from here on, and every screen step below checks it.
        auto self = weak.lock();
        if (self) self->hideActivityIndicatorViewInView();
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        // A malformed list is dropped before anything is announced or stored.
        if (interactionListIsMalformed(reply)) return;
        // However many there are: the server counts them delivered once it has answered.
        const base::Value* data = base::member(reply, "data");
        // Announced before parsing, even when the reply carries no data.
        VQNotificationHelper::sharedInstance().postNotificationFriendCircleNewMessageCheckd();
        // Missing data yields an empty list, which sends showReceived to the stored history.
        auto messages = data ? base::modelsFromArray<VQFriendCircleMessageTableViewCellModel>(*data)
                             : std::vector<VQFriendCircleMessageTableViewCellModel>();
        auto records = storeReceived(messages);
        if (!self) return;
        if (auto placeholder = self->emptyDataView()) placeholder->hide();
        self->showReceived(std::move(messages), std::move(records));
      },
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Error& error) {
        self.hideActivityIndicatorViewInView();
        self.failRequest(error);
      }));
}

std::vector<VQFriendCircleMessageRealmModel> VQFriendCircleRecentMessageViewController::storeReceived(
    const std::vector<VQFriendCircleMessageTableViewCellModel>& messages) {
  // An empty batch returns without opening the store.
  if (messages.empty()) return {};
  const std::string user = VQUserHelper::sharedInstance().currentUserID();
  std::vector<Record> records;
  // One commit for the batch. A store that cannot be written still shows what arrived.
  const auto failure = db::ObjectStore::writeDefault(
      [&](db::ObjectStore& store) { records = Record::storeReceived(store, messages, user); });
  // On success the stored records are shown as returned.
  if (!failure) return records;
  VQRealmManager::reportStoreFailure(*failure, "storing received friend-circle messages");
  // Any partial result of the failed write is discarded, and records are rebuilt one per message
  // and tagged with the current user, so rows still match the messages one to one.
  records.clear();
  for (const auto& message : messages) {
    records.push_back(Record::initWithJSONModel(message));
    records.back().user_identifier = user;
  }
  return records;
}

void VQFriendCircleRecentMessageViewController::showReceived(std::vector<VQFriendCircleMessageTableViewCellModel> messages,
                                                            std::vector<VQFriendCircleMessageRealmModel> records) {
  // No new messages: the screen falls back to the stored history through the paged footer.
  if (messages.empty()) {
    showNewMessageType_ = false;
    setTableFooterView();
    getLocationMessageListData();
    return;
  }
  showNewMessageType_ = true;
  // Laid out from their records as they are shown (the same nine fields).
  dataConfigArray_.resize(dataConfigArray_.size() + messages.size());
  if (dataArray_.empty()) {
    dataArray_ = std::move(records);
  } else {
    dataArray_.insert(dataArray_.end(), std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
  }
  // Together with showNewMessageType_, this adds the bottom "more" row just past the last message.
  reloadEnabled_ = true;
  tableView_->reloadData();
}

void VQFriendCircleRecentMessageViewController::failRequest(const base::Error& error) {
  // With rows already on screen, the error is only shown in a HUD. With none, the empty view
  // offers a tap that retries the poll.
  if (!dataArray_.empty()) {
    VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
    return;
  }
  if (auto placeholder = emptyDataView()) {
    placeholder->singleTapRecognizerBlock = bind(&Self::getNewMessageListWebRequest);
    placeholder->showFailedToLoad();
  }
}

void VQFriendCircleRecentMessageViewController::setTableFooterView() {
  // Wired each time the screen switches to history, so the footer's page requests reach
  // loadHistory.
  historyFeed_->load = bind(&Self::loadHistory);
  historyFeed_->installFooter(*tableView_);
}

void VQFriendCircleRecentMessageViewController::getLocationMessageListData() { historyFeed_->refresh(); }

void VQFriendCircleRecentMessageViewController::loadHistory(const PagedFeed::Page& page) {
  std::vector<Record> records;
  // If the read fails, the failure is reported and the screen shows whatever records came back,
  // possibly none.
  const auto failure = db::ObjectStore::writeDefault(
      [&](db::ObjectStore& store) { records = Record::history(store, VQUserHelper::sharedInstance().currentUserID()); });
  if (failure) VQRealmManager::reportStoreFailure(*failure, "reading the friend-circle messages");
  dataArray_ = std::move(records);
  // Layout slots are reset only when history has rows, so each record starts with a layout not yet
  // built.
  if (!dataArray_.empty()) {
    dataConfigArray_.clear();
    dataConfigArray_.resize(dataArray_.size());
  }
  // The whole history is one page.
  historyFeed_->arrivedLast(page, dataArray_.size());
  // The whole table is redrawn from the records just loaded.
  tableView_->reloadData();
}

void VQFriendCircleRecentMessageViewController::cleanMessage() {
  services::Analytics::shared().event("Experience_Interaction_PartyMemberView_CleanMessage");
  // The analytics event is recorded even when there is nothing to clear.
  if (dataArray_.empty()) return;
  auto alert = ui::AlertView::make("", "确定清除全部消息吗？", "取消", {"确定"});
  alert->subscribeButtonClicked(guarded<Self>([](Self& self, ui::AlertView&, int index) {
    // Only an index above 0 goes on to clear.
    if (index <= 0) return;
    // Rows disappear even if the store delete then fails; that failure is only reported.
    self.dataArray_.clear();
    const auto failure = db::ObjectStore::writeDefault(
        [](db::ObjectStore& store) { Record::deleteHistory(store, VQUserHelper::sharedInstance().currentUserID()); });
    if (failure) VQRealmManager::reportStoreFailure(*failure, "clearing the friend-circle messages");
    self.tableView_->reloadData();
  }));
  alert->show();
}

bool VQFriendCircleRecentMessageViewController::isBottomRow(size_t row) const {
  // The bottom row sits just past the last message: with 4 messages it is row 4, and it exists
  // only while new messages are shown with reload enabled.
  return showNewMessageType_ && reloadEnabled_ && row == dataArray_.size();
}

const VQFriendCircleMessageTableViewCellModel* VQFriendCircleRecentMessageViewController::laidOut(size_t row) {
  // Both arrays are checked because they are resized at different points.
  if (row >= dataArray_.size() || row >= dataConfigArray_.size()) return nullptr;
  auto& model = dataConfigArray_[row];
  // Built once per row and cached until the slots are reset, so scrolling back reuses the layout.
  if (!model) {
    model = std::make_unique<VQFriendCircleMessageTableViewCellModel>(dataArray_[row].getMessageConfigModel());
    Cell::configCellData(*model);
  }
  return model.get();
}

size_t VQFriendCircleRecentMessageViewController::numberOfRowsInSection(ui::TableView&, size_t) {
  return dataArray_.size() + (showNewMessageType_ && reloadEnabled_ ? 1 : 0);
}

std::shared_ptr<ui::TableViewCell> VQFriendCircleRecentMessageViewController::cellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& indexPath) {
  if (isBottomRow(indexPath.row)) {
    auto cell = table.dequeueReusableCell(kBottomCellIdentifier, indexPath);
    cell->textLabel().setText(kMoreMessagesText);
    return cell;
  }
  auto cell = ui::dequeueCell<Cell>(table, Cell::getCellId(), indexPath);
  // A row without a record comes back unfilled.
  if (!cell || indexPath.row >= dataArray_.size()) return cell;
  cell->dataModel = dataArray_[indexPath.row];
  const auto* layout = laidOut(indexPath.row);
  // The cell gets its own copy of the cached layout, or none.
  cell->dataConfigModel = layout ? std::optional(*layout) : std::nullopt;
  VQCommon::configLineCellUI(*cell, cell->dataConfigModel ? cell->dataConfigModel->cellHeight : 0);
  cell->initIndex(indexPath.row);
  cell->refreshView();
  return cell;
}

std::optional<double> VQFriendCircleRecentMessageViewController::heightForRowAtIndexPath(ui::TableView&,
                                                                                        const ui::IndexPath& indexPath) {
  // The bottom row is 60 high. A row without a layout uses the same estimate given to the table.
  if (isBottomRow(indexPath.row)) return 60;
  if (const auto* layout = laidOut(indexPath.row)) return layout->cellHeight;
  return Cell::kFixedHeight + 20;
}

void VQFriendCircleRecentMessageViewController::didSelectRowAtIndexPath(ui::TableView& table,
                                                                       const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  if (isBottomRow(indexPath.row)) {
    // Tapping "more" hides the new messages and loads the stored history in their place.
    showNewMessageType_ = false;
    setTableFooterView();
    dataArray_.clear();
    getLocationMessageListData();
    return;
  }
  // A record without a mid opens the detail screen with an empty mid.
  if (indexPath.row < dataArray_.size()) toPostDetailView(dataArray_[indexPath.row].mid.value_or(""));
}

void VQFriendCircleRecentMessageViewController::toPostDetailView(const std::string& mid) {
  auto detail = ui::Storyboard::instantiateAs<VQFriendCirclePostDetailViewController>(
      VQFriendCirclePostDetailViewController::kStoryboard, VQFriendCirclePostDetailViewController::kIdentifier);
  // Nothing is pushed when the storyboard yields no controller or the screen has no navigation
  // controller.
  if (!detail) return;
  detail->mid = mid;
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}
