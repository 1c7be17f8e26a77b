/*
 * Builds the activity forms' choice screens on one shared table controller. The base fills the
 * view with a table, makes the screen its own data source and delegate, and puts 完成 on the right.
 * 完成 calls the pure virtual finishButtonClick, and each subclass answers by handing its choice to
 * callback and popping. Each subclass keeps its own dataArray and choice, changes the choice on a
 * row tap, and reloads the whole table. The many and the single-task screens match items with
 * equalKeyForKey, so a choice passed in from outside ticks the row holding an equal dictionary;
 * the flat screen ticks by comparing id texts.
 */
#include "features/activity/VQActivityPickers.h"

#include <algorithm>

#include "core/ui/VQCommonImageTableViewCell.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/DequeueCell.h"

namespace {

// Reuse identifier of the cells plainCell makes.
constexpr const char* kCell = "Cell";
constexpr double kTaskFontSize = 16;

// Equal as the platform's dictionaries are: the same keys with equal values, whatever their order.
bool equalKeyForKey(const base::Value& a, const base::Value& b) {
  if (a.is_object() && b.is_object()) {
    // Objects of different size can't be equal. With equal sizes, finding each key of a in b with
    // an equal value also proves the reverse.
    if (a.size() != b.size()) return false;
    for (const auto& [key, value] : a.items()) {
      const auto other = b.find(key);
      if (other == b.end() || !equalKeyForKey(value, *other)) return false;
    }
    return true;
  }
  if (a.is_array() && b.is_array()) {
    // Arrays compare element by element in order. The four-iterator std::equal makes arrays of
    // different lengths unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const base::Value& x, const base::Value& y) {
      return equalKeyForKey(x, y);
    });
  }
  // Anything else, including an object against an array, falls to the value's own equality.
  return a == b;
}

// Returns the first held item equal to item, or end. Removal uses it so that a deep-equal copy
// passed in from outside is found.
std::vector<base::Value>::iterator findItem(std::vector<base::Value>& list, const base::Value& item) {
  return std::find_if(list.begin(), list.end(), [&item](const base::Value& held) { return equalKeyForKey(held, item); });
}

bool contains(const std::vector<base::Value>& list, const base::Value& item) {
  return std::any_of(list.begin(), list.end(), [&item](const base::Value& held) { return equalKeyForKey(held, item); });
}

// Null unless the group holds an array under children, so callers never index a missing or
// mistyped list.
const base::Value* childrenOf(const base::Value& group) {
  const base::Value* children = base::member(group, "children");
  return children && children->is_array() ? children : nullptr;
}

}  // namespace

// --- the common list

void VQActivityPickerViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  // The table starts at the view's bounds, and viewDidLayoutSubviews fits it again once the view's
  // final size is known.
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  auto me = sharedThis<VQActivityPickerViewController>();
  // The screen is its own data source and delegate, so the subclass overrides supply the rows and
  // handle the taps.
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  tableView_->setTableFooterView(std::make_shared<ui::View>());
  view()->addSubview(tableView_);
  // The action reaches finishButtonClick only through guarded, on the screen that installed it.
  navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
      kFinish, ui::BarButtonItemStyle::Plain,
      guarded<VQActivityPickerViewController>([](VQActivityPickerViewController& self, ui::BarButtonItem&) {
        self.finishButtonClick();
      })));
}

void VQActivityPickerViewController::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  tableView_->setFrame(view()->bounds());
}

std::shared_ptr<ui::TableViewCell> VQActivityPickerViewController::plainCell(ui::TableView& tableView,
                                                                              const std::string& text, bool ticked) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kCell);
  // A cell comes from the reuse queue when one is free. Text and tick are set every time because a
  // reused cell still shows the last row's.
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCell);
  cell->textLabel().setText(text);
  cell->setAccessoryType(ticked ? ui::TableViewCellAccessoryType::Checkmark : ui::TableViewCellAccessoryType::None);
  return cell;
}

void VQActivityPickerViewController::popSelf() {
  // Without a navigation controller nothing is popped, though the callback has already run.
  if (auto nav = navigationController()) nav->popViewController(true);
}

// --- one of a flat list

void VQFlatChoiceViewController::viewDidLoad() {
  VQActivityPickerViewController::viewDidLoad();
  // With no choice passed in, the first entry is chosen, but only if it is an object. An empty or
  // non-array list leaves currentType absent, and 完成 then hands back nothing.
  if (!currentType && dataArray.is_array() && !dataArray.empty() && dataArray.front().is_object()) {
    currentType = dataArray.front();
  }
}

void VQFlatChoiceViewController::finishButtonClick() {
  if (callback) callback(currentType);
  popSelf();
}

size_t VQFlatChoiceViewController::numberOfRowsInSection(ui::TableView&, size_t) {
  // A dataArray that is not an array shows no rows, so at() in the row methods only sees real
  // indexes.
  return dataArray.is_array() ? dataArray.size() : 0;
}

std::shared_ptr<ui::TableViewCell> VQFlatChoiceViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                     const ui::IndexPath& indexPath) {
  const base::Value& entry = dataArray.at(indexPath.row);
  // Only the id texts are compared, so the chosen entry need not match the row in its other keys.
  const bool ticked = currentType && base::stringValue(*currentType, "id") == base::stringValue(entry, "id");
  return plainCell(tableView, base::stringValue(entry, "name"), ticked);
}

void VQFlatChoiceViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const base::Value& entry = dataArray.at(indexPath.row);
  // A non-object entry can't be chosen; tapping it only reloads the table.
  if (entry.is_object()) currentType = entry;
  tableView.reloadData();
}

// --- any of a list

bool VQReleaseMembersViewController::isAllChosen() const { return selectedMembers.size() == dataArray.size(); }

