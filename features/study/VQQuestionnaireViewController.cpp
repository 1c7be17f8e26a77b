#include "features/study/VQQuestionnaireViewController.h"

#include <limits>

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "features/study/VQQuestionnaireDetailViewController.h"
#include "features/study/VQQuestionnaireTableViewCell.h"
#include "platform/services/Analytics.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQRefreshHeaderView.h"

void VQQuestionnaireViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("调查问卷");
  pageIndex_ = 1;
  listArray_.clear();
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  tableView_->setBackgroundColor(VQColor::backgroundColor());
  tableView_->registerCellClass<VQQuestionnaireTableViewCell>(VQQuestionnaireTableViewCell::kReuseIdentifier);
  auto me = sharedThis<VQQuestionnaireViewController>();
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  view()->addSubview(tableView_);
  if (emptyDataView()) view()->bringSubviewToFront(emptyDataView().get());
  refreshHeader_ = VQRefreshHeaderView::headerWithRefreshingBlock(bind(&VQQuestionnaireViewController::refresh));
  ui::RefreshHeader::install(*tableView_, refreshHeader_);
  refreshFooter_ = VQRefreshFooterView::footerWithRefreshingBlock(bind(&VQQuestionnaireViewController::loadMore));
  ui::RefreshFooter::install(*tableView_, refreshFooter_);
  refreshHeader_->beginRefreshing();
}

void VQQuestionnaireViewController::refresh() {
  dropPendingReplies();
  pageIndex_ = 1;
  ended_ = false;
  refreshFooter_->resetNoMoreData();
  requestList();
}

void VQQuestionnaireViewController::loadMore() {
  // After an empty page there is nothing more to ask for until a pull starts over.
  if (ended_) {
    refreshFooter_->endRefreshingWithNoMoreData();
    return;
  }
  refreshFooter_->setLabelByState(VQRefreshFooterView::kLabelMore);
  requestList();
}

void VQQuestionnaireViewController::requestList() {
  const int page = pageIndex_;
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  parameters["page_index"] = page;
  parameters["page_size"] = kPageSize;
  using Self = VQQuestionnaireViewController;
  VQNetworking::sharedInstance().POST(
      "paper/mySurveyList", parameters,
      whileCurrent<Self>(
          [page](Self& self, const VQNetworking::Task&, const base::Value& reply) { self.handleReply(page, reply); }),
      whileCurrent<Self>([](Self& self, const VQNetworking::Task&, const base::Error& error) { self.handleFailure(error); }));
}

void VQQuestionnaireViewController::handleReply(int requestedPage, const base::Value& reply) {
  if (requestedPage == 1) {
    listArray_.clear();
    tableView_->reloadData();
    refreshHeader_->endRefreshing();
  }
  if (base::intValue(reply, "code") != 200) {
    refreshHeader_->endRefreshing();
    refreshFooter_->endRefreshing();
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    return;
  }
  refreshFooter_->endRefreshing();
  std::vector<VQQuestionnaireCellModel> page;
  if (const base::Value* data = base::member(reply, "data")) page = base::modelsFromArray<VQQuestionnaireCellModel>(*data);
  listArray_.insert(listArray_.end(), page.begin(), page.end());
  if (!page.empty()) {
    pageIndex_ = requestedPage + 1;
    if (emptyDataView()) emptyDataView()->hide();
  } else {
    ended_ = true;
    refreshFooter_->endRefreshingWithNoMoreData();
    if (listArray_.empty()) {
      if (auto placeholder = emptyDataView()) {
        placeholder->singleTapRecognizerBlock = nullptr;
        placeholder->showEmptyData();
      }
    }
  }
  tableView_->reloadData();
}

void VQQuestionnaireViewController::handleFailure(const base::Error& error) {
  if (!listArray_.empty()) {
    VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
    refreshHeader_->endRefreshing();
    refreshFooter_->endRefreshing();
    refreshFooter_->setLabelByState(VQRefreshFooterView::kLabelRetry);
    return;
  }
  if (auto placeholder = emptyDataView()) {
    placeholder->singleTapRecognizerBlock = bind(&VQQuestionnaireViewController::requestList);
    placeholder->showFailedToLoad();
  }
}

std::shared_ptr<ui::TableViewCell> VQQuestionnaireViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                        const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<VQQuestionnaireTableViewCell>(
      tableView.dequeueReusableCell(VQQuestionnaireTableViewCell::kReuseIdentifier, indexPath));
  if (!cell) return std::make_shared<ui::TableViewCell>();
  if (indexPath.row < listArray_.size()) cell->configureCellWithModel(listArray_[indexPath.row]);
  return cell;
}

std::optional<double> VQQuestionnaireViewController::heightForRowAtIndexPath(ui::TableView&,
                                                                             const ui::IndexPath& indexPath) {
  if (indexPath.row >= listArray_.size()) return 0;
  return VQQuestionnaireTableViewCell::cellHeightWith(listArray_[indexPath.row]);
}

void VQQuestionnaireViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= listArray_.size()) return;
  auto detail = ui::Storyboard::instantiateAs<VQQuestionnaireDetailViewController>(
      VQQuestionnaireDetailViewController::kStoryboard, VQQuestionnaireDetailViewController::kIdentifier);
  if (!detail) return;
  const std::string qID = listArray_[indexPath.row].qID.value_or("");
  detail->qID = qID;
  detail->finishedBlock = guarded<VQQuestionnaireViewController>(
      [qID](VQQuestionnaireViewController& self) { self.markJoined(qID); });
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

void VQQuestionnaireViewController::markJoined(const std::string& qID) {
  // The row is found by its id: a refresh since the tap may have moved it.
  for (size_t row = 0; row < listArray_.size(); ++row) {
    auto& model = listArray_[row];
    if (model.qID.value_or("") != qID) continue;
    if (model.numberOfPerson < std::numeric_limits<int64_t>::max()) model.numberOfPerson += 1;
    model.isJoin = true;
    tableView_->reloadRowsAtIndexPaths({ui::IndexPath::forRow(row, 0)}, ui::TableViewRowAnimation::Automatic);
    services::Analytics::shared().event("Statistics_Interaction_QuestionNaireView_AttendOperation");
    return;
  }
}
