/*
 * Shows one branch's facts as a table. `viewDidLoad` builds the table, registers the header and
 * item cells, adds the QR bar button and posts the request. `handleReply` checks for code 200,
 * maps "data" into the model, has the header cell measure it, then fills `itemArray` from
 * `titleArray` and the model's values and reloads. Section 0 is the header. Each later section is
 * a group with a title row, one row per figure and a thin footer row. A failure shows the
 * empty-data view, and a tap on it calls `requestInfoData` again.
 */
#include "features/organization/VQOrganizationalStructureInfoDetailViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQBranchHomeProperties.h"
#include "core/ui/VQCommon.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQSegues.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/organization/VQMyBranchQRCodeViewController.h"
#include "features/organization/VQOrganizationalStructureInfoHeaderTableViewCell.h"
#include "features/shared/VQOrganizationalStructureInfoItemTableViewCell.h"
#include "platform/services/Analytics.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/DequeueCell.h"

using Page = VQOrganizationalStructureInfoDetailViewController;

namespace {

// Matches the four groups of `titleArray` and of `configItemArray`'s values.
// `numberOfSectionsInTableView` counts with this constant, while row and cell counts read
// `titleArray`, so the two must stay in step.
constexpr size_t kGroupCount = 4;

}  // namespace

void Page::registerScreen() { ui::Storyboard::registerScreen<Page>(kStoryboard, kIdentifier); }

void Page::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("党组织结构");
  // The table is built in code, and its frame is set again in `viewDidLayoutSubviews` so it
  // follows the view's size.
  tableView = std::make_shared<ui::TableView>(ui::TableViewStyle::Plain);
  tableView->setFrame(view()->bounds());
  tableView->setBackgroundColor(VQColor::backgroundColor());
  tableView->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  view()->insertSubview(tableView, 0);
  // Registers each cell's factory under its identifier. The table then ties the same reuse
  // identifier to that nib, so dequeuing builds these cell types.
  VQOrganizationalStructureInfoHeaderTableViewCell::registerNib();
  VQOrganizationalStructureInfoItemTableViewCell::registerNib();
  tableView->registerNib(VQOrganizationalStructureInfoHeaderTableViewCell::kIdentifier,
                         VQOrganizationalStructureInfoHeaderTableViewCell::kIdentifier);
  tableView->registerNib(VQOrganizationalStructureInfoItemTableViewCell::kIdentifier,
                         VQOrganizationalStructureInfoItemTableViewCell::kIdentifier);
  // Only weak pointers are handed to the table, so the table does not keep the page alive.
  auto self = sharedThis<Page>();
  tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));

  auto qrCode = ui::BarButtonItem::withImageNamed("manager_navigationBar_icon_QRCode", ui::BarButtonItemStyle::Plain,
                                                 guarded<Page>([](Page& page, ui::BarButtonItem&) { page.showQRCode(); }));
  qrCode->setAccessibilityLabel("二维码");
  navigationItem().setRightBarButtonItem(qrCode);
  requestInfoData();
}

void Page::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  tableView->setFrame(view()->bounds());
}

void Page::requestInfoData() {
  base::Value parameters = base::Value::object();
  // With no login token an empty string is sent. "dept_id" is added only when the opener gave one.
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  if (!organizationID.empty()) parameters["dept_id"] = organizationID;
  // The indicator shown here is hidden in both the success and the failure callback.
  showActivityIndicatorViewInView();
  VQNetworking::sharedInstance().POST(
      ca, parameters,
      guarded<Page>([](Page& page, const VQNetworking::Task&, const base::Value& reply) {
        page.hideActivityIndicatorViewInView();
        page.handleReply(reply);
      }),
      guarded<Page>([](Page& page, const VQNetworking::Task&, const base::Error&) {
        page.hideActivityIndicatorViewInView();
        page.showFailedToLoad();
      }));
}