void VQReleaseMembersViewController::viewDidLoad() {
  VQActivityPickerViewController::viewDidLoad();
  // An empty selection passed in becomes everything. An empty list is handed back only if the user
  // unticks everything here.
  if (selectedMembers.empty()) selectedMembers = dataArray;
}

void VQReleaseMembersViewController::finishButtonClick() {
  if (callback) callback(selectedMembers);
  popSelf();
}

// One row more than there are items: row 0 is 全部, and item i sits on row i + 1.
size_t VQReleaseMembersViewController::numberOfRowsInSection(ui::TableView&, size_t) { return dataArray.size() + 1; }

std::shared_ptr<ui::TableViewCell> VQReleaseMembersViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                         const ui::IndexPath& indexPath) {
  if (indexPath.row == 0) return plainCell(tableView, kAll, isAllChosen());
  const base::Value& item = dataArray.at(indexPath.row - 1);
  return plainCell(tableView, base::stringValue(item, "name"), contains(selectedMembers, item));
}

void VQReleaseMembersViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row == 0) {
    // 全部 fills the selection unless the counts already match, in which case it clears it. For
    // example, 2 of 3 chosen becomes all 3, and 3 of 3 becomes none.
    if (selectedMembers.size() != dataArray.size()) {
      selectedMembers = dataArray;
    } else {
      selectedMembers.clear();
    }
  } else {
    const base::Value& item = dataArray.at(indexPath.row - 1);
    // Toggling finds the item by deep equality. Added items go to the end, so the selection's
    // order follows tap order, not list order.
    auto found = findItem(selectedMembers, item);
    if (found != selectedMembers.end()) {
      selectedMembers.erase(found);
    } else {
      selectedMembers.push_back(item);
    }
  }
  tableView.reloadData();
}

// --- at most one task

const base::Value* VQSectionSelectedViewController::task(const ui::IndexPath& indexPath) const {
  // An out-of-range section or row, or a group without children, gives null; callers show and size
  // null as an empty row.
  if (!dataArray.is_array() || indexPath.section >= dataArray.size()) return nullptr;
  const base::Value* children = childrenOf(dataArray[indexPath.section]);
  return children && indexPath.row < children->size() ? &(*children)[indexPath.row] : nullptr;
}

void VQSectionSelectedViewController::finishButtonClick() {
  if (callback) callback(selectedMembers);
  popSelf();
}

size_t VQSectionSelectedViewController::numberOfSectionsInTableView(ui::TableView&) {
  return dataArray.is_array() ? dataArray.size() : 0;
}

size_t VQSectionSelectedViewController::numberOfRowsInSection(ui::TableView&, size_t section) {
  // section is always below the count numberOfSectionsInTableView gave, so at() stays in range.
  const base::Value* children = childrenOf(dataArray.at(section));
  return children ? children->size() : 0;
}

std::optional<std::string> VQSectionSelectedViewController::titleForHeaderInSection(ui::TableView&, size_t section) {
  return base::stringValue(dataArray.at(section), "name");
}

std::shared_ptr<ui::TableViewCell> VQSectionSelectedViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                          const ui::IndexPath& indexPath) {
  // A reused cell carries the last row's image, text and tick, so each is reset before refreshView
  // draws it.
  auto cell = ui::reusableCell<VQCommonImageTableViewCell>(tableView, VQCommonImageTableViewCell::getCellId());
  if (!cell) cell = VQCommonImageTableViewCell::getInstance();
  const base::Value* item = task(indexPath);
  cell->image.reset();
  cell->fontSize = kTaskFontSize;
  cell->content = item ? base::stringValue(*item, "name") : std::string();
  cell->setAccessoryType(item && contains(selectedMembers, *item) ? ui::TableViewCellAccessoryType::Checkmark
                                                                  : ui::TableViewCellAccessoryType::None);
  cell->initIndex(int(indexPath.row));
  cell->refreshView();
  return cell;
}

std::optional<double> VQSectionSelectedViewController::heightForRowAtIndexPath(ui::TableView&,
                                                                               const ui::IndexPath& indexPath) {
  const base::Value* item = task(indexPath);
  // Row height follows the task's name at kTaskFontSize, so a long name gets a taller row.
  return VQCommonImageTableViewCell::getCellHeight(item ? base::stringValue(*item, "name") : std::string(), 1, 0,
                                                   kTaskFontSize, 10);
}

void VQSectionSelectedViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const base::Value* item = task(indexPath);
  if (!item) return;
  // The check is taken before clearing. Tapping the chosen task leaves nothing chosen, and any
  // other task replaces it, so after any tap at most one is held.
  const bool wasChosen = contains(selectedMembers, *item);
  selectedMembers.clear();
  if (!wasChosen) selectedMembers.push_back(*item);
  tableView.reloadData();
}

// Makes the four screens known to Storyboard under their storyboard and identifier names. The flat
// list is registered only through its two subclasses.
void registerActivityPickers() {
  using ui::Storyboard;
  Storyboard::registerScreen<VQReleaseActivityTypesViewController>(VQReleaseActivityTypesViewController::kStoryboard,
                                                                   VQReleaseActivityTypesViewController::kIdentifier);
  Storyboard::registerScreen<VQDepartmentActivityTypesViewController>(
      VQDepartmentActivityTypesViewController::kStoryboard, VQDepartmentActivityTypesViewController::kIdentifier);
  Storyboard::registerScreen<VQReleaseMembersViewController>(VQReleaseMembersViewController::kStoryboard,
                                                             VQReleaseMembersViewController::kIdentifier);
  Storyboard::registerScreen<VQSectionSelectedViewController>(VQSectionSelectedViewController::kStoryboard,
                                                              VQSectionSelectedViewController::kIdentifier);
}
