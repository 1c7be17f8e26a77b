/*
 * Runs the question form: two text rows, title then description, whose models sit in dataArray and
 * set the row heights, and a submit button that posts their trimmed texts. Keyboard notifications
 * shrink the table to the space above the keyboard. They also recompute the description's maximum
 * height from the screen height, a 64-point top, the title's current height and the keyboard
 * height. The cells report edits back through the delegate methods, which recompute that maximum
 * and resize the rows. The models and the table must both exist before the first height
 * computation in viewDidLoad. isSubmitting lets only one request be out at a time.
 */
#include "features/interaction/VQMutuallyPublishViewController.h"

#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/text/NSStringCategories.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/interaction/VQInteractionRequests.h"
#include "platform/services/Analytics.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/DequeueCell.h"

namespace {

using Self = VQMutuallyPublishViewController;

// Indices into dataArray: the title model comes first, then the description, as viewDidLoad builds
// them.
constexpr size_t kTitleRow = 0, kDescriptionRow = 1;

double screenHeight() { return ui::Screen::main().bounds().height(); }

}  // namespace

VQMutuallyPublishViewController::~VQMutuallyPublishViewController() = default;

void VQMutuallyPublishViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("添加问题");
  auto& center = base::NotificationCenter::defaultCenter();
  // Keyboard shows and hides drive the table's frame and the description's maximum height; the
  // tokens are kept in members of this controller.
  willShowToken_ = center.addObserver(ui::Keyboard::kWillShowNotification, nullptr, bind(&Self::keyboardWillShow));
  willHideToken_ = center.addObserver(ui::Keyboard::kWillHideNotification, nullptr, bind(&Self::keyboardWillHide));
  auto title = std::make_shared<VQMutuallyPublishTableViewCellModel>();
  title->placeholder = "标题";
  // The title starts at 50 and may grow to 70; the description starts at 200 and gets its maximum
  // only from calculateDescribeCellMaxHeight.
  title->cellHeight = title->defaultHeight = 50;
  title->maxHeight = 70;
  auto description = std::make_shared<VQMutuallyPublishTableViewCellModel>();
  description->placeholder = "请添加描述";
  description->cellHeight = description->defaultHeight = 200;
  dataArray = {title, description};
  configUI();
  // Gives the description its first maximum before the first load, with the title at 50 and no
  // keyboard; for example, 667 − 64 − 50 − 0 = 553 on a 667-point screen.
  handleTextViewDidEndEditingWithIndexPath({0, kDescriptionRow});
  tableView->reloadData();
}

void VQMutuallyPublishViewController::configUI() {
  tableView = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView->setBackgroundColor(view()->backgroundColor().value_or(VQColor::backgroundColor()));
  tableView->setTableFooterView(std::make_shared<ui::View>());
  // The nib is registered only when no nib of that name exists yet, so a later form reuses the
  // first registration.
  if (!ui::Nib::exists(VQMutuallyPublishTableViewCell::kNibName)) VQMutuallyPublishTableViewCell::registerNib();
  tableView->registerNib(VQMutuallyPublishTableViewCell::kNibName, VQMutuallyPublishTableViewCell::kNibName);
  auto me = sharedThis<Self>();
  // The controller is both the data source and the delegate, so the table asks it for heights and
  // reports dragging to it.
  tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  view()->addSubview(tableView);

  navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
      "提交", ui::BarButtonItemStyle::Plain, guarded<Self>([](Self& self, ui::BarButtonItem&) { self.submit(); })));
  // Sizes the table to the whole view, less the initial 0.001 bottom space.
  layOutTable();
}

void VQMutuallyPublishViewController::viewDidAppear(bool animated) {
  VQBaseViewController::viewDidAppear(animated);
  // The form moves its own rows out of the keyboard's way.
  auto& manager = ui::KeyboardManager::shared();
  // The manager's previous state is kept so that viewDidDisappear restores it as it was, on or
  // off.
  wasKeyboardManagerEnabled = manager.isEnabled();
  manager.setEnabled(false);
}

void VQMutuallyPublishViewController::viewDidDisappear(bool animated) {
  VQBaseViewController::viewDidDisappear(animated);
  ui::KeyboardManager::shared().setEnabled(wasKeyboardManagerEnabled);
}

// Heights and the keyboard -------------------------------------------------------------------------------------

void VQMutuallyPublishViewController::calculateDescribeCellMaxHeight() {
  // The room left for the description is the screen height, less 64 for the top, the title row's
  // current height and the keyboard; for example, 667 − 64 − 70 − 216 = 317 with a full title and
  // a 216-point keyboard.
  dataArray[kDescriptionRow]->maxHeight = screenHeight() - 64 - dataArray[kTitleRow]->cellHeight - keyBoardHeight;
}

void VQMutuallyPublishViewController::layOutTable() {
  const gfx::Rect bounds = view()->bounds();
  // The table ends where the keyboard begins; max keeps the height from going below zero when the
  // keyboard is taller than the view.
  tableView->setFrame({0, 0, bounds.width(), std::max(0.0, bounds.height() - tableViewBottomSpaceConstraint)});
}

