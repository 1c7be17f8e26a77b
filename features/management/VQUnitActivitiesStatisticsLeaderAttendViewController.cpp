/*
 * Shows leader attendance for one unit and form in a grouped table. Section 0 is a measured header
 * row with the unit and form names. Section 1 holds a title row with the total count, one row per
 * leader and a closing row. Rows come from `kDetailPath` through `feed_`, whose `load` runs
 * `requestPage`. Each accepted reply adds to `dataModel.leaderList`, re-measures the header and
 * reloads the table. Refusals and failures show the empty-data view's failed state, and a tap on
 * it retries.
 */
#include "features/management/VQUnitActivitiesStatisticsLeaderAttendViewController.h"

#include <cmath>

#include "core/login/VQUserHelper.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQCommon.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/shared/VQOrganizationalStructureInfoItemTableViewCell.h"
#include "platform/base/Strings.h"
#include "platform/gfx/AttributedString.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/DequeueCell.h"

namespace {

using Self = VQUnitActivitiesStatisticsLeaderAttendViewController;
using InfoCell = VQOrganizationalStructureInfoItemTableViewCell;

constexpr const char* kTitleCell = "TitleCell";
constexpr const char* kFooterCell = "Footer";
constexpr const char* kTitleLead = "领导干部参加";

// Returns 0 for empty text. Otherwise it returns the text's height wrapped to the screen width
// less 30, rounded up to a whole point.
double measuredHeight(const std::string& text, const gfx::Font& font) {
  if (text.empty()) return 0;
  gfx::TextLayoutOptions options;
  options.maxWidth = ui::Screen::main().bounds().width() - 30;
  return std::ceil(gfx::TextMetrics::boundingSize(text, font, options).height);
}

}  // namespace

// Maps the reply's "id", "name" and "num" keys onto the leader model's fields for
// `modelsFromArray`.
const base::KeyTable<VQLeaderAttendCountViewLeaderDataModel>& VQLeaderAttendCountViewLeaderDataModel::keyTable() {
  using M = VQLeaderAttendCountViewLeaderDataModel;
  static const base::KeyTable<M> table{
      {"id", &M::leaderId},
      {"name", &M::leaderName},
      {"num", &M::attendCount},
  };
  return table;
}

// --- header row

VQLeaderAttendTableViewCell::VQLeaderAttendTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
  unitLabel = std::make_shared<ui::Label>();
  unitLabel->setFont(VQFont::titleFont());
  unitLabel->setTextColor(VQColor::color333());
  unitLabel->setNumberOfLines(0);
  contentView().addSubview(unitLabel);
  formLabel = std::make_shared<ui::Label>();
  formLabel->setFont(VQFont::describeFont());
  formLabel->setTextColor(VQColor::color666());
  formLabel->setNumberOfLines(0);
  contentView().addSubview(formLabel);
}

// Stores both label heights and the row height in the model itself. The extra 30 covers a 10 top
// margin, a 10 gap and a 10 bottom margin; for example, heights of 22 and 17 give 69.
double VQLeaderAttendTableViewCell::configCellModel(VQLeaderAttendCountViewModel& model) {
  model.unitLabelHeight = measuredHeight(model.unitName, VQFont::titleFont());
  model.formLabelHeight = measuredHeight(model.formName, VQFont::describeFont());
  model.infoHeaderCellHeight = model.unitLabelHeight + model.formLabelHeight + 30;
  return model.infoHeaderCellHeight;
}

// Uses the heights stored by `configCellModel`, so that must have run on the same model for the
// labels to fit their text.
void VQLeaderAttendTableViewCell::refreshCell(const VQLeaderAttendCountViewModel& model) {
  unitLabel->setText(model.unitName);
  formLabel->setText(model.formName);
  unitLabelHeight = model.unitLabelHeight;
  formLabelHeight = model.formLabelHeight;
  setNeedsLayout();
}

void VQLeaderAttendTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = contentView().bounds().width() - 30;
  unitLabel->setFrame({15, 10, width, unitLabelHeight});
  // The form label starts 10 below the unit label, so an empty unit name puts it at 20.
  formLabel->setFrame({15, 20 + unitLabelHeight, width, formLabelHeight});
}

// --- screen