void Page::handleReply(const base::Value& reply) {
  // Any code other than 200 shows the reply's "msg" and the retry view, and the model from an
  // earlier success stays.
  if (base::intValue(reply, "code") != 200) {
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    showFailedToLoad();
    return;
  }
  // `data` is null when the reply has no "data" member, and the model is then `std::nullopt`.
  const base::Value* data = base::member(reply, "data");
  auto model = data ? base::modelFromDictionary<VQOrganizationalStructureInfoDetailModel>(*data) : std::nullopt;
  if (!model) {
    // A 200 without its record is no answer: what was shown stays, and a tap asks again.
    VQProgressHUD::showErrorWithStatus("获取的数据不太正确");
    showFailedToLoad();
    return;
  }
  emptyDataView()->hide();
  // Resets the titles and empties `itemArray` before it is rebuilt below.
  initData();
  // Measures before the model is stored, so the stored copy carries the heights that
  // `heightForRowAtIndexPath` reads. For example, heights of 20, 17 and 17 give
  // 15+20+10+17+10+17+15 = 104.
  VQOrganizationalStructureInfoHeaderTableViewCell::configCellModel(*model);
  dataModel = std::move(model);
  // Must follow the assignment above, because `configItemArray` returns at once when `dataModel`
  // is empty.
  configItemArray();
  tableView->reloadData();
}

void Page::showFailedToLoad() {
  // Each failure sets the tap block anew, so a tap on the empty view reruns the whole request.
  emptyDataView()->singleTapRecognizerBlock = bind(&Page::requestInfoData);
  emptyDataView()->showFailedToLoad();
}

void Page::initData() {
  headerArray = {"书记信息", "人员信息", "学历分布", "年龄分布"};
  // Row titles pair with `configItemArray`'s values by position, group by group.
  titleArray = {{"书记姓名", "任职时间", "出生年月", "行政职务"},
                {"单位人数", "正式党员", "预备党员", "发展对象", "积极分子"},
                {"本科以下学历", "本科学历", "本科以上学历"},
                {"35岁以下", "35-50岁", "50-60岁", "60岁以上"}};
  itemArray.clear();
}

void Page::configItemArray() {
  if (!dataModel) return;
  const auto& m = *dataModel;
  // Must have the same shape as `titleArray`, because the loop below indexes `values[group][row]`
  // by `titleArray`'s sizes.
  const std::vector<std::vector<std::string>> values = {
      {m.secretaryName, m.secretaryWorkTime, m.secretaryBirthday, m.secretaryJob},
      {m.unitPersonNum, m.partyMemberNum, m.pre_member, m.develop_member, m.active_member},
      {m.less_college, m.college, m.over_college},
      {m.less_threefive, m.threefive_fifty, m.fifty_sixty, m.over_sixty}};
  itemArray.clear();
  for (size_t group = 0; group < titleArray.size(); ++group) {
    std::vector<std::string> rows;
    // Joins each title and value with a full-width colon; for example "本科学历" and "12" give
    // "本科学历：12".
    for (size_t row = 0; row < titleArray[group].size(); ++row) rows.push_back(titleArray[group][row] + "：" + values[group][row]);
    itemArray.push_back(std::move(rows));
  }
}

void Page::showQRCode() {
  // The event is logged on every tap, even when no card is pushed.
  services::Analytics::shared().event("Experience_Manager_StructDetail_ShowQRCode");
  auto card = ui::Storyboard::instantiateAs<VQMyBranchQRCodeViewController>(VQMyBranchQRCodeViewController::kStoryboard,
                                                                            VQMyBranchQRCodeViewController::kIdentifier);
  // Without a card or a navigation controller nothing is pushed.
  if (!card || !navigationController()) return;
  // Before the first success the card is pushed with its model fields unset.
  if (dataModel) {
    card->model.qrCodeURL = dataModel->qrcode_url;
    card->model.qrCodeTime = dataModel->qrcode_time;
    card->model.name = dataModel->branchName;
  }
  navigationController()->pushViewController(card, true);
}

// Before any success only the hidden header section exists. After one, there are 1 + 4 = 5
// sections.
size_t Page::numberOfSectionsInTableView(ui::TableView&) { return dataModel ? 1 + kGroupCount : 1; }

size_t Page::numberOfRowsInSection(ui::TableView&, size_t section) {
  if (section == 0) return 1;
  const size_t group = section - 1;
  // Each group's rows are its figures plus a title row and a footer row. For example, the staffing
  // group has 5 titles and so 7 rows.
  return group < titleArray.size() ? titleArray[group].size() + 2 : 0;
}