void VQMutuallyPublishViewController::keyboardWillShow(const base::Notification& notification) {
  // The order matters: the frame shrinks first, then the maximum is recomputed with the new
  // keyboard height, and only then is the description's height clamped to it.
  keyBoardHeight = ui::Keyboard::frameEnd(notification).height();
  tableViewBottomSpaceConstraint = keyBoardHeight;
  layOutTable();
  calculateDescribeCellMaxHeight();
  auto& description = *dataArray[kDescriptionRow];
  description.cellHeight = VQMutuallyPublishTableViewCell::getCellHeight(description);
  tableView->beginUpdates();
  // The empty update pair makes the table read the new heights without reloading its cells.
  tableView->endUpdates();
}

void VQMutuallyPublishViewController::keyboardWillHide(const base::Notification&) {
  keyBoardHeight = 0;
  // 0.001 rather than 0, the same as the field's initial value.
  tableViewBottomSpaceConstraint = 0.001;
  layOutTable();
  calculateDescribeCellMaxHeight();
  auto& description = *dataArray[kDescriptionRow];
  description.cellHeight = VQMutuallyPublishTableViewCell::getCellHeight(description);
  // Unlike the show path, every row is reloaded here, so each cell refreshes from its model.
  tableView->reloadData();
}

void VQMutuallyPublishViewController::handleTextViewDidEndEditingWithIndexPath(const ui::IndexPath&) {
  // Whichever row stops editing, the description's maximum is recomputed and the table takes the
  // models' current heights; the index path is not read.
  calculateDescribeCellMaxHeight();
  tableView->beginUpdates();
  tableView->endUpdates();
}

void VQMutuallyPublishViewController::handleTextViewDidChangeWithIndexPath(const ui::IndexPath& indexPath) {
  // Edits in the description row do nothing here.
  if (indexPath.row != kTitleRow) return;
  // A taller title leaves less room for the description.
  calculateDescribeCellMaxHeight();
  // If the description cell cannot be had from the table, only its model's maximum changes.
  if (auto cell = std::dynamic_pointer_cast<VQMutuallyPublishTableViewCell>(
          tableView->cellForRowAtIndexPath({0, kDescriptionRow}))) {
    cell->updateCellHeight();
  }
}

void VQMutuallyPublishViewController::handleTextViewReturnButtonClick() {
  // Ends editing in every row, then reloads so the rows show their models' heights.
  view()->endEditing(true);
  tableView->reloadData();
}

void VQMutuallyPublishViewController::scrollViewWillBeginDragging(ui::ScrollView&) {
  // Dragging the table dismisses the keyboard as the return key does.
  view()->endEditing(true);
  tableView->reloadData();
}

// Table -----------------------------------------------------------------------------------------------------------

std::shared_ptr<ui::TableViewCell> VQMutuallyPublishViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                        const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQMutuallyPublishTableViewCell>(
      table, VQMutuallyPublishTableViewCell::kNibName, indexPath);
  // A failed dequeue or a row past the models gets a blank cell instead of null.
  if (!cell || indexPath.row >= dataArray.size()) return std::make_shared<ui::TableViewCell>();
  // The cell and dataArray hold the same model object, so a change made through either is seen by
  // both; the delegate is held weakly.
  cell->dataModel = dataArray[indexPath.row];
  cell->delegate = weakThis<Self>();
  cell->externalTableView = tableView;
  cell->refreshCell();
  return cell;
}

std::optional<double> VQMutuallyPublishViewController::heightForRowAtIndexPath(ui::TableView&,
                                                                              const ui::IndexPath& indexPath) {
  // Rows past the models get 0.
  return indexPath.row < dataArray.size() ? dataArray[indexPath.row]->cellHeight : 0;
}

void VQMutuallyPublishViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
}

// Submitting -------------------------------------------------------------------------------------------------------

std::string VQMutuallyPublishViewController::trimmedText(size_t row) const {
  return NSStringCategories::stringByTrimingWhitespace(dataArray[row]->text);
}

void VQMutuallyPublishViewController::submit() {
  // A second tap while the question is on its way sends nothing more.
  if (isSubmitting || !isSubmitValid()) return;
  requestSubmit();
}

bool VQMutuallyPublishViewController::isSubmitValid() {
  // Only the title is required; a blank description goes out as empty content.
  if (trimmedText(kTitleRow).empty()) {
    VQProgressHUD::showErrorWithStatus("请添加标题内容");
    return false;
  }
  return true;
}

void VQMutuallyPublishViewController::requestSubmit() {
  // Set before the request so that a tap during it returns early in submit; both callbacks clear
  // it if the form still exists.
  isSubmitting = true;
  base::Value params = interactionParameters();
  params["title"] = trimmedText(kTitleRow);
  params["content"] = trimmedText(kDescriptionRow);
  // A question the server took is announced and listed even when the user backed out of the form
  // meanwhile (else it looks lost and is posted again); only closing the form needs it alive.
  VQNetworking::sharedInstance().POST(
      "Help/AddHelp", params,
      [weak = weakThis<Self>(), published = publishSuccessBlock](const VQNetworking::Task&, const base::Value& reply) {
        auto self = weak.lock();
        if (self) self->isSubmitting = false;
        // Any code other than 200 is a refusal: its msg is shown and the list is not told.
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        VQProgressHUD::showSuccessWithStatus("发布成功");
        services::Analytics::shared().event("Statistics_Interaction_MutuallyPublishView_publishOperation");
        if (published) published(true);
        if (!self) return;
        // Only after a good post does the form go back to the list.
        if (auto navigation = self->navigationController()) navigation->popViewController(true);
      },
      [weak = weakThis<Self>()](const VQNetworking::Task&, const base::Error& error) {
        if (auto self = weak.lock()) self->isSubmitting = false;
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      });
}