void VQUnitActivitiesStatisticsLeaderAttendViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle(kTitle);
  // The model is rebuilt from what the opener set, and measured before the table exists, so the
  // header height is ready for the first layout.
  dataModel = {};
  dataModel.unitName = unitName;
  dataModel.formName = formName;
  dataModel.attentCount = attentCount;
  VQLeaderAttendTableViewCell::configCellModel(dataModel);

  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
  tableView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  tableView_->setBackgroundColor(VQColor::backgroundColor());
  tableView_->registerCellClass<VQLeaderAttendTableViewCell>(VQLeaderAttendTableViewCell::kIdentifier);
  InfoCell::registerNib();
  tableView_->registerNib(InfoCell::kIdentifier, InfoCell::kIdentifier);
  auto me = sharedThis<Self>();
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  view()->addSubview(tableView_);
  // The empty-data view is raised above the newly added table so its failed state stays visible.
  if (emptyDataView()) view()->bringSubviewToFront(emptyDataView().get());
  // `requestPage` is the feed's loader, so it is bound before `requestLeaders` asks the feed to
  // retry.
  feed_->load = bind(&Self::requestPage);
  requestLeaders();
}

void VQUnitActivitiesStatisticsLeaderAttendViewController::requestLeaders() { feed_->retry(); }

void VQUnitActivitiesStatisticsLeaderAttendViewController::requestPage(const PagedFeed::Page& page) {
  showActivityIndicatorViewInView();
  base::Value parameters = VQUserHelper::sharedInstance().tokenParameters();
  // Each filter is sent only when set; unset ones are left out rather than sent empty.
  if (unitId) parameters["dept_id"] = *unitId;
  if (formId) parameters["type_id"] = *formId;
  if (year) parameters["year"] = *year;
  if (timeId) parameters["time_id"] = *timeId;
  VQNetworking::sharedInstance().POST(
      kDetailPath, parameters,
      feed_->answering(page, guarded<Self>([page](Self& self, const VQNetworking::Task&, const base::Value& reply) {
        self.hideActivityIndicatorViewInView();
        // `accepts` decides whether the reply still belongs to this page, running the given
        // handler on an error. Any rejection returns before the list is touched.
        if (!self.feed_->accepts(page, reply, [&](const base::Error&) { self.showFailed(); })) return;
        // A code other than 200 is a refusal. The feed is told, the reply's "msg" shows, and the
        // list stays as it was.
        if (base::intValue(reply, "code") != 200) {
          self.feed_->refused(page);
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          self.showFailed();
          return;
        }
        if (self.emptyDataView()) self.emptyDataView()->hide();
        // A replacing page clears the list first; other pages add to its end. A reply without
        // "data" still counts as arrived, with the list unchanged.
        if (page.replaces()) self.dataModel.leaderList.clear();
        if (const base::Value* data = base::member(reply, "data")) {
          auto leaders = base::modelsFromArray<VQLeaderAttendCountViewLeaderDataModel>(*data);
          self.dataModel.leaderList.insert(self.dataModel.leaderList.end(), leaders.begin(), leaders.end());
        }
        // The feed gets the list's total length after this page's rows are added.
        self.feed_->arrivedLast(page, self.dataModel.leaderList.size());
        VQLeaderAttendTableViewCell::configCellModel(self.dataModel);
        self.tableView_->reloadData();
      }),
      // A request since superseded keeps out of the list; its refusal still shows (a failure shows
      // no text here).
      guarded<Self>([](Self&, const VQNetworking::Task&, const base::Value& reply) {
        PagedFeed::sayRefusalInOverlay(reply);
      })),
      feed_->answering(page, guarded<Self>([page](Self& self, const VQNetworking::Task&, const base::Error&) {
        self.hideActivityIndicatorViewInView();
        self.feed_->failed(page);
        self.showFailed();
      })));
}

void VQUnitActivitiesStatisticsLeaderAttendViewController::showFailed() {
  auto placeholder = emptyDataView();
  // Without a placeholder, a failure shows nothing. Otherwise a tap on it runs `requestLeaders`.
  if (!placeholder) return;
  placeholder->singleTapRecognizerBlock = bind(&Self::requestLeaders);
  placeholder->showFailedToLoad();
}

