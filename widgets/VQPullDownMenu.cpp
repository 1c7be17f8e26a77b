/*
 * Builds a pull-down menu from a registered nib factory, sizes it to its titles and animates its
 * height between a collapsed strip and its full list of rows. getInstanceWithTopCenter registers
 * the menu and cell nibs when they are missing, takes the last instance from the nib and centres
 * it horizontally under a point. startAnimation toggles through startShowAnimation and
 * startHideAnimation; isShow and isMoving are the shared state that the animation completions
 * reset. The menu is its own table's data source and delegate, so cells read titleArray and
 * currentSelectedIndex, and a chosen row updates the index, reloads, starts closing and then tells
 * the delegate.
 */
#include "widgets/VQPullDownMenu.h"

#include <algorithm>
#include <limits>

#include "core/ui/theme/VQFont.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"
#include "widgets/VQPullDownMenuTableViewCell.h"

namespace {

// With more rows than this the height stops growing and the table scrolls instead.
constexpr int kMaxRowsWithoutScrolling = 5;

// Nib factory: 180 wide and collapsed. The table fills the bounds and resizes with them, so
// animating the menu's frame also resizes the list.
std::shared_ptr<VQPullDownMenu> makeFromLayout() {
  auto menu = std::make_shared<VQPullDownMenu>(gfx::Rect{0, 0, 180, VQPullDownMenu::kCollapsedHeight});
  menu->setBackgroundColor(gfx::Color::clearColor());
  menu->setClipsToBounds(true);
  menu->setHidden(true);  // nothing shows before the first opening

  auto table = std::make_shared<ui::TableView>(menu->bounds(), ui::TableViewStyle::Plain);
  table->setBackgroundColor(gfx::Color::rgb255(51, 51, 51, 0.95));
  table->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  table->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  table->setDataSource(menu);
  table->setDelegate(menu);
  menu->addSubview(table);
  menu->tableView = table;
  return menu;
}

// Width of the widest title on one line in the describe font; the unbounded max width keeps each
// title unwrapped. An empty list gives 0.
double widestTitle(const std::vector<std::string>& titles) {
  gfx::TextLayoutOptions options;
  options.maxWidth = std::numeric_limits<float>::max();
  options.maxHeight = 100;
  double widest = 0;
  for (const auto& title : titles) {
    widest = std::max(widest, gfx::TextMetrics::boundingSize(title, VQFont::describeFont(), options).width);
  }
  return widest;
}

}  // namespace

void VQPullDownMenu::registerNib() {
  ui::Nib::registerNib(kNibName, [] { return std::vector<std::shared_ptr<ui::View>>{makeFromLayout()}; });
}

std::shared_ptr<VQPullDownMenu> VQPullDownMenu::getInstanceWithTopCenter(gfx::Point topCenter,
                                                                         const std::vector<std::string>& data) {
  // Registering both nibs on demand lets the first call work without setup; the cell nib must
  // exist before initializeWithTopCenter registers it with the table.
  if (!ui::Nib::exists(kNibName)) registerNib();
  if (!ui::Nib::exists(VQPullDownMenuTableViewCell::kNibName)) VQPullDownMenuTableViewCell::registerNib();
  // Null when the nib yields no VQPullDownMenu, and then null is returned unchanged.
  auto menu = ui::Nib::last<VQPullDownMenu>(kNibName);
  if (menu) menu->initializeWithTopCenter(topCenter, data);
  return menu;
}

void VQPullDownMenu::initializeWithTopCenter(gfx::Point topCenter, const std::vector<std::string>& data) {
  if (tableView) {
    // The rounded corners are on the table, not on the menu view itself.
    tableView->layer().cornerRadius = 3;
    tableView->layer().masksToBounds = true;
  }
  titleArray = data;
  if (tableView) tableView->registerNib(VQPullDownMenuTableViewCell::kNibName, VQPullDownMenuTableViewCell::kNibName);
  const gfx::Size size = getViewSizeWithData(titleArray);
  // Width comes from the titles but the height stays collapsed; the show animation supplies the
  // full height later. Example: topCenter.x 160 with width 120 gives origin x 100.
  setFrame({topCenter.x - size.width / 2, topCenter.y, size.width, kCollapsedHeight});
}

