#include "features/management/VQPartyBuildingDataCategoryViewController.h"

#include "core/ui/VQCommon.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/management/VQPartyBuildingDataViewController.h"
#include "features/management/VQUnitActivitiesStatisticsViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

void VQPartyBuildingDataCategoryViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle(kTitle);
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  auto me = sharedThis<VQPartyBuildingDataCategoryViewController>();
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  tableView_->setTableFooterView(std::make_shared<ui::View>());
  view()->addSubview(tableView_);
  tableView_->reloadData();
}

std::shared_ptr<ui::TableViewCell> VQPartyBuildingDataCategoryViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier("Cell");
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "Cell");
  VQCommon::configCommonCellUI(*cell, kRowHeight);
  cell->imageView().setImageNamed(iconArray.at(indexPath.row));
  cell->textLabel().setText(titleArray.at(indexPath.row));
  cell->textLabel().setTextColor(VQColor::color333());
  cell->textLabel().setFont(VQFont::describeFont());
  return cell;
}

void VQPartyBuildingDataCategoryViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                                        const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  std::shared_ptr<ui::ViewController> next;
  if (indexPath.row == 0) {
    auto rankings = ui::Storyboard::instantiateAs<VQPartyBuildingDataViewController>(
        VQPartyBuildingDataViewController::kStoryboard, VQPartyBuildingDataViewController::kIdentifier);
    if (rankings) rankings->model = model;
    next = rankings;
  } else {
    next = ui::Storyboard::instantiate(VQUnitActivitiesStatisticsViewController::kStoryboard,
                                       VQUnitActivitiesStatisticsViewController::kIdentifier);
  }
  if (!next) return;
  if (auto navigation = navigationController()) navigation->pushViewController(next, true);
}
