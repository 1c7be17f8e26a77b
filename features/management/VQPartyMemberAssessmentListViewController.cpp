/*
 * Lists pending applicants from a single request to the hub item's path `model.ca` and shows each
 * by `staffName`. Tapping a row pushes the applicant's form with its `staffId` and a callback that
 * runs `requestData` again after an audit succeeds. The empty-data view reports a failed load,
 * with a tap that retries, or an empty list, and is hidden once rows arrive. An error on a list
 * that already has rows only shows a status message and keeps the rows.
 */
#include "features/management/VQPartyMemberAssessmentListViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQCommon.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "features/management/VQPartyMemberAssessmentDetailViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

using List = VQPartyMemberAssessmentListViewController;

void List::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("党员加入审核");
  // The rows start empty so that the error path can tell a first load apart.
  dataArray_.clear();
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView_->setBackgroundColor(VQColor::backgroundColor());
  tableView_->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  tableView_->setTableFooterView(std::make_shared<ui::View>());
  auto self = sharedThis<List>();
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(tableView_);
  // The placeholder is raised so the table added above does not cover it.
  if (emptyDataView()) view()->bringSubviewToFront(emptyDataView().get());
  requestData();
}

void List::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  tableView_->setFrame(view()->bounds());
}

void List::requestData() {
  showActivityIndicatorViewInView();
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  VQNetworking::sharedInstance().POST(
      model.ca, parameters,
      whileCurrent<List>([](List& list, const VQNetworking::Task&, const base::Value& reply) {
        list.hideActivityIndicatorViewInView();
        auto placeholder = list.emptyDataView();
        // A non-200 reply keeps the old rows and puts a failure view with a retry tap on top.
        if (base::intValue(reply, "code") != 200) {
          if (placeholder) {
            placeholder->singleTapRecognizerBlock = list.bind(&List::requestData);
            placeholder->showFailedToLoad();
          }
          return;
        }
        const base::Value* data = base::member(reply, "data");
        // A reply without "data" gives an empty list, which the placeholder then reports as empty.
        list.dataArray_ = data ? base::modelsFromArray<VQPartyMemberAssessmentModel>(*data)
                               : std::vector<VQPartyMemberAssessmentModel>{};
        list.tableView_->reloadData();
        if (!placeholder) return;
        if (list.dataArray_.empty()) {
          placeholder->showEmptyData();
        } else {
          placeholder->hide();
        }
      }),
      whileCurrent<List>([](List& list, const VQNetworking::Task&, const base::Error& error) {
        list.hideActivityIndicatorViewInView();
        // With rows on screen a network error only shows a status message; only an empty list gets
        // the failure view and its retry.
        if (!list.dataArray_.empty()) {
          VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
          return;
        }
        if (auto placeholder = list.emptyDataView()) {
          placeholder->singleTapRecognizerBlock = list.bind(&List::requestData);
          placeholder->showFailedToLoad();
        }
      }));
}

size_t List::numberOfRowsInSection(ui::TableView&, size_t) { return dataArray_.size(); }

std::shared_ptr<ui::TableViewCell> List::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier("Cell");
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "Cell");
  VQCommon::configCommonCellUI(*cell, 50);
  // A row past the data gets an empty title.
  cell->textLabel().setText(indexPath.row < dataArray_.size() ? dataArray_[indexPath.row].staffName : "");
  return cell;
}

std::optional<double> List::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return 50; }

void List::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  // Taps past the data are ignored.
  if (indexPath.row >= dataArray_.size()) return;
  auto detail = ui::Storyboard::instantiateAs<VQPartyMemberAssessmentDetailViewController>(
      VQPartyMemberAssessmentDetailViewController::kStoryboard, VQPartyMemberAssessmentDetailViewController::kIdentifier);
  if (!detail) return;
  detail->staffId = dataArray_[indexPath.row].staffId;
  // After an audit the whole list is fetched again, with its loading indicator.
  detail->operationResultBlock = guarded<List>([](List& list) { list.requestData(); });
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}
