#include "features/interaction/VQFriendCircleTypeListViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

namespace {

using Self = VQFriendCircleTypeListViewController;

}  // namespace

void VQFriendCircleTypeListViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("分类");
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  tableView_->registerCellFactory(kCellIdentifier, [] {
    return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  });
  auto me = sharedThis<Self>();
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  view()->addSubview(tableView_);
  requestTypes();
}

void VQFriendCircleTypeListViewController::requestTypes() {
  base::Value parameters = base::Value::object();
  if (const auto& token = VQUserHelper::sharedInstance().token()) parameters["token"] = *token;
  showActivityIndicatorViewInView();
  VQNetworking::sharedInstance().POST(
      "moments/momentstype", parameters,
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Value& reply) {
        self.hideActivityIndicatorViewInView();
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        const base::Value* data = base::member(reply, "data");
        self.dataArray_ = data ? base::modelsFromArray<VQChannelCompactGridModel>(*data)
                               : std::vector<VQChannelCompactGridModel>{};
        self.tableView_->reloadData();
      }),
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Error& error) {
        self.hideActivityIndicatorViewInView();
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      }));
}

size_t VQFriendCircleTypeListViewController::numberOfRowsInSection(ui::TableView&, size_t) { return dataArray_.size(); }

std::shared_ptr<ui::TableViewCell> VQFriendCircleTypeListViewController::cellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCell(kCellIdentifier, indexPath);
  if (indexPath.row < dataArray_.size()) cell->textLabel().setText(dataArray_[indexPath.row].gridContent.value_or(""));
  return cell;
}

std::optional<double> VQFriendCircleTypeListViewController::heightForFooterInSection(ui::TableView&, size_t) {
  return 0.1;
}

void VQFriendCircleTypeListViewController::didSelectRowAtIndexPath(ui::TableView& table,
                                                                    const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  auto keep = sharedThis<Self>();
  if (superViewRefreshDataBlock && indexPath.row < dataArray_.size()) {
    const auto& chip = dataArray_[indexPath.row];
    superViewRefreshDataBlock(chip.gridId, chip.gridContent);
  }
  if (auto navigation = navigationController()) navigation->popViewController(true);
}
