/*
 * Shows the people that "moments/acceptlist" returns for the post in mid, as one table section.
 * viewDidLoad builds the table, makes this controller its data source and delegate, and sends the
 * request. A successful reply becomes cell models, and Cell::configCellData measures each one. Row
 * counts and heights are then read back from dataArray_. A failed load with no rows shown brings
 * up the empty-data view, and tapping it sends the request again.
 */
#include "features/interaction/VQFriendCircleAcceptListViewController.h"

#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/theme/VQColor.h"
#include "features/interaction/VQFriendCircleAcceptListCell.h"
#include "features/interaction/VQInteractionRequests.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/DequeueCell.h"

using Self = VQFriendCircleAcceptListViewController;
using Cell = VQFriendCircleAcceptListCell;

void Self::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("已解决");
  dataArray_.clear();
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView_->setBackgroundColor(VQColor::backgroundColor());
  tableView_->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  tableView_->registerCellFactory(Cell::getCellId(), [] { return Cell::getInstance(); });
  auto me = sharedThis<Self>();
  // The table gets weak references because the controller already owns the table through
  // tableView_; strong ones would make each keep the other alive.
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  // Index 0 puts the table behind every other subview the view already has.
  view()->insertSubview(tableView_, 0);
  getAcceptListWebRequest();
}

void Self::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  // Keeps the table the same size as the view whenever the view's bounds change after loading.
  if (tableView_) tableView_->setFrame(view()->bounds());
}

void Self::getAcceptListWebRequest() {
  base::Value parameters = interactionParameters();
  parameters["mid"] = mid;
  showActivityIndicatorViewInView();
  VQNetworking::sharedInstance().POST(
      "moments/acceptlist", parameters,
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Value& reply) {
        self.hideActivityIndicatorViewInView();
        // Any code other than 200 shows the server's msg and leaves the current rows as they are.
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        if (interactionListIsMalformed(reply)) return;
        if (self.emptyDataView()) self.emptyDataView()->hide();
        const base::Value* data = base::member(reply, "data");
        auto people = base::modelsFromArray<VQFriendCircleAcceptListCellModel>(data ? *data : base::Value::array());
        // New rows are appended, not swapped in. The retry tap is only wired while dataArray_ is
        // empty, so that path never adds a second copy.
        self.dataArray_.insert(self.dataArray_.end(), people.begin(), people.end());
        // Every model, old and new, is measured here, so cellHeight is set before reloadData asks
        // for row heights.
        for (auto& person : self.dataArray_) Cell::configCellData(person);
        self.tableView_->reloadData();
      }),
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Error& error) {
        self.hideActivityIndicatorViewInView();
        // When rows are already on screen, a failure only shows a HUD message. The placeholder and
        // its retry tap appear only for an empty list.
        if (!self.dataArray_.empty()) {
          VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
          return;
        }
        if (auto placeholder = self.emptyDataView()) {
          placeholder->singleTapRecognizerBlock = self.bind(&Self::getAcceptListWebRequest);
          placeholder->showFailedToLoad();
        }
      }));
}

size_t Self::numberOfRowsInSection(ui::TableView&, size_t) { return dataArray_.size(); }

std::shared_ptr<ui::TableViewCell> Self::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<Cell>(table, Cell::getCellId(), indexPath);
  // A row past the end of the data gets the bare dequeued cell, with no model.
  if (!cell || indexPath.row >= dataArray_.size()) return cell;
  cell->dataModel = dataArray_[indexPath.row];
  cell->initIndex(indexPath.row);
  cell->refreshView();
  // The last row hides its separator line: with 3 rows, row 2 gives 2 + 1 == 3.
  cell->separationLine->setHidden(indexPath.row + 1 == dataArray_.size());
  return cell;
}

std::optional<double> Self::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // An index with no model gets zero height, which matches the bare cell returned above.
  if (indexPath.row >= dataArray_.size()) return 0;
  return dataArray_[indexPath.row].cellHeight;
}

std::optional<double> Self::heightForHeaderInSection(ui::TableView&, size_t) { return 0; }
std::optional<double> Self::heightForFooterInSection(ui::TableView&, size_t) { return 0; }