gfx::Size VQPullDownMenu::getViewSizeWithData(const std::vector<std::string>& data) {
  const size_t n = data.size();
  // Six or more rows scroll. Example: n 5 gives 5*45+4 = 229 with no bounce; n 8 also gives 229,
  // with bounce; n 0 gives 4.
  const bool scrolls = n >= size_t(kMaxRowsWithoutScrolling + 1);
  const double height = scrolls ? kMaxRowsWithoutScrolling * kRowHeight + 4 : double(n) * kRowHeight + 4;
  if (tableView) tableView->setBounces(scrolls);
  const double widest = widestTitle(data);
  // Titles wider than 200 get 20 pt of padding and the rest get 80. Example: widest 150 gives 230,
  // and widest 210 also gives 230.
  return {widest + (widest > 200 ? 20 : 80), height};
}

// The block sees the state before the toggle. If the block starts an animation itself, as
// hideUnlessMoving does, isMoving is then set and the check below returns.
void VQPullDownMenu::startAnimation(const std::function<void(bool, bool)>& block) {
  if (block) block(isShow, isMoving);
  if (isMoving) return;
  if (isShow) {
    startHideAnimation();
  } else {
    startShowAnimation();
  }
}

void VQPullDownMenu::hideUnlessMoving(const std::function<void()>& closing) {
  // The closing started in the block marks the menu as moving, so the toggle itself then does nothing.
  startAnimation([this, &closing](bool, bool moving) {
    // While an animation runs, the menu keeps going as it was.
    if (moving) return;
    startHideAnimation();
    if (closing) closing();
  });
}

void VQPullDownMenu::startShowAnimation() {
  // Set first so toggles during the animation are ignored. The menu is unhidden before it grows
  // because the hide completion hides it.
  isMoving = true;
  setHidden(false);
  // Recomputing the size here also resets whether the list bounces.
  const double height = getViewSizeWithData(titleArray).height;
  // Origin and width are kept; only the height animates.
  const gfx::Rect start = frame();
  // A paced key-frame animation between two frames: an even pace from start to end.
  ui::View::animate(
      kAnimationDuration, 0, ui::AnimationOptionCurveLinear,
      [&] { setFrame({start.origin, {start.width(), height}}); },
      guarded<VQPullDownMenu>([](VQPullDownMenu& self, bool) {
        // Clearing isMoving here is what allows the next toggle.
        self.isShow = true;
        self.isMoving = false;
      }));
}

void VQPullDownMenu::startHideAnimation() {
  // There is no isShow check, so this also runs on a menu that is already closed or closing.
  isMoving = true;
  const gfx::Rect start = frame();
  ui::View::animate(
      kAnimationDuration, 0, ui::AnimationOptionLayoutSubviews | ui::AnimationOptionCurveLinear,
      [&] {
        setFrame({start.origin, {start.width(), kCollapsedHeight}});
        // Laying out inside the animation block makes the table's autoresized frame animate along
        // with the menu.
        layoutIfNeeded();
      },
      guarded<VQPullDownMenu>([](VQPullDownMenu& self, bool) {
        self.isShow = false;
        self.isMoving = false;
        // The menu is hidden only after the shrink finishes, so the strip stays visible while it
        // closes.
        self.setHidden(true);
      }));
}

void VQPullDownMenu::refreshTableView() {
  if (tableView) tableView->reloadData();
}

// The same count is returned for any section.
size_t VQPullDownMenu::numberOfRowsInSection(ui::TableView&, size_t) { return titleArray.size(); }

std::shared_ptr<ui::TableViewCell> VQPullDownMenu::cellForRowAtIndexPath(ui::TableView& table,
                                                                         const ui::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCell(VQPullDownMenuTableViewCell::kNibName, indexPath);
  if (auto row = std::dynamic_pointer_cast<VQPullDownMenuTableViewCell>(cell)) {
    // Highlighted when the row equals currentSelectedIndex; a dequeued cell of another type is
    // returned untouched.
    row->refreshWithTitle(titleArray[indexPath.row], int(indexPath.row) == currentSelectedIndex);
  }
  return cell;
}

void VQPullDownMenu::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  const int row = int(indexPath.row);
  currentSelectedIndex = row;
  // Reloading redraws the mark on the newly chosen row.
  table.reloadData();
  startHideAnimation();
  // The delegate hears the row after closing has started; if there is no delegate, the call is
  // skipped.
  if (auto d = delegate.lock()) d->handlePullDownMenuCellClick(row);
}