std::string VQUnitActivitiesStatisticsLeaderAttendViewController::titleRowText() const {
  // For example, a count of "5" gives "领导干部参加（5）".
  return std::string(kTitleLead) + "（" + dataModel.attentCount + "）";
}

std::string VQUnitActivitiesStatisticsLeaderAttendViewController::leaderRowText(
    const VQLeaderAttendCountViewLeaderDataModel& leader) {
  // A missing name or count shows as empty text; for example, name "A" with no count gives "A : ".
  return leader.leaderName.value_or("") + " : " + leader.attendCount.value_or("");
}

size_t VQUnitActivitiesStatisticsLeaderAttendViewController::numberOfRowsInSection(ui::TableView&, size_t section) {
  if (section == 0) return 1;
  // While the list is empty, section 1 holds only the title row. Otherwise it holds the title, one
  // row per leader and a closing row, so 3 leaders give 5 rows.
  return dataModel.leaderList.empty() ? 1 : dataModel.leaderList.size() + 2;
}

std::shared_ptr<ui::TableViewCell> VQUnitActivitiesStatisticsLeaderAttendViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  if (indexPath.section == 0) {
    auto cell = ui::dequeueCell<VQLeaderAttendTableViewCell>(
        tableView, VQLeaderAttendTableViewCell::kIdentifier, indexPath);
    if (!cell) return std::make_shared<ui::TableViewCell>();
    cell->refreshCell(dataModel);
    return cell;
  }
  const size_t leaders = dataModel.leaderList.size();
  if (indexPath.row == 0) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kTitleCell);
    if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kTitleCell);
    gfx::TextAttributes lead;
    lead.font = VQFont::describeFont();
    lead.foregroundColor = VQColor::color333();
    gfx::AttributedString text(titleRowText(), lead);
    gfx::TextAttributes count = lead;
    count.foregroundColor = VQColor::themeColor();
    // The count range starts at the end of the lead text, measured in UTF-16 units like the length
    // it spans. The six-character lead is 6 units, so "（5）" takes the theme colour.
    const size_t leadLength = base::utf16Length(kTitleLead);
    text.setAttributes({leadLength, base::utf16Length(titleRowText()) - leadLength}, count);
    cell->textLabel().setAttributedText(text);
    VQCommon::configLineCellUI(*cell, kTitleRowHeight);
    return cell;
  }
  // Rows 1 to `leaders` map to `leaderList[row - 1]`, and any later row is the closing row. With
  // an empty list, section 1 has no row past 0.
  if (indexPath.row <= leaders) {
    auto cell = ui::dequeueCell<InfoCell>(tableView, InfoCell::kIdentifier, indexPath);
    if (!cell) return std::make_shared<ui::TableViewCell>();
    cell->refreshView(leaderRowText(dataModel.leaderList[indexPath.row - 1]));
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
  }
  auto cell = tableView.dequeueReusableCellWithIdentifier(kFooterCell);
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kFooterCell);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  VQCommon::configLineCellUI(*cell, kClosingRowHeight);
  return cell;
}

std::optional<double> VQUnitActivitiesStatisticsLeaderAttendViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath) {
  if (indexPath.section == 0) return dataModel.infoHeaderCellHeight;
  const size_t leaders = dataModel.leaderList.size();
  if (indexPath.row == 0) return kTitleRowHeight;
  // Leader rows measure the same text the cell shows, so each height fits its content.
  if (indexPath.row <= leaders) return InfoCell::getCellHeight(leaderRowText(dataModel.leaderList[indexPath.row - 1]));
  return kClosingRowHeight;
}

std::shared_ptr<ui::View> VQUnitActivitiesStatisticsLeaderAttendViewController::viewForHeaderInSection(ui::TableView&,
                                                                                                      size_t) {
  return std::make_shared<ui::View>();
}

std::shared_ptr<ui::View> VQUnitActivitiesStatisticsLeaderAttendViewController::viewForFooterInSection(ui::TableView&,
                                                                                                      size_t) {
  return std::make_shared<ui::View>();
}

void VQUnitActivitiesStatisticsLeaderAttendViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath& indexPath) {
  // A tap only flashes the selection; rows lead nowhere.
  tableView.deselectRowAtIndexPath(indexPath, true);
}