std::shared_ptr<ui::TableViewCell> Page::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  if (indexPath.section == 0) {
    auto cell = ui::dequeueCell<VQOrganizationalStructureInfoHeaderTableViewCell>(
        table, VQOrganizationalStructureInfoHeaderTableViewCell::kIdentifier, indexPath);
    // The header cell stays hidden until a model arrives.
    cell->setHidden(!dataModel);
    if (dataModel) cell->refreshCell(*dataModel);
    return cell;
  }
  const size_t group = indexPath.section - 1;
  const size_t rows = titleArray[group].size();
  // Row 0 is the title and row rows+1 the footer. For example, the secretary group has rows 0 to
  // 5, with its figures in rows 1 to 4.
  if (indexPath.row == 0 || indexPath.row == rows + 1) {
    const bool title = indexPath.row == 0;
    const char* identifier = title ? kTitleHeaderIdentifier : kFooterIdentifier;
    auto cell = table.dequeueReusableCellWithIdentifier(identifier);
    // When no plain cell is free for reuse, a new one is made under the same identifier.
    if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, identifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    if (title) {
      cell->textLabel().setText(headerArray[group]);
      cell->textLabel().setFont(VQFont::titleFont());
      cell->textLabel().setTextColor(VQColor::color333());
    }
    // Uses the same 50 and 15 that `heightForRowAtIndexPath` returns for these rows.
    VQCommon::configLineCellUI(*cell, title ? 50 : 15);
    return cell;
  }
  auto cell = ui::dequeueCell<VQOrganizationalStructureInfoItemTableViewCell>(
      table, VQOrganizationalStructureInfoItemTableViewCell::kIdentifier, indexPath);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  // Figure rows start at row 1, so `row - 1` indexes the group's texts. An empty string stands in
  // while `itemArray` is still unfilled.
  const size_t row = indexPath.row - 1;
  cell->refreshView(group < itemArray.size() && row < itemArray[group].size() ? itemArray[group][row] : "");
  return cell;
}

std::optional<double> Page::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // The header is as tall as the total `configCellModel` stored, and 0 before any data.
  if (indexPath.section == 0) return dataModel ? dataModel->branchInfoHeaderCellHeight : 0;
  // Until row texts exist, every group row has zero height.
  if (itemArray.empty()) return 0;
  const size_t group = indexPath.section - 1;
  const size_t rows = titleArray[group].size();
  if (indexPath.row == 0) return 50;
  if (indexPath.row == rows + 1) return 15;
  // Each figure row is as tall as its own "title：value" text needs.
  return VQOrganizationalStructureInfoItemTableViewCell::getCellHeight(itemArray[group][indexPath.row - 1]);
}

std::optional<double> Page::heightForHeaderInSection(ui::TableView&, size_t section) {
  // Section 0 gets 0.001 and every other section gets the 0.5 strip built in
  // `viewForHeaderInSection`.
  return section == 0 ? 0.001 : 0.5;
}

std::optional<double> Page::heightForFooterInSection(ui::TableView&, size_t) { return 10; }

std::shared_ptr<ui::View> Page::viewForHeaderInSection(ui::TableView&, size_t) {
  // A strip the full screen width and 0.5 high, in the border colour, heads each section.
  auto strip = std::make_shared<ui::View>(gfx::Rect{0, 0, ui::Screen::main().bounds().width(), 0.5});
  strip->setBackgroundColor(VQColor::borderColor());
  return strip;
}

void Page::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  // Only the header row opens the branch home.
  if (indexPath.section != 0) return;
  services::Analytics::shared().event("Experience_Manager_StructDetail_ToBranchHomeView");
  // Uses the id the opener set first, then the reply's "id", and an empty string when neither is
  // known.
  const std::string branch = !organizationID.empty() ? organizationID : dataModel ? dataModel->branchID : "";
  VQSegues::vq_showBranchHomeViewControllerWithSegue(
      sharedThis<Page>(), 0,
      [branch](const std::shared_ptr<ui::ViewController>& screen) {
        // Only a screen that has `VQBranchHomeProperties` receives the id. The closure answers
        // true in every case.
        if (auto home = std::dynamic_pointer_cast<VQBranchHomeProperties>(screen)) home->branchID = branch;
        return true;
      },
      true);
}
