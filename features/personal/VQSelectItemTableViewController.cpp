/*
 * A chooser page for the profile. For type 1 it builds the gender choices locally, and for type 2
 * it loads the ethnicity list from the server. refreshStatus checks the row whose name equals
 * `defaultContent`. A tap only moves the check mark; saveInfo sends the chosen row's id through
 * VQProfileFields::save. While a save is pending, `saving_` blocks a second save. It is cleared
 * either when the page closes after success or when the failure handler runs.
 */
#include "features/personal/VQSelectItemTableViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQCommon.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/personal/VQProfileFields.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using Page = VQSelectItemTableViewController;

void Page::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  // Cancel leaves without sending anything; Save goes through saveInfo, which may keep the page
  // open on failure.
  navigationItem().setLeftBarButtonItem(ui::BarButtonItem::withTitle(
      "取消", ui::BarButtonItemStyle::Plain, guarded<Page>([](Page& page, ui::BarButtonItem&) { page.cancelOperation(); })));
  navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
      "保存", ui::BarButtonItemStyle::Plain, guarded<Page>([](Page& page, ui::BarButtonItem&) { page.saveInfo(); })));
  // The table fills the view; viewDidLayoutSubviews keeps it sized to the bounds.
  tableView = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView->setBackgroundColor(VQColor::backgroundColor());
  tableView->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  tableView->setTableFooterView(std::make_shared<ui::View>());
  view()->addSubview(tableView);
  auto self = sharedThis<Page>();
  // The page serves as both data source and delegate through weak pointers, so the table does not
  // keep the page alive.
  tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));

  // Both are reset before loading, so the page starts with no check mark and no rows left from
  // before.
  currentSelectedIndex = -1;
  dataArray.clear();
  // Any type other than 1 or 2 loads nothing and leaves the table empty.
  if (selectType == 1) requestGenderData();
  if (selectType == 2) requestNationalityData();
}

void Page::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  tableView->setFrame(view()->bounds());
}

void Page::requestGenderData() {
  // The ids "1" and "2" are what gets sent on save; the names are what gets compared with
  // `defaultContent` and handed back to the opener.
  dataArray.push_back({"1", "男"});
  dataArray.push_back({"2", "女"});
  refreshStatus();
}

void Page::requestNationalityData() {
  base::Value parameters = base::Value::object();
  // With nobody signed in, the token is sent as an empty string.
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  VQNetworking::sharedInstance().POST(
      kNationListPath, parameters,
      guarded<Page>([](Page& page, const VQNetworking::Task&, const base::Value& reply) {
        // On a code other than 200, the server's message is shown and the list stays empty.
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        const base::Value* data = base::member(reply, "data");
        // A reply without "data" adds no rows. The rows are appended to what is already in
        // dataArray.
        for (auto& choice : data ? base::modelsFromArray<VQSelectedItemModel>(*data) : std::vector<VQSelectedItemModel>{})
          page.dataArray.push_back(std::move(choice));
        // The check mark is set only after the rows exist, so the current value can find its row.
        page.refreshStatus();
      }),
      guarded<Page>([](Page&, const VQNetworking::Task&, const base::Error& error) {
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      }));
}

// The first row whose name matches wins. For example, `defaultContent` "女" among the gender rows
// gives index 1. With no match the index stays at -1 and no row is checked.
void Page::refreshStatus() {
  currentSelectedIndex = -1;
  for (size_t i = 0; i < dataArray.size(); ++i) {
    if (dataArray[i].itemName == defaultContent) {
      currentSelectedIndex = static_cast<int64_t>(i);
      break;
    }
  }
  tableView->reloadData();
}

void Page::cancelOperation() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

// This is static and takes a weak pointer, so the success closure does not keep the page alive.
// The page is popped only if it is still on top, so a screen pushed above it in the meantime is
// not closed.
void Page::closeAfterSave(const std::weak_ptr<Page>& weak) {
  auto page = weak.lock();
  if (!page) return;
  page->saving_ = false;
  auto navigation = page->navigationController();
  if (navigation && navigation->topViewController() == page) navigation->popViewController(true);
}

void Page::saveInfo() {
  view()->endEditing(true);
  const auto* field = VQProfileFields::selectField(selectType);
  // A second tap while a save is pending is ignored. So is a type with no field.
  if (!field || saving_) return;
  // Nothing chosen yet (no choice matched the current value and no row was tapped): there is nothing
  // to send, and the user is told what is missing.
  if (currentSelectedIndex < 0 || currentSelectedIndex >= static_cast<int64_t>(dataArray.size())) {
    VQProgressHUD::showErrorWithStatus(std::string("请选择") + field->title);
    return;
  }
  // The choice is copied so that the request and the success callback use the row as it was at
  // this tap.
  const VQSelectedItemModel choice = dataArray[static_cast<size_t>(currentSelectedIndex)];
  // The flag is set before sending; it is cleared by closeAfterSave on success or by the failure
  // handler.
  saving_ = true;
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  // For example, chooser type 1 with the second row chosen sends itemId "2" under the field's
  // parameter name.
  parameters[field->parameter] = choice.itemId;
  VQProfileFields::save(
      field->path, std::move(parameters),
      // Saved on the server: the choice goes back to the profile even when this chooser has been left
      // meanwhile; only a chooser still there closes.
      [weak = weakThis<Page>(), done = saveSuccessBlock, type = selectType, name = choice.itemName] {
        if (done) done(type, name);
        closeAfterSave(weak);
      },
      guarded<Page>([](Page& page) { page.saving_ = false; }));
}

size_t Page::numberOfRowsInSection(ui::TableView&, size_t) { return dataArray.size(); }

std::shared_ptr<ui::TableViewCell> Page::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  // A reused cell may still carry a check mark, so the accessory is set both ways on every pass.
  auto cell = table.dequeueReusableCellWithIdentifier("SeleceCell");
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "SeleceCell");
  VQCommon::configLineCellUI(*cell, 50);
  cell->textLabel().setText(dataArray[indexPath.row].itemName);
  cell->textLabel().setFont(VQFont::describeFont());
  // An index of -1 matches no row, so no row shows a check mark until a row is chosen.
  const bool chosen = static_cast<int64_t>(indexPath.row) == currentSelectedIndex;
  cell->setAccessoryType(chosen ? ui::TableViewCellAccessoryType::Checkmark : ui::TableViewCellAccessoryType::None);
  return cell;
}

std::optional<double> Page::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return 50; }

// Nothing is sent here. reloadData redraws every row, so the previous check mark disappears.
void Page::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  currentSelectedIndex = static_cast<int64_t>(indexPath.row);
  table.reloadData();
}
