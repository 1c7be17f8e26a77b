#include "features/interaction/VQInteractionViewController.h"

#include <algorithm>

#include "core/login/VQLoginHooks.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "features/interaction/VQFriendCircleHomeViewController.h"
#include "features/interaction/VQInteractionHomeTableViewCell.h"
#include "features/interaction/VQInteractionRequests.h"
#include "features/interaction/VQMutuallyViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/DequeueCell.h"

namespace {

using Self = VQInteractionViewController;
using Cell = VQInteractionHomeTableViewCell;
using Model = VQInteractionHomeCellModel;

}  // namespace

void VQInteractionViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("互动");
  configureTableView();
}

void VQInteractionViewController::configureTableView() {
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  tableView_->setBackgroundColor(VQColor::backgroundColor());
  Cell::registerNib();
  tableView_->registerNib(Cell::kNibName, Cell::kNibName);
  auto me = sharedThis<Self>();
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  view()->addSubview(tableView_);
}

void VQInteractionViewController::viewWillAppear(bool animated) {
  VQBaseViewController::viewWillAppear(animated);
  getNewMessgaeWebRequest();
}

void VQInteractionViewController::getNewMessgaeWebRequest() {
  // The module list follows the count's answer, whatever it was.
  VQNetworking::sharedInstance().POST(
      "Moments/CommentNoread", interactionParameters(),
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Value& reply) {
        if (base::intValue(reply, "code") == 200) {
          // A negative count is nonsense from the server: no badge.
          self.numberOfUnread_ = std::max<int64_t>(0, base::intValue(reply, "num"));
          if (auto& update = VQLoginHooks::shared().updateTabBarItem) update(kTabIndex, self.numberOfUnread_);
          self.tableView_->reloadData();
        } else {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
        }
        self.loadData();
      }),
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Error& error) {
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
        self.loadData();
      }));
}

void VQInteractionViewController::loadData() {
  VQNetworking::sharedInstance().POST(
      "App/Inter", interactionParameters(),
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Value& reply) { self.applyModules(reply); }),
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Error& error) { self.failModules(error); }));
}

void VQInteractionViewController::applyModules(const base::Value& reply) {
  auto placeholder = emptyDataView();
  if (base::intValue(reply, "code") != 200) {
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    if (placeholder) {
      placeholder->singleTapRecognizerBlock = bind(&Self::loadData);
      placeholder->showFailedToLoad();
    }
    return;
  }
  if (interactionListIsMalformed(reply)) return;
  if (placeholder) placeholder->hide();
  const base::Value* data = base::member(reply, "data");
  auto modules = data ? base::modelsFromArray<Model>(*data) : std::vector<Model>{};
  if (modules == listArray_) return;  // the rows shown are already these
  listArray_ = std::move(modules);
  tableView_->reloadData();
}

void VQInteractionViewController::failModules(const base::Error& error) {
  if (!listArray_.empty()) {
    VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
    return;
  }
  if (auto placeholder = emptyDataView()) {
    placeholder->singleTapRecognizerBlock = bind(&Self::loadData);
    placeholder->showFailedToLoad();
  }
}

size_t VQInteractionViewController::numberOfRowsInSection(ui::TableView&, size_t) { return listArray_.size(); }

std::shared_ptr<ui::TableViewCell> VQInteractionViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                     const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<Cell>(table, Cell::kNibName, indexPath);
  if (!cell || indexPath.row >= listArray_.size()) return cell;
  Model& module = listArray_[indexPath.row];
  if (module.code == Model::kFriendCircleCode) module.numberOfUnread = numberOfUnread_;
  cell->configureCellWithModel(module);
  return cell;
}

std::optional<double> VQInteractionViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return Cell::cellHeight();
}

std::optional<double> VQInteractionViewController::heightForFooterInSection(ui::TableView&, size_t) { return 0.1; }

void VQInteractionViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row < listArray_.size()) openModule(listArray_[indexPath.row]);
}

void VQInteractionViewController::openModule(const Model& module) {
  std::shared_ptr<ui::ViewController> screen;
  if (module.code == Model::kFriendCircleCode) {
    screen = ui::Storyboard::instantiate(VQFriendCircleHomeViewController::kStoryboard,
                                         VQFriendCircleHomeViewController::kIdentifier);
  } else if (module.code == Model::kQuestionnaireCode) {
    if (ui::Storyboard::exists(kQuestionnaireList.storyboard, kQuestionnaireList.identifier)) {
      screen = ui::Storyboard::instantiate(kQuestionnaireList.storyboard, kQuestionnaireList.identifier);
    }
  } else if (module.code == Model::kMutualHelpCode) {
    screen = ui::Storyboard::instantiate(VQMutuallyViewController::kStoryboard, VQMutuallyViewController::kIdentifier);
    if (screen) screen->setTitle(module.title.value_or(""));
  }
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}
